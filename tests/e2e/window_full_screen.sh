#!/usr/bin/env bash
# The window's options and full screen on a bare X server of 1400 x 1000, with no window
# manager: --scale 1 opens a 640 x 480 window centred at 380,260; F11 makes it as large as the
# screen, the picture at scale 2 centred at 60,20; F11 again gives back the window as it was.
# --fullscreen starts full screen, and F11 then gives the window the desktop would have had:
# scale 2, 1280 x 960 at 60,20. The editor's title bar (blue, screen points 168,92 to 480,101)
# marks where the screen is.
. "$E2E_LIB"
SCREEN=1400x1000x24 start_x

geometry() { xwininfo -id "$1" | awk '
  /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x "," y " " w "x" h }'; }
# Waits up to 10 s for the window's geometry "X,Y WxH".
expect_geometry() { # WHAT WINDOW GEOMETRY
  local _ now
  for _ in $(seq 100); do
    now=$(geometry "$2")
    [ "$now" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$1: the window is at $now, not $3"
}
# The screen at scale S with its corner at desktop point (OX, OY): the title bar's two ends
# blue, black right of it.
expect_screen() { # WHAT S OX OY
  local x y
  for point in "168 97 $blue" "480 97 $blue" "482 97 $black"; do
    set -- "$1" "$2" "$3" "$4" $point
    x=$(($3 + $2 * $5)) y=$(($4 + $2 * $6))
    wait_for "$x" "$y" "$7" || { shot failed; fail "$1: desktop pixel $x,$y is $(pixel "$x" "$y"), not $7"; }
  done
}
editor() { # ARGS...: the editor started with them, its size answered; its window into window
  scratch
  launch tessaloom "$@"
  type "40,40"
  key Return
  window=$(xdotool search --sync --pid "$PID" | head -1)
  [ -n "$window" ] || fail "no window"
}
quit_editor() {
  close_window
  await_exit 10
  [ "$STATUS" = 0 ] || fail "status $STATUS after the close"
}

editor --scale 1
expect_geometry "--scale 1" "$window" "380,260 640x480"
expect_screen "--scale 1" 1 380 260
key F11
expect_geometry "F11" "$window" "0,0 1400x1000"
expect_screen "F11, full screen" 2 60 20
key F11
expect_geometry "F11 again" "$window" "380,260 640x480"
expect_screen "F11 again, the window back" 1 380 260
quit_editor
echo "--scale 1, F11 and F11 again: ok"

editor --fullscreen
expect_geometry "--fullscreen" "$window" "0,0 1400x1000"
expect_screen "--fullscreen" 2 60 20
key alt+Return
expect_geometry "Alt+Enter after --fullscreen" "$window" "60,20 1280x960"
expect_screen "Alt+Enter after --fullscreen" 2 60 20
quit_editor
echo "--fullscreen, then the window the desktop gives: ok"
