# shellcheck shell=bash disable=SC2034,SC2154 # takes $build from the script that sources it, sets variables for it
# bench/lib.sh: what the benchmark scripts share. Sourced (not run) by bench/*.sh after `set -euo pipefail`
# and after setting $build; gives the virtual desktop, the private stores, the program's start and stop, and
# the arithmetic of the figures.

bench_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$build/bin/dayvane-companion
dvreg=$build/bin/dvreg
dvnote=$build/bin/dvnote
# Seconds between two tries of wait_until; a script that times with it may poll more often.
poll=0.01

# require_programs NAME...: the executables in $build/bin that the script runs.
require_programs() {
  local name
  for name in "$@"; do
    [ -x "$build/bin/$name" ] || { echo "no program at $build/bin/$name: build first" >&2; exit 1; }
  done
}

# require_tools NAME...: the commands the script needs besides the desktop's own.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
  done
}

# bench_setup: a work folder that goes at exit, a virtual desktop of its own (the figures never depend on
# the user's session), and private stores; the program folder holds the installed defaults and no organizer.
# Sets $work, $folder (the data folder shared with the organizer) and $pid (the running instance, if any);
# processes added to $helpers end at exit as well.
bench_setup() {
  work=$(mktemp -d)
  pid=""
  helpers=()
  trap bench_cleanup EXIT
  DISPLAY=$("$bench_top/scripts/desktop.sh" start "$work/desktop") ||
    { echo "could not start the virtual desktop" >&2; exit 1; }
  # The programs must land on this desktop, not on a Wayland session the script was started from; the
  # notes' headers are dates in the locale's words.
  export DISPLAY QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8
  unset WAYLAND_DISPLAY

  mkdir -p "$work/run" "$work/data" "$work/config" "$work/program"
  chmod 700 "$work/run"
  cp "$build/bin/notes.reg" "$build/bin/ticker.reg" "$work/program/"
  export XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  export DAYVANE_REGISTRY=$work/registry.reg DAYVANE_PROGRAM_DIR=$work/program
  folder="$XDG_DATA_HOME/Quillmark/Dayvane Deluxe"
}

bench_cleanup() {
  local status=$? p
  if [ "$status" -ne 0 ] && [ -s "$work/program.log" ]; then
    echo "the program said:" >&2
    tail -n 20 "$work/program.log" >&2
  fi
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  for p in "${helpers[@]}"; do kill "$p" 2>/dev/null || true; done
  "$bench_top/scripts/desktop.sh" stop "$work/desktop" >/dev/null 2>&1 || true
  rm -rf "$work"
}

start_program() {
  "$program" 2>>"$work/program.log" &
  pid=$!
}

# stop_program: ends the instance the way an uninstaller does; a program that does not leave cleanly ends
# the script, since its figures would not be worth printing.
stop_program() {
  local code=0
  "$program" /uninstall
  wait "$pid" || code=$?
  pid=""
  [ "$code" -eq 0 ] || { echo "the program ended with code $code" >&2; exit 1; }
}

# The wall clock in microseconds, without starting a process.
now_us() { echo "${EPOCHREALTIME/./}"; }

# wait_until SECONDS COMMAND...: tries COMMAND every $poll seconds; fails when it never succeeds.
wait_until() {
  local deadline=$(($(now_us) + $1 * 1000000))
  shift
  until "$@"; do
    [ "$(now_us)" -lt "$deadline" ] || return 1
    sleep "$poll"
  done
}

# Processor time the program used so far, over all its threads, in nanoseconds.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }

# Microseconds as milliseconds with one decimal; kibibytes as mebibytes with one decimal.
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
mb() { printf '%d.%d' $(($1 / 1024)) $((($1 % 1024) * 10 / 1024)); }
median() {
  local sorted n
  mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
  n=${#sorted[@]}
  if [ $((n % 2)) -eq 1 ]; then echo "${sorted[$((n / 2))]}"; else echo $(((sorted[n / 2 - 1] + sorted[n / 2]) / 2)); fi
}
minimum() { printf '%s\n' "$@" | sort -n | head -n 1; }
maximum() { printf '%s\n' "$@" | sort -n | tail -n 1; }
# verdict VALUE LIMIT: "ok" when VALUE <= LIMIT (both integers in the same unit).
verdict() { if [ "$1" -le "$2" ]; then echo ok; else echo MISSED; fi; }
