#!/usr/bin/env bash
# notes.sh [BUILD_DIR] [RUNS]: measures the real program's sticky notes on a virtual desktop of its own: the
# median time from the process start to all of 100 stored notes mapped (the organizer's Note "AutoStart" 1
# shows them at start) and the processor time used by then, resident memory then, and the median time from
# `dvnote send` to the new note's window mapped (RUNS each). Prints each figure beside its target.
# Not a test: the figures depend on the machine and on what else runs on it.
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-10}
notes=100
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
require_programs dayvane-companion dvreg dvnote
require_tools xdotool xwininfo xev stdbuf
bench_setup
key='Software\QUILLMARK\Dayvane\Note'

# The window manager maps the frame of each window it takes on as a child of the root window: a watcher
# stamps every such map, so the times below do not depend on how often the window list is polled.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" 2>/dev/null &
helpers+=($!)
while IFS= read -r line; do
  [[ $line == MapNotify* ]] && echo "${EPOCHREALTIME/./}"
done <"$work/events" >"$work/maps" &
helpers+=($!)
maps() { wc -l <"$work/maps"; }
# map_time N: the time of the Nth map since the watcher started.
map_time() { sed -n "${1}p" "$work/maps"; }

# Every note's title (its header) ends in two spaces; no other window of the program's does.
shown_notes() { xdotool search --all --onlyvisible --pid "$pid" --name '  $' 2>/dev/null | wc -l; }
all_shown() { [ "$(shown_notes)" -ge "$notes" ]; }
shown_note() { [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null)" ]; }
# Processor time the program used so far, in microseconds: steadier than the wall clock on a busy machine.
cpu_us() { echo $(($(cpu_ns) / 1000)); }
flag_reset() { [ "$("$dvreg" read "$key" Update)" = 0 ]; }

# First run: imports the defaults and makes the folders, so every measured start takes the same path.
start_program
wait_until 10 sh -c "[ -n \"\$('$dvreg' read '$key' BackGround)\" ]" || { echo "no defaults imported" >&2; exit 1; }
stop_program
"$dvreg" add "$key"
"$dvreg" write "$key" AutoStart dword 1

# The store: 100 notes as the program keeps them, spread over the screen in rows, each with its own day.
{
  printf '<?xml version="1.0" encoding="ISO-8859-1" ?>\r\n<DVNOTES>\r\n'
  for i in $(seq 0 $((notes - 1))); do
    left=$(((i % 10) * 1500)); top=$(((i / 10) * 800))
    day=$((i % 28 + 1)); month=$((i / 28 + 1))
    printf '<DVNOTE delflag="" type="NOTE" left="%d" top="%d" width="3125" height="3270" backcolor="12648447" ontop="True" onbottom="False">' "$left" "$top"
    printf '<TYPE>NOTE</TYPE><DATE>%d/%d/2030</DATE><DESCRIPTION>Note number %d: call the plumber about the kitchen tap before Friday</DESCRIPTION>' "$month" "$day" "$i"
    printf '<hdr_font size="10" name="Arial" color="0" bold="False" italic="False" strikeout="False" underline="False"/>'
    printf '<font size="10" name="Arial" color="0" bold="False" italic="False" strikeout="False" underline="False"/>'
    printf '</DVNOTE>\r\n'
  done
  printf '</DVNOTES>\r\n'
} >"$work/notes.xml"

# Process start to all 100 notes mapped; the store is put back before each run (an exit rewrites it).
startup=()
startup_cpu=()
for _ in $(seq 1 "$runs"); do
  cp "$work/notes.xml" "$folder/notes.xml"
  n0=$(maps)
  t0=$(now_us)
  start_program
  wait_until 30 all_shown || { echo "the $notes notes never all showed ($(shown_notes) did)" >&2; exit 1; }
  sleep 0.3
  [ $(($(maps) - n0)) -ge "$notes" ] || { echo "fewer maps seen than notes shown" >&2; exit 1; }
  startup+=($(($(map_time "$(maps)") - t0)))
  startup_cpu+=("$(cpu_us)")
  stop_program
done

# Memory with the 100 notes shown, once the start has settled.
cp "$work/notes.xml" "$folder/notes.xml"
start_program
wait_until 30 all_shown || { echo "the notes never all showed" >&2; exit 1; }
sleep 2
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
# Most of the resident set is shared library pages: its own part and its fair share tell more.
anon_kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
pss_kb=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)
stop_program
# The program alone, with an empty store, for the notes' own share.
printf '<?xml version="1.0" encoding="ISO-8859-1" ?>\r\n<DVNOTES>\r\n</DVNOTES>\r\n' >"$folder/notes.xml"
start_program
wait_until 10 sh -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $pid --name '^Dayvane Schedule Ticker\$' 2>/dev/null)\" ]"
sleep 2
base_rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")

