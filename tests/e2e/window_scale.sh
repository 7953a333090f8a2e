#!/usr/bin/env bash
# The window on a desktop of 1400 x 1000: it opens at the largest whole scale that fits (2,
# 1280 x 960, centred on the desktop at 60,20) and asks the window system for at least
# 640 x 480. Resized, it shows the screen at the largest whole scale that fits the new size,
# centred in it: 1000 x 800 gives scale 1 at 180,160 of the window, 1300 x 980 scale 2 at 10,10.
# The editor's title bar (blue, screen points 168,92 to 480,101) marks where the screen is.
. "$E2E_LIB"
SCREEN=1400x1000x24 start_x
scratch
launch tessaloom
type "40,40"
key Return
blue=0,0,170 black=0,0,0

window=$(xdotool search --sync --pid "$PID" | head -1)
[ -n "$window" ] || fail "no window"
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 640 by 480" ||
  fail "no minimum size of 640 x 480: $(xprop -id "$window" WM_NORMAL_HINTS)"

# Screen point (X, Y) at scale S with the screen's corner at window point (OX, OY) must show
# COLOUR; the window's own corner is 60,20 of the desktop.
expect_at() { # WHAT S OX OY X Y COLOUR
  local x=$((60 + $3 + $2 * $5)) y=$((20 + $4 + $2 * $6))
  wait_for "$x" "$y" "$7" || { shot failed; fail "$1: desktop pixel $x,$y is $(pixel "$x" "$y"), not $7"; }
}
check_scale() { # WHAT S OX OY
  expect_at "$1: the title bar's left end" "$2" "$3" "$4" 168 97 $blue
  expect_at "$1: the title bar's right end" "$2" "$3" "$4" 480 97 $blue
  expect_at "$1: right of the window's frame" "$2" "$3" "$4" 482 97 $black
}

check_scale "opened at 1280 x 960" 2 0 0
xdotool windowsize "$window" 1000 800
check_scale "resized to 1000 x 800" 1 180 160
xdotool windowsize "$window" 1300 980
check_scale "resized to 1300 x 980" 2 10 10
echo "window_scale: ok"
