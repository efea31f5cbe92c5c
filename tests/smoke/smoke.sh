#!/usr/bin/env bash
# Starts the real program on an X display and reads its window back from the screen: its size,
# its place and a few colours that only a fully built window shows.
set -euo pipefail
program=$1
probe=$2

screen_width=1280 screen_height=1024
if [ -z "${SMOKE_IN_XVFB:-}" ]; then
  SMOKE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
"$program" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

info=""
for _ in $(seq 1 100); do
  if info=$(xwininfo -name Mendrova 2>/dev/null) && grep -q 'Map State: IsViewable' <<<"$info"; then
    break
  fi
  info=""
  sleep 0.1
done
[ -n "$info" ] || { echo "FAIL: no window named Mendrova appeared"; exit 1; }
sleep 0.5  # let it paint

field() { sed -n "s/^ *$1: *\\(-\\?[0-9]*\\).*/\\1/p" <<<"$info"; }
x=$(field "Absolute upper-left X"); y=$(field "Absolute upper-left Y")
width=$(field Width); height=$(field Height)
echo "window at $x,$y size ${width}x${height}"

failures=0
check() { # name expected actual
  if [ "$2" = "$3" ]; then echo "ok   $1: $3"; else echo "FAIL $1: expected $2, got $3"; failures=$((failures + 1)); fi
}

check "client width" 901 "$width"
# With no window manager the outer rectangle is the window itself: centred by integer division.
check "left" $(((screen_width - width) / 2)) "$x"
check "top" $(((screen_height - height) / 2)) "$y"
menu=$((height - 507))
if [ "$menu" -le 0 ] || [ "$menu" -gt 60 ]; then
  echo "FAIL client height: window is $height high, which leaves no menu bar above a 507-pixel client area"
  failures=$((failures + 1))
fi

# Points in the client area: the form, the transfer area between its targets, the Routine page,
# the palette page, and the black ring of the upper target.
mapfile -t colours < <("$probe" "$x" "$((y + menu))" 3 3  20 400  270 290  600 230  60 130)
check "form colour" "230 230 230" "${colours[0]}"
check "transfer area" "255 255 255" "${colours[1]}"
check "Routine page" "201 229 253" "${colours[2]}"
check "palette page" "232 242 235" "${colours[3]}"
check "upper target" "0 0 0" "${colours[4]}"

kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended on its own"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "smoke test passed"
exit "$failures"
