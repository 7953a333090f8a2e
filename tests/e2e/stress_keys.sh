#!/usr/bin/env bash
# Fifty keys typed while the title's first animation block plays: the first cuts the title
# short when the block ends, and all of them wait in the keyboard queue until the game reads
# them, in the order typed. The keys are chosen so that the end state shows that the last ones
# came last and in their order:
#   l                    turns into the tunnel view (an animation of its own, the rest still
#                        waiting)
#   s m s m ... m (46)   switch the mode back and forth, ending in move mode
#   q                    gives up: the play-again dialog
#   y                    a new game: the screen cleared, the arrival view, move mode
#   s                    shoot mode
# A lost or misplaced key among the last three leaves the dialog open, the tunnel view on the
# screen, or the move mode lit. Afterwards the game still answers at once.
source "$E2E_LIB"
start_free_x
scratch

red=170,0,0 grey=85,85,85 blue=0,0,170 black=0,0,0 white=255,255,255
keys="l"
for i in $(seq 23); do keys="${keys}sm"; done
keys="${keys}qys"
[ ${#keys} -eq 50 ] || fail "the test types ${#keys} keys, not 50"

start=$(date +%s%N)
launch glimmerdeep
xdotool type --delay 20 "$keys"
typed_ms=$((($(date +%s%N) - start) / 1000000))
# The first block (a second's wait, a 61-frame turn, a second's wait, a 60-frame arrow) lasts
# 4.7 s from the title's start, which comes after the program's start; the game's panel, with
# its lit move button, is drawn only after it. Either shows that the typing ended during it.
if [ "$typed_ms" -ge 4500 ]; then
  snap
  [ "$(at 570 10)" != "$red" ] || fail "typing took ${typed_ms} ms and ended after the title's block"
fi

# The block ends, the game starts and the turn plays; then everything left is taken. The end
# state (the arrival view of a new game in shoot mode) arises only once the last key is taken;
# the screen is watched until it shows it, or for 30 s.
final_state() {
  [ "$(at 600 90)" = "$red" ] && [ "$(at 570 10)" = "$grey" ] && [ "$(at 300 210)" = "$black" ] &&
    [ "$(at 53 100)" = "$blue" ] && [ "$(at 504 100)" = "$blue" ] && [ "$(at 140 100)" = "$black" ]
}
for _ in $(seq 120); do
  sleep 0.25
  snap
  final_state && break
done
expect "the shoot button, lit" "$(at 600 90)" "$red"
expect "the move button, dark" "$(at 570 10)" "$grey"
expect "the dialog's face, gone with the new game" "$(at 300 210)" "$black"
expect "the arrival view's left tunnel edge" "$(at 53 100)" "$blue"
expect "the arrival view's right tunnel edge" "$(at 504 100)" "$blue"
expect "the tunnel view's left edge, gone" "$(at 140 100)" "$black"
expect "the arrival view's far wall" "$(at 126 200)" "$white"

# Nothing is left queued: each new key acts at once.
key m
sleep 0.3
snap
expect "after M, the move button" "$(at 570 10)" "$red"
expect "after M, the shoot button" "$(at 600 90)" "$grey"
key q
key n
await_exit 10
expect "Q and N end the game with status" "$STATUS" 0

checks_done "keys during an animation: all 50 taken in order"
