#!/usr/bin/env bash
# The game's window on a 640 x 480 desktop: it opens 640 x 480 at 0,0, a key typed during the
# title sequence is kept and ends the first game, and a click on No ends the program with 0.
source "$E2E_LIB"
start_x
scratch
launch glimmerdeep

window=$(xdotool search --sync --name '^glimmerdeep$' | head -1)
[ -n "$window" ] || fail "no glimmerdeep window"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q 'Position: 0,0 ' || fail "window not at 0,0: $geometry"
echo "$geometry" | grep -q 'Geometry: 640x480' || fail "window not 640 x 480: $geometry"

# Q typed while the title plays stays queued; the first command wait takes it and the game
# ends at once with the play-again dialog (its light grey rim at 250,200).
key q
for _ in $(seq 600); do
  [ "$(pixel 250 200)" = "170,170,170" ] && break
  sleep 0.1
done
[ "$(pixel 250 200)" = "170,170,170" ] || fail "no play-again dialog after Q"

click 350 265
await_exit 10
status=$STATUS
[ "$status" = "0" ] || fail "exit status after No: $status"
echo "host_window: ok"
