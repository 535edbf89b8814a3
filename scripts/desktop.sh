#!/usr/bin/env bash
# desktop.sh start|stop STATE_DIR: a virtual X desktop for whole-program tests:
# Xvfb, the openbox window manager and a tray panel that reserves the bottom edge.
set -euo pipefail
cmd=$1; state=$2
mkdir -p "$state"

case "$cmd" in
start)
  display=""
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 1 100); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=$display openbox >"$state/openbox.log" 2>&1 &
  echo $! >"$state/openbox.pid"
  sleep 0.5
  DISPLAY=$display trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
    --expand true --widthtype request --height 28 --transparent false >"$state/trayer.log" 2>&1 &
  echo $! >"$state/trayer.pid"
  sleep 0.5
  echo "$display" >"$state/display"
  echo "$display"
  ;;
stop)
  for p in trayer openbox xvfb; do
    [ -f "$state/$p.pid" ] && kill "$(cat "$state/$p.pid")" 2>/dev/null || true
    rm -f "$state/$p.pid"
  done
  ;;
esac
