#!/usr/bin/env bash
# desktop.sh start|stop STATE_DIR: a virtual X desktop for whole-program tests:
# Xvfb, the openbox window manager and a tray panel that reserves the bottom edge (the top edge with
# DESKTOP_PANEL_EDGE=top).
# "start" prints the DISPLAY once all three are ready; "stop" ends exactly the processes "start" made.
set -euo pipefail
cmd=$1; state=$2
mkdir -p "$state"
here=$(cd "$(dirname "$0")" && pwd)
edge=${DESKTOP_PANEL_EDGE:-bottom}
case "$edge" in
top | bottom) ;;
*)
  echo "desktop: DESKTOP_PANEL_EDGE must be top or bottom, not $edge" >&2
  exit 2
  ;;
esac

# wait_for SECONDS WHAT COMMAND...: polls COMMAND every 50 ms; fails with the logs when it never succeeds.
wait_for() {
  local seconds=$1 what=$2; shift 2
  local tries=$((seconds * 20))
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "desktop: $what did not come up within ${seconds}s" >&2
  tail -n 20 "$state"/*.log >&2 2>/dev/null || true
  return 1
}

stop_one() {
  local name=$1 pid
  [ -f "$state/$name.pid" ] || return 0
  pid=$(cat "$state/$name.pid")
  if kill "$pid" 2>/dev/null; then
    for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$state/$name.pid"
}

stop_all() {
  for p in trayer openbox xvfb; do stop_one "$p"; done
  rm -f "$state/display" "$state/displayno"
}

case "$cmd" in
start)
  # A shared machine may hand the new X server's display to someone else's client first: try again.
  for attempt in 1 2 3; do
    "$here/desktop.sh" start-once "$state" && exit 0
    echo "desktop: attempt $attempt failed" >&2
    sleep 1
  done
  exit 1
  ;;
start-once)
  stop_all # a desktop left over in this state folder
  # Xvfb picks a free display itself and reports it on fd 3 once it accepts clients: no race with others.
  rm -f "$state/displayno"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$state/displayno" >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  trap '"$here/desktop.sh" stop "$state" >/dev/null 2>&1' ERR
  wait_for 10 "Xvfb" test -s "$state/displayno"
  display=":$(tr -dc '0-9' <"$state/displayno")"
  export DISPLAY=$display
  wait_for 10 "the X server" xdpyinfo

  openbox --sm-disable >"$state/openbox.log" 2>&1 &
  echo $! >"$state/openbox.pid"
  wait_for 10 "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

  trayer --edge "$edge" --align right --SetDockType true --SetPartialStrut true \
    --expand true --widthtype request --height 28 --transparent false >"$state/trayer.log" 2>&1 &
  echo $! >"$state/trayer.pid"
  # Ready when the panel's strut shrinks the work area below the screen height.
  wait_for 10 "the tray panel" sh -c \
    'xprop -root _NET_WORKAREA | awk -F"[=,]" "{ exit !(\$5 + 0 > 0 && \$5 + 0 < 800) }"'
  trap - ERR
  echo "$display" >"$state/display"
  echo "$display"
  ;;
stop)
  stop_all
  ;;
*)
  echo "usage: desktop.sh start|stop STATE_DIR" >&2
  exit 2
  ;;
esac
