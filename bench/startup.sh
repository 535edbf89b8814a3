#!/usr/bin/env bash
# startup.sh [BUILD_DIR] [RUNS]: times the program from its start to its idle state (hidden main window
# loaded, instance channel listening) over RUNS starts and prints the median. Each run ends the instance
# with "/uninstall". Uses the running X display, or starts the virtual desktop when there is none.
# Not a test: the figure depends on the machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
runs=${2:-20}
program=$build/bin/dayvane-companion
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }

work=$(mktemp -d)
desktop=""
cleanup() {
  [ -n "$desktop" ] && "$top/scripts/desktop.sh" stop "$work/desktop" >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  DISPLAY=$("$top/scripts/desktop.sh" start "$work/desktop")
  desktop=1
  export QT_QPA_PLATFORM=xcb
fi
export DISPLAY

# A store that has seen its first run, so every start measures the same path (no import).
mkdir -p "$work/run" "$work/data" "$work/config"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export DAYVANE_REGISTRY=$work/registry.reg DAYVANE_PROGRAM_DIR=$build/bin
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Ticker]\r\n"FontName"="Microsoft Sans Serif"\r\n' \
  >"$DAYVANE_REGISTRY"

listening() {
  local s
  for s in "$XDG_RUNTIME_DIR"/dayvane/dv-*; do
    [ -S "$s" ] && return 0
  done
  return 1
}

times=()
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$program" &
  pid=$!
  until listening; do
    kill -0 "$pid" 2>/dev/null || { echo "run $i: the program ended before it was idle" >&2; exit 1; }
    sleep 0.001
  done
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
  "$program" /uninstall
  wait "$pid"
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
if [ $((n % 2)) -eq 1 ]; then
  median=${sorted[$((n / 2))]}
else
  median=$(((sorted[n / 2 - 1] + sorted[n / 2]) / 2))
fi
printf 'start-up to idle over %d runs: median %d.%03d ms (min %d.%03d ms, max %d.%03d ms)\n' "$n" \
  $((median / 1000)) $((median % 1000)) $((sorted[0] / 1000)) $((sorted[0] % 1000)) \
  $((sorted[n - 1] / 1000)) $((sorted[n - 1] % 1000))
