#!/usr/bin/env bash
# screenshots.sh [BUILD] [OUT]: pictures of the ticker in both modes and of sticky notes, taken of the real
# program on its own virtual desktop with the demo data of data/demo. Default OUT: docs/screenshots.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=${2:-$top/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=$build/bin

work=$(mktemp -d)
state=$work/desktop
cleanup() {
  "$bin/dayvane-companion" /uninstall >/dev/null 2>&1 || true
  "$top/scripts/desktop.sh" stop "$state" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
DISPLAY=$("$top/scripts/desktop.sh" start "$state")
export DISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY DAYVANE_REGISTRY DAYVANE_PROGRAM_DIR
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run TZ=${TZ:-UTC}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
data="$XDG_DATA_HOME/Quillmark/Dayvane Deluxe"
mkdir -p "$data"
sed -e "s|@TODAY@|$(date +%-m/%-d/%Y)|g" -e "s|@TOMORROW@|$(date -d tomorrow +%-m/%-d/%Y)|g" \
  "$top/data/demo/DVMARQ.xml.in" >"$data/DVMARQ.xml"

ticker_window() { xdotool search --sync --onlyvisible --name '^Dayvane Schedule Ticker$' | head -n 1; }
# shot NAME WINDOW [MARGIN]: the window with a margin of desktop around it.
shot() {
  local name=$1 window=$2 margin=${3:-12} x y w h
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$((X > margin ? X - margin : 0)); y=$((Y > margin ? Y - margin : 0))
  w=$((WIDTH + 2 * margin)); h=$((HEIGHT + 2 * margin))
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"
  echo "$out/$name.png"
}

"$bin/dayvane-companion" &
window=$(ticker_window)
sleep 1.5 # let the strip scroll into view
shot ticker-vertical "$window"

key='Software\QUILLMARK\Dayvane\Ticker'
"$bin/dvreg" write "$key" Vert dword 0
"$bin/dvreg" write "$key" UpdateSettings dword 1
sleep 2
import -window root -crop 1280x60+0+740 +repage "$out/ticker-horizontal.png"
echo "$out/ticker-horizontal.png"

"$bin/dvnote" send --type NOTE --date "$(date +%-m/%-d/%Y)" --description "Pick up the dry cleaning" \
  --note "Before 6 pm - the shop closes early on Saturdays."
sleep 1.5
note=$(xdotool search --sync --onlyvisible --name "^$(date +%b) " | head -n 1)
xdotool windowmove "$note" 420 250
sleep 0.5
shot sticky-note "$note" 16
