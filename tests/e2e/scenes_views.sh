#!/usr/bin/env bash
# The arrival view of a new game lies where the projection puts it, and a turn to the left
# plays in the real window and ends in the tunnel view.
. "$E2E_LIB"
start_x
scratch
launch glimmerdeep
# A key pressed during the title's first block lets that block finish and skips the rest;
# the game then starts in the arrival view. The key is the game's first command: a space does
# nothing there.
key space
sleep 6

# The back wall's corners project to (126, 56) and (431, 361); the side tunnels' ceiling
# edges run off to the left and right in blue.
expect_pixel 126 56 white "arrival view, top-left corner of the back wall"
expect_pixel 431 361 white "arrival view, bottom-right corner of the back wall"
expect_pixel 126 208 white "arrival view, left upright"
expect_pixel 431 208 white "arrival view, right upright"
expect_pixel 53 100 blue "arrival view, left tunnel's ceiling edge"
expect_pixel 504 100 blue "arrival view, right tunnel's ceiling edge"
expect_pixel 279 209 black "arrival view, centre"
expect_pixel 173 208 black "arrival view, where the tunnel view's edge will be"

key l
sleep 3
expect_pixel 126 208 white "tunnel view, left upright"
expect_pixel 431 208 white "tunnel view, right upright"
expect_pixel 173 208 blue "tunnel view, the tunnel's left floor edge"
expect_pixel 384 208 blue "tunnel view, the tunnel's right floor edge"
expect_pixel 140 100 blue "tunnel view, upper left"
expect_pixel 53 100 black "tunnel view, the old left edge is wiped"
expect_pixel 504 100 black "tunnel view, the old right edge is wiped"
kill -0 "$PID" 2>/dev/null || fail "the game ended"
echo "PASS"
