#!/usr/bin/env bash
# Fifty keys typed while the title's first animation block plays: the first cuts the title
# short when the block ends, and all of them wait in the keyboard queue until the game reads
# them, in the order typed. Two runs, each with keys whose end state shows a lost or misplaced
# key:
#
# In order: the last three keys came last, one after the other.
#   l                    turns into the tunnel view (an animation of its own, the rest waiting)
#   s m s m ... m (46)   switch the mode back and forth, ending in move mode
#   q                    gives up: the play-again dialog
#   y                    a new game: the screen cleared, the arrival view, move mode
#   s                    shoot mode
# A lost or misplaced key among them leaves the dialog open, the tunnel view on the screen, or
# the move mode lit. Afterwards the game still answers at once.
#
# None lost: ten turns among forty mode switches.
#   l                    into the tunnel view, facing the left tunnel
#   (s m s m l) x 9      nine turns to the next tunnel on the left, three times round the room
#   s m s m              ending in move mode
# The game faces the left tunnel again only when all ten turns were taken: the room labels of
# the side panel are as after the first. A Q typed after them opens the dialog once they are
# done.
source "$E2E_LIB"
start_x


# Starts the game and types $1 during the title's first block.
type_during_title() {
  [ ${#1} -eq 50 ] || fail "the test types ${#1} keys, not 50"
  scratch
  local start typed_ms
  start=$(date +%s%N)
  launch glimmerdeep
  xdotool type --delay 20 "$1"
  typed_ms=$((($(date +%s%N) - start) / 1000000))
  # The first block (a second's wait, a 61-frame turn, a second's wait, a 60-frame arrow) lasts
  # 4.7 s from the title's start, which comes after the program's start; the game's panel, with
  # its lit move button, is drawn only after it. Either shows that the typing ended during it.
  if [ "$typed_ms" -ge 4500 ]; then
    snap
    [ "$(at 570 10)" != "$red" ] || fail "typing took ${typed_ms} ms and ended after the title's block"
  fi
}

# Waits up to $1 seconds for the screen to satisfy the test named $2.
await_screen() {
  local _
  for _ in $(seq $(($1 * 4))); do
    sleep 0.25
    snap
    "$2" && return 0
  done
  return 1
}

# The side panel's room labels (In, Ahead, Left, Right) of the last snap.
labels() { convert "$WORK/snap.xwd" -crop 78x42+561+221 rgb:- | md5sum; }

# ---- in order ----
keys="l"
for _ in $(seq 23); do keys="${keys}sm"; done
type_during_title "${keys}qys"

# The arrival view of a new game in shoot mode arises only once the last key is taken.
new_game_in_shoot_mode() {
  [ "$(at 600 90)" = "$red" ] && [ "$(at 570 10)" = "$grey" ] && [ "$(at 300 210)" = "$black" ] &&
    [ "$(at 53 100)" = "$blue" ] && [ "$(at 504 100)" = "$blue" ] && [ "$(at 140 100)" = "$black" ]
}
await_screen 30 new_game_in_shoot_mode
expect "in order: the shoot button, lit" "$(at 600 90)" "$red"
expect "in order: the move button, dark" "$(at 570 10)" "$grey"
expect "in order: the dialog's face, gone with the new game" "$(at 300 210)" "$black"
expect "in order: the arrival view's left tunnel edge" "$(at 53 100)" "$blue"
expect "in order: the arrival view's right tunnel edge" "$(at 504 100)" "$blue"
expect "in order: the tunnel view's left edge, gone" "$(at 140 100)" "$black"
expect "in order: the arrival view's far wall" "$(at 126 200)" "$white"

# Nothing is left queued: each new key acts at once.
key m
sleep 0.3
snap
expect "in order: after M, the move button" "$(at 570 10)" "$red"
expect "in order: after M, the shoot button" "$(at 600 90)" "$grey"
key q
key n
await_exit 10
expect_status "in order: Q and N end the game with status" 0
rm -rf "$WORK"

# ---- none lost ----
keys="l$(printf 'smsml%.0s' $(seq 9))smsm"
type_during_title "$keys"

# The panel stands once the game has started; its first turn plays for 1.8 s and the second,
# after the four mode switches, for 3.6 s more. Between them the labels show the left tunnel.
panel_drawn() { [ "$(at 620 180)" != "$black" ]; }
await_screen 30 panel_drawn || fail "none lost: the game did not start"
sleep 2.6
snap
after_first_turn=$(labels)
xdotool key q  # behind the fifty: the dialog opens once they are all taken
dialog_open() { [ "$(at 300 210)" = "$grey" ]; }
await_screen 60 dialog_open
expect "none lost: the dialog after the last key" "$(at 300 210)" "$grey"
expect "none lost: the room labels after ten turns" "$(labels)" "$after_first_turn"
expect "none lost: the tunnel view" "$(at 140 100)" "$blue"
expect "none lost: the move button, lit" "$(at 570 10)" "$red"
key n
await_exit 10
expect_status "none lost: N ends the game with status" 0

checks_done "keys during an animation: every one of 50 taken, in order"