# `dvnote send` to the new note mapped, the program idle and holding no notes; the time from dvnote's end
# (the flag raised) tells the program's part.
send=()
flag=()
for k in $(seq 1 "$runs"); do
  header="Mar $k, 2031  "
  sleep 0.3
  n0=$(maps)
  t0=$(now_us)
  "$dvnote" send --type NOTE --date "3/$k/2031" --description "Handed over number $k"
  t1=$(now_us)
  wait_until 5 shown_note "$header" || { echo "the sent note never showed" >&2; exit 1; }
  sleep 0.1
  [ "$(maps)" -gt "$n0" ] || { echo "the note's map was not seen" >&2; exit 1; }
  t2=$(map_time $((n0 + 1)))
  send+=($((t2 - t0)))
  flag+=($((t2 - t1)))
  wait_until 5 flag_reset || { echo "the Update flag stays raised" >&2; exit 1; }
done
stop_program

start_median=$(median "${startup[@]}")
send_median=$(median "${send[@]}")
flag_median=$(median "${flag[@]}")
per_note_kb=$(((rss_kb - base_rss_kb) / notes))
printf '%-46s %8s ms  (%d runs, min %s, max %s)\n' "Start to all $notes notes mapped, median:" \
  "$(ms "$start_median")" "$runs" "$(ms "$(minimum "${startup[@]}")")" "$(ms "$(maximum "${startup[@]}")")"
printf '%-46s %8s ms  (%d runs, min %s, max %s)\n' "  processor time used by then, median:" \
  "$(ms "$(median "${startup_cpu[@]}")")" "$runs" "$(ms "$(minimum "${startup_cpu[@]}")")" \
  "$(ms "$(maximum "${startup_cpu[@]}")")"
printf '%-46s %8s MB  (anonymous %s MB, proportional %s MB)  target < 80 MB   %s\n' \
  "Resident memory, $notes notes shown:" "$(mb "$rss_kb")" "$(mb "$anon_kb")" "$(mb "$pss_kb")" \
  "$(verdict "$rss_kb" $((80 * 1024 - 1)))"
printf '%-46s %8s MB  (%s MB without notes)  target < 0.3 MB  %s\n' "Resident memory per note:" \
  "$(printf '%d.%03d' $((per_note_kb / 1024)) $(((per_note_kb % 1024) * 1000 / 1024)))" "$(mb "$base_rss_kb")" \
  "$(verdict "$per_note_kb" 307)"
printf '%-46s %8s ms  (%d runs, min %s, max %s)  target < 100 ms  %s\n' "dvnote send to the note mapped, median:" \
  "$(ms "$send_median")" "$runs" "$(ms "$(minimum "${send[@]}")")" "$(ms "$(maximum "${send[@]}")")" \
  "$(verdict "$send_median" 99999)"
printf '%-46s %8s ms  (of which dvnote itself: the rest)\n' "  from the flag raised, median:" "$(ms "$flag_median")"
