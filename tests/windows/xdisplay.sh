#!/usr/bin/env bash
# Runs window tests on a real X display, a fresh Xvfb of their own, for what Qt's offscreen
# platform does not show: the X clipboard and selection, which nobody owns on a fresh server.
# Usage: xdisplay.sh WINDOWS_TESTS GTEST_FILTER
set -euo pipefail
tests=$1
filter=$2

work=$(mktemp -d)
# Xvfb takes a free display itself, so that suites running side by side never race for one,
# and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 $xvfb 2>/dev/null || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb took no connections"; exit 1; }

export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb
status=0
"$tests" --gtest_filter="$filter" | tee "$work/output" || status=$?
if [ "$status" -gt 128 ]; then
  echo "FAIL: the tests died of signal $((status - 128))"
elif [ "$status" -eq 0 ] && grep -q '^\[==========\] Running 0 tests' "$work/output"; then
  echo "FAIL: no test matches $filter"
  status=1
fi
exit "$status"
