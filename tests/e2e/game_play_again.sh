#!/usr/bin/env bash
# The play-again dialog answered as a player would: a click on Yes starts a new game on a
# cleared screen, and after that game is given up by a click on the exit cell, the key N ends
# the program with exit status 0.
. "$E2E_LIB"
start_x
scratch
launch glimmerdeep


# Q typed during the title stays queued and gives up the first game at once.
key q
wait_for 250 200 $lightgrey || { shot failed; fail "no play-again dialog after Q"; }

click 290 265
wait_for 570 10 $red || { shot failed; fail "Yes did not start a new game"; }
sleep 0.5
[ "$(pixel 250 200)" != "$lightgrey" ] || { shot failed; fail "the dialog is still on the screen"; }
[ "$(pixel 290 270)" != "$grey" ] || { shot failed; fail "the Yes button is still on the screen"; }
kill -0 "$PID" || fail "the program ended after Yes"

click 620 460
wait_for 250 200 $lightgrey || { shot failed; fail "no play-again dialog after the exit cell"; }
key n
await_exit 10
status=$STATUS
[ "$status" = "0" ] || fail "exit status after N: $status"
echo "game_play_again: ok"
