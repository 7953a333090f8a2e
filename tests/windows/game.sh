#!/usr/bin/env bash
# The game from the zip under Wine, started in its own folder as a double click starts it:
# it reaches its panel and answers keys, and with the same seed its arrival view and the
# view after one turn are pixel for pixel the Linux build's frames; Q and N end it with
# status 0. Started again in a folder without the game's files, it plays with those beside
# the executable, and the window's close (Alt+F4, which Windows turns into the close button's
# message) ends it with status 0 too.
. "${WINDOWS_LIB:?run by CTest}" || exit 1
unpack
start_x

# The screen once it has stopped changing: two screenshots a second apart alike.
steady_shot() { # NAME
  local _
  shot "$1"
  for _ in $(seq 30); do
    sleep 1
    mv "$WORK/$1.png" "$WORK/$1-before.png"
    shot "$1"
    [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$1-before.png" null: 2>&1)" = 0 ] && return 0
  done
}

# The arrival view after the title is cut short by a key, then the view after L.
frames() { # NAME
  key space
  wait_for 570 10 $red || { shot failed; fail "$1: the game did not reach its panel"; }
  steady_shot "$1-arrival"
  key l
  steady_shot "$1-turn"
}

mkdir "$WORK/linux"
cp -r "$DATA_DIR"/. "$WORK/linux"/
launch_at "$WORK/linux" "$BUILD_DIR/glimmerdeep" --seed 11
frames linux
key q
key n
await_exit 30
[ "$STATUS" = 0 ] || fail "the Linux build ended with status $STATUS"

wine_launch "$APP" glimmerdeep --seed 11
frames windows
for view in arrival turn; do
  differ=$(compare -metric AE "$WORK/linux-$view.png" "$WORK/windows-$view.png" "$WORK/diff-$view.png" 2>&1)
  [ "$differ" = 0 ] || fail "the $view view differs from the Linux build's in $differ pixels ($WORK/diff-$view.png)"
done
key q
wait_for 250 200 $lightgrey || { shot failed; fail "no play-again dialog after Q"; }
key n
await_exit 60 || fail "the game did not end after N"
[ "$STATUS" = 0 ] || fail "the game ended after N with status $STATUS"

wine_launch "$WORK" glimmerdeep
key space
wait_for 570 10 $red || { shot failed; fail "the game started outside its folder did not reach its panel"; }
grep -q "playing with the game's own in" "$WORK/program.log" ||
  fail "the game started outside its folder: $(cat "$WORK/program.log")"
xdotool key alt+F4
await_exit 60 || fail "the game did not end after the window's close"
[ "$STATUS" = 0 ] || fail "the game ended after the window's close with status $STATUS"
echo "game: ok"
