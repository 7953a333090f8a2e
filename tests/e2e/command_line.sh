#!/usr/bin/env bash
# The programs' command lines as a user meets them. --help and --version answer on standard
# output and exit 0 without a window (no X server is running for them); an unknown option
# prints the usage to standard error and exits 2, and so does a window scale out of range,
# with the reason instead of the usage; each manual page's synopsis has the usage
# line's arguments and options. Then, under Xvfb: the game with --data DIR
# shows the pictures of DIR; started in a folder of pictures with one missing it ends with the
# described report, one more line naming the file and where the game's own pictures are, and
# status 2; started in a folder with none of its files it plays with its own, and says so.
. "$E2E_LIB"

errors=$(mktemp)
for program in glimmerdeep tessaloom gra2png png2gra; do
  run() { env -u DISPLAY "$BUILD_DIR/$program" "$@" 2>"$errors"; }
  usage=$(run --help) && status=0 || status=$?
  [ "$status" = 0 ] || fail "$program --help: status $status"
  case $usage in "Usage: $program"*) ;; *) fail "$program --help: '$usage'" ;; esac
  [ ! -s "$errors" ] || fail "$program --help wrote to stderr: $(cat "$errors")"

  out=$(run --version) && status=0 || status=$?
  [ "$status" = 0 ] || fail "$program --version: status $status"
  [[ $out =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version: '$out'"

  out=$(run --bogus) && status=0 || status=$?
  [ "$status" = 2 ] || fail "$program --bogus: status $status"
  [ -z "$out" ] || fail "$program --bogus wrote to stdout: $out"
  [ "$(cat "$errors")" = "$program: unknown option '--bogus'"$'\n'"$usage" ] ||
    fail "$program --bogus: $(cat "$errors")"

  # The manual page's synopsis takes every argument and option of the usage line.
  page=$(ls "$BUILD_DIR"/man/man?/"$program".?)
  synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH/p' "$page" | sed 's/\\-/-/g' | tr 'A-Z' 'a-z')
  for word in $(head -1 <<<"$usage" | sed 's/^Usage: [^ ]*//' | tr -d '[]' | tr 'A-Z' 'a-z'); do
    grep -qF -- "$word" <<<"$synopsis" || fail "$page: the synopsis lacks '$word' of '$(head -1 <<<"$usage")'"
  done
done
# The window's scale: a whole number from 1 to 8, anything else refused with the reason.
for program in glimmerdeep tessaloom; do
  for scale in 0 9 -1 2x ""; do
    out=$(env -u DISPLAY "$BUILD_DIR/$program" "--scale=$scale" 2>"$errors") && status=0 || status=$?
    [ "$status" = 2 ] || fail "$program --scale=$scale: status $status"
    [ -z "$out" ] || fail "$program --scale=$scale wrote to stdout: $out"
    if [ -n "$scale" ]; then
      [ "$(cat "$errors")" = "$program: --scale $scale: the scale is a whole number from 1 to 8" ] ||
        fail "$program --scale=$scale: $(cat "$errors")"
    fi
  done
done
rm -f "$errors"
echo "--help, --version, an unknown option, a scale out of range and the manual pages' synopses: ok"

start_x

# A folder of one's own: the game's pictures with a refill cell all yellow (colour 14),
# made with png2gra; the game starts from an unrelated folder.
scratch
mine=$WORK/mine
mkdir "$mine" "$WORK/elsewhere"
cp "$DATA_DIR"/*.gra "$DATA_DIR"/*.jhf "$mine"/
convert -size 40x40 xc:'#ffff55' "$WORK/yellow.png"
"$BUILD_DIR/png2gra" --strict "$WORK/yellow.png" "$mine/refil.gra" || fail "png2gra failed"
launch_at "$WORK/elsewhere" "$BUILD_DIR/glimmerdeep" --data "$mine"
key x
wait_for 570 10 $red || { shot failed; fail "--data DIR: the game did not reach its panel"; }
[ "$(pixel 620 180)" = $yellow ] || { shot failed; fail "--data DIR: the refill cell is $(pixel 620 180)"; }
key q
key n
await_exit 20
[ "$STATUS" = 0 ] || fail "--data DIR: status $STATUS after Q and N"
echo "--data DIR: its pictures are shown"

# A folder of pictures with one of them missing: the game ends as its first game begins, with
# the report, one more line naming the file and where the game's own pictures are, and status 2.
mkdir "$WORK/one-missing"
cp "$DATA_DIR"/*.gra "$DATA_DIR"/*.jhf "$WORK/one-missing/"
rm "$WORK/one-missing/bat.gra"
launch_at "$WORK/one-missing" "$BUILD_DIR/glimmerdeep"
key x
await_exit 30
[ "$STATUS" = 2 ] || fail "one picture missing: status $STATUS"
# The report and the line after it (SDL's disk audio driver may have written its own before).
report=$(grep -m1 '^Runtime error' "$WORK/program.log")
note=$(grep -A1 -m1 '^Runtime error' "$WORK/program.log" | sed -n 2p)
[ "$report" = "Runtime error 002 at DrawPicture.Open." ] || fail "one picture missing: '$report'"
own=$(realpath "$DATA_DIR")
[ "$note" = "glimmerdeep: bat.gra: No such file or directory (the game's own pictures are in $own; start it there or with --data)" ] ||
  fail "one picture missing, the second line: '$note'"
! grep -q "playing with the game's own" "$WORK/program.log" || fail "one picture missing: the game took its own"
echo "one picture missing: $note"

# A folder with none of the game's files (a home folder, say): the game says in one line that it
# plays with its own, and does, to its panel and the end of a game (the lines of SDL's disk
# audio driver aside).
mkdir "$WORK/empty"
launch_at "$WORK/empty" "$BUILD_DIR/glimmerdeep"
key x
wait_for 570 10 $red || { shot failed; fail "in an empty folder: the game did not reach its panel"; }
[ "$(pixel 620 180)" != $yellow ] || fail "in an empty folder: the refill cell of another folder"
key q
key n
await_exit 20
[ "$STATUS" = 0 ] || fail "in an empty folder: status $STATUS after Q and N"
said=$(grep '^glimmerdeep:' "$WORK/program.log")
[ "$said" = "glimmerdeep: no pictures here; playing with the game's own in $own" ] ||
  fail "in an empty folder, the game said: '$said'"
echo "in an empty folder: $said"

# Pictures that are named pipes: refused at once, and the line after the report says so in words.
mkdir "$WORK/piped"
for f in "$DATA_DIR"/*.gra; do mkfifo "$WORK/piped/$(basename "$f")"; done
launch_at "$WORK/piped" "$BUILD_DIR/glimmerdeep"
key x
await_exit 30
[ "$STATUS" = 29 ] || fail "pipes as pictures: status $STATUS"
note=$(grep -A1 -m1 '^Runtime error' "$WORK/program.log" | sed -n 2p)
[[ $note =~ ^glimmerdeep:\ [a-z]+\.gra:\ a\ named\ pipe\ or\ socket,\ not\ a\ picture\ file\ \( ]] ||
  fail "pipes as pictures, the second line: '$note'"

# A folder that is not there.
"$BUILD_DIR/glimmerdeep" --data "$WORK/none" 2>"$WORK/none.log" && status=0 || status=$?
[ "$status" = 2 ] || fail "--data with a missing folder: status $status"
grep -q "No such file or directory" "$WORK/none.log" || fail "--data, missing folder: $(cat "$WORK/none.log")"
echo "command_line: ok"
