#!/usr/bin/env bash
# ticker.sh [BUILD_DIR] [RUNS]: measures the real program with its schedule ticker on a virtual desktop of its
# own: CPU while the horizontal strip scrolls and while the ticker is hidden (10 s each), resident memory
# with the ticker shown, and the median times from the process start, and from the organizer's "Launch"
# flag, to the ticker window mapped (RUNS each). Prints each figure beside its target.
# Not a test: the figures depend on the machine and on what else runs on it.
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-10}
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
require_programs dayvane-companion dvreg
require_tools xdotool xwininfo
bench_setup
key='Software\QUILLMARK\Dayvane\Ticker'
title='^Dayvane Schedule Ticker$'
hz=$(getconf CLK_TCK)
# The start and "Launch" times are read off wait_until's polls: every 2 ms, not finer, since each poll starts
# an X tool that competes with the program for the processor.
poll=0.002

ticker_window() { xdotool search --all --pid "$pid" --name "$title" 2>/dev/null | head -n 1; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
shown_ticker() { [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null)" ]; }
# CPU time of the process in clock ticks (cpu_ns gives it over all its threads in nanoseconds).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# cpu_percent SECONDS: prints "STAT_PERCENT_x100 SCHED_PERCENT_x1000" over the next SECONDS.
cpu_percent() {
  local t0 n0 t1 n1
  t0=$(cpu_ticks); n0=$(cpu_ns)
  sleep "$1"
  t1=$(cpu_ticks); n1=$(cpu_ns)
  echo $((((t1 - t0) * 10000) / (hz * $1))) $(((n1 - n0) / ($1 * 10000)))
}
pct2() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }
pct3() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# A day long enough to fill the screen's width several times over.
today=$(date +%-m/%-d/%Y)
{
  echo '<?xml version="1.0" encoding="ISO-8859-1"?>'
  echo '<DVMARQ><SCHEDULE>'
  for h in 8 9 10 11 12 13 14 15 16 17; do
    echo "<RECORD><DATE>$today</DATE><TYPE>EVENT</TYPE><STARTTIME>$h:00</STARTTIME><ENDTIME>$h:45</ENDTIME><DESCRIPTION>Meeting number $h about the quarterly figures</DESCRIPTION></RECORD>"
  done
  echo "<RECORD><DATE>$today</DATE><TYPE>TODO</TYPE><DESCRIPTION>Buy stamps and envelopes</DESCRIPTION></RECORD>"
  echo '</SCHEDULE></DVMARQ>'
} >"$work/schedule.xml"

# First run: imports the defaults and writes the settings file, so every measured start takes the same path.
start_program
wait_until 10 shown_ticker || { echo "the ticker never showed" >&2; exit 1; }
wait_until 10 sh -c "[ -n \"\$('$dvreg' read '$key' FontSize)\" ]"
cp "$work/schedule.xml" "$folder/DVMARQ.xml"
"$dvreg" write "$key" Update dword 1
sleep 1
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
# Most of the resident set is shared library pages: its own part and its fair share tell more.
anon_kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
pss_kb=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)

# The horizontal strip, scrolling.
"$dvreg" write "$key" Vert dword 0
"$dvreg" write "$key" UpdateSettings dword 1
window=$(ticker_window)
wait_until 5 sh -c "xwininfo -id $window | grep -q 'Width: 1280'" || { echo "no strip" >&2; exit 1; }
sleep 1
read -r scroll_stat scroll_sched < <(cpu_percent 10)

# Hidden: the window manager's close (Alt+F4) hides the ticker like its own close button.
xdotool windowactivate --sync "$window" key alt+F4
wait_until 5 sh -c "! xwininfo -id $window | grep -q IsViewable" || { echo "the ticker did not hide" >&2; exit 1; }
sleep 1
read -r hidden_stat hidden_sched < <(cpu_percent 10)

# "Launch" = 1 from the organizer to the window mapped, the ticker hidden before each run.
launch=()
for _ in $(seq 1 "$runs"); do
  xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || true
  wait_until 5 sh -c "! xwininfo -id $window | grep -q IsViewable"
  sleep 0.3
  t0=$(now_us)
  "$dvreg" write "$key" Launch dword 1
  wait_until 5 viewable "$window" || { echo "\"Launch\" did not show the ticker" >&2; exit 1; }
  launch+=($(($(now_us) - t0)))
done
stop_program

# Process start to the ticker window mapped (vertical, as a new user first sees it).
"$dvreg" write "$key" Vert dword 1
startup=()
for _ in $(seq 1 "$runs"); do
  t0=$(now_us)
  start_program
  wait_until 10 shown_ticker || { echo "the ticker never showed" >&2; exit 1; }
  startup+=($(($(now_us) - t0)))
  stop_program
done

start_median=$(median "${startup[@]}")
launch_median=$(median "${launch[@]}")
printf '%-44s %8s %%  (%s %% by scheduler time)  target <= 2 %%    %s\n' "CPU, horizontal strip scrolling (10 s):" \
  "$(pct2 "$scroll_stat")" "$(pct3 "$scroll_sched")" "$(verdict "$scroll_sched" 2000)"
printf '%-44s %8s %%  (%s %% by scheduler time)  target < 0.2 %%   %s\n' "CPU, ticker hidden (10 s):" \
  "$(pct2 "$hidden_stat")" "$(pct3 "$hidden_sched")" "$(verdict "$hidden_sched" 199)"
printf '%-44s %8s MB  (anonymous %s MB, proportional %s MB)  target <= 35 MB   %s\n' \
  "Resident memory, ticker shown:" "$(mb "$rss_kb")" "$(mb "$anon_kb")" "$(mb "$pss_kb")" \
  "$(verdict "$rss_kb" $((35 * 1024)))"
printf '%-44s %8s ms  (%d runs, min %s, max %s)  target < 80 ms   %s\n' "Start to ticker mapped, median:" \
  "$(ms "$start_median")" "$runs" "$(ms "$(minimum "${startup[@]}")")" "$(ms "$(maximum "${startup[@]}")")" \
  "$(verdict "$start_median" 79999)"
printf '%-44s %8s ms  (%d runs, min %s, max %s)  target < 100 ms  %s\n' "\"Launch\" = 1 to ticker mapped, median:" \
  "$(ms "$launch_median")" "$runs" "$(ms "$(minimum "${launch[@]}")")" \
  "$(ms "$(maximum "${launch[@]}")")" "$(verdict "$launch_median" 99999)"
