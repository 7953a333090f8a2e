#!/usr/bin/env bash
# The first screen of a game as a player sees it: the framed side panel and bottom bar with their
# pictures, the arrow count, the room list, the entrance notice, the move prompt and the lit move
# button; then S lights the shoot button, a click on the move button lights the move button
# again, Q ends the game and N the program, with exit status 0.
. "$E2E_LIB"
start_x
scratch
launch glimmerdeep

# How many pixels of a colour a rectangle holds.
count() { # X Y W H COLOUR
  xwd -root -silent | convert xwd:- -crop "$3x$4+$1+$2" -depth 8 txt:- |
    grep -c "($5)" || true
}
# Each waits up to 30 s for the rectangle to hold some, or none, of the colour.
expect_some() { # X Y W H COLOUR WHAT
  local n
  for _ in $(seq 150); do
    n=$(count "$@")
    [ "$n" -gt 0 ] && return 0
    sleep 0.2
  done
  shot failed
  fail "$6: no $5 pixels in $3x$4 at $1,$2"
}
expect_none() { # X Y W H COLOUR WHAT
  local n
  for _ in $(seq 150); do
    n=$(count "$@")
    [ "$n" -eq 0 ] && return 0
    sleep 0.2
  done
  shot failed
  fail "$6: $n $5 pixels in $3x$4 at $1,$2"
}

# A space cuts the title short and is ignored by the first command wait.
key space
wait_for 570 10 $red || { shot failed; fail "the game did not start with the move button lit"; }
sleep 0.5

# The frame: outer rectangle, the line over the bottom bar, the panel's left edge, the cells.
expect_pixel 0 200 black "the screen's left frame line"
expect_pixel 639 300 black "the screen's right frame line"
expect_pixel 300 479 black "the screen's bottom frame line"
expect_pixel 300 419 black "the line over the bottom bar"
expect_pixel 559 300 black "the panel's left edge"
expect_pixel 59 470 black "the line right of the Vorgat lamp"
expect_pixel 119 470 black "the line right of the pit lamp"
expect_pixel 179 470 black "the line right of the bat lamp"
expect_pixel 600 79 black "the line under the move button"
expect_pixel 600 159 black "the line under the shoot button"
expect_pixel 599 180 black "the line between the arrow and refill cells"
expect_pixel 620 199 black "the line under the refill cell"
expect_pixel 599 460 black "the exit cell's left line"
expect_pixel 620 439 black "the exit cell's top line"
expect_pixel 580 199 grey "no line under the arrow cell"

# The panel and the bar are dark grey around their pictures, which are drawn in their cells.
expect_pixel 600 300 grey "the room list's background"
expect_pixel 400 445 grey "the message area's background"
expect_some 560 0 79 79 $white "the move picture"
expect_some 560 80 79 79 $lightgrey "the shoot picture"
expect_pixel 600 90 grey "the shoot button, not lit"
for cell in "1 420 58" "60 420 59" "120 420 59" "560 160 39" "600 160 39" "600 440 39"; do
  set -- $cell
  n=$(xwd -root -silent | convert xwd:- -crop "$3x$3+$1+$2" -depth 8 -format %k info:-)
  [ "$n" -gt 2 ] || { shot failed; fail "the picture at $1,$2 has only $n colours"; }
done

# The arrow count, the captions and labels, the entrance notice, the move prompt offering A
# (49 characters: to x 590).
expect_some 575 184 8 8 $white "the arrow count"
expect_some 561 210 48 8 $white "the Rooms caption"
expect_some 561 254 48 8 $white "the Right caption"
expect_some 610 221 8 8 $white "the entrance's label"
expect_none 610 232 29 8 $white "nothing ahead in the arrival view"
expect_some 610 243 8 8 $white "the label on the left"
expect_some 199 426 392 8 $white "the entrance notice"
expect_none 591 426 47 8 $white "the entrance notice's end"
expect_some 583 469 8 8 $white "the move prompt's last character"
expect_none 591 469 8 8 $white "nothing after the move prompt"

key s
sleep 0.5
expect_pixel 600 90 red "S lights the shoot button"
expect_pixel 570 10 grey "S puts out the move button"
expect_some 199 426 392 8 $white "S ends a move command, which keeps the status line"
expect_some 591 469 8 8 $white "the shoot prompt offering A, 50 characters to x 598"

click 600 40
sleep 0.5
expect_pixel 570 10 red "a click lights the move button"
expect_pixel 600 90 grey "and puts out the shoot button"
expect_none 199 426 400 8 $white "the click ended a shoot command, which clears the status line"
expect_none 591 469 8 8 $white "the move prompt again"

key q
wait_for 250 200 $lightgrey || { shot failed; fail "no play-again dialog after Q"; }
expect_pixel 300 100 black "Q ends the game without an end screen"
key n
await_exit 30
status=$STATUS
[ "$status" = "0" ] || fail "exit status after N: $status"
echo "game_first_screen: ok"
