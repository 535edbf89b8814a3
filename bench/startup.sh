#!/usr/bin/env bash
# startup.sh [BUILD_DIR] [RUNS]: times the program from its start to its idle state (hidden main window
# loaded, instance channel listening) over RUNS starts on a virtual desktop of its own and prints the
# median. Each run ends the instance with "/uninstall".
# Not a test: the figure depends on the machine.
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-20}
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
require_programs dayvane-companion
bench_setup
# A start takes a few tens of milliseconds: look every millisecond.
poll=0.001

# A store that has seen its first run, so every start measures the same path (no import).
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"FontName"="Microsoft Sans Serif"\r\n' \
  >"$DAYVANE_REGISTRY"

listening() {
  local s
  for s in "$XDG_RUNTIME_DIR"/dayvane/dv-*; do
    [ -S "$s" ] && return 0
  done
  kill -0 "$pid" 2>/dev/null || { echo "run $i: the program ended before it was idle" >&2; exit 1; }
  return 1
}

times=()
for i in $(seq 1 "$runs"); do
  start=$(now_us)
  start_program
  wait_until 30 listening || { echo "run $i: the program was not idle within 30 s" >&2; exit 1; }
  times+=($(($(now_us) - start)))
  stop_program
done

middle=$(median "${times[@]}")
fastest=$(minimum "${times[@]}")
slowest=$(maximum "${times[@]}")
printf 'start-up to idle over %d runs: median %d.%03d ms (min %d.%03d ms, max %d.%03d ms)\n' "${#times[@]}" \
  $((middle / 1000)) $((middle % 1000)) $((fastest / 1000)) $((fastest % 1000)) \
  $((slowest / 1000)) $((slowest % 1000))
