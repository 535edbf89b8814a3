#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests under ASan + UBSan, then all
# tests (unit and whole-program) of the normal build on a virtual desktop. Ends with ctest's summary.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/deps.sh"
echo "== format check"
"$top/scripts/format-check.sh"

jobs=$(nproc)
"$top/scripts/build.sh" build -DDV_WERROR=ON
"$top/scripts/build.sh" build-asan -DDV_WERROR=ON -DDV_SANITIZE=ON -DDV_BUILD_BENCH=OFF

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp
echo "== unit tests under ASan + UBSan"
(cd build-asan && ctest -L unit -j "$jobs" --output-on-failure)
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

state=$(mktemp -d)
trap '"$top/scripts/desktop.sh" stop "$state" >/dev/null 2>&1 || true; rm -rf "$state"' EXIT
DISPLAY=$("$top/scripts/desktop.sh" start "$state") || { echo "could not start the virtual desktop" >&2; exit 1; }
export DISPLAY
# The programs must land on this desktop, not on a Wayland session the command was started from.
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
echo "== all tests on the virtual desktop $DISPLAY"
cd build && ctest -j "$jobs" --output-on-failure
