#!/usr/bin/env bash
# The picture commands of the zip under Wine: gra2png writes the PNG the Linux build's writes,
# byte for byte, and png2gra turns it back into the very picture file, names beyond ASCII
# included (the wide-character command line and file calls), over an existing file too; a
# missing input is told in one line with status 1, and an output named by a device's reserved
# name (AUX.PNG opens a device on Windows, not a file) is refused as no file, and one that
# another program keeps in use is told to be in use.
. "${WINDOWS_LIB:?run by CTest}" || exit 1
unpack
# Wine's server is shared by the tests in turn: a program run with no display leaves the
# prefix's desktop without one, and the next test's window then cannot open. The commands
# draw nothing, but run on a display of their own as every other test's programs do.
start_x
mkdir "$WORK/pictures"
cp "$DATA_DIR"/*.gra "$WORK/pictures"/
cd "$WORK/pictures" || fail "no pictures folder"
for picture in vorgat arrow; do
  wine_run . gra2png --scale 3 "$picture.gra" "$picture.png"
  [ "$STATUS" = 0 ] || fail "gra2png $picture.gra: status $STATUS: $(cat "$WORK/program.log")"
  "$BUILD_DIR/gra2png" --scale 3 "$picture.gra" "$picture-linux.png" || fail "the Linux gra2png failed"
  cmp -s "$picture.png" "$picture-linux.png" || fail "$picture.png differs from the Linux build's"
  wine_run . png2gra "$picture.png" "$picture-back.gra"
  [ "$STATUS" = 0 ] || fail "png2gra $picture.png: status $STATUS: $(cat "$WORK/program.log")"
done
# At scale 1 the round trip gives the picture file itself.
wine_run . gra2png vorgat.gra one.png
wine_run . png2gra one.png one.gra
cmp -s one.gra vorgat.gra || fail "gra2png and png2gra do not give back vorgat.gra"
# Written over an existing file, named relative to the working folder, the save replaces it.
cp arrow.gra over.gra
wine_run . png2gra one.png over.gra
[ "$STATUS" = 0 ] || fail "png2gra over an existing file: status $STATUS: $(cat "$WORK/program.log")"
cmp -s over.gra vorgat.gra || fail "png2gra over an existing file did not replace it"
wine_run . gra2png vorgat.gra "Höhle – 洞窟.png"
wine_run . png2gra "Höhle – 洞窟.png" "Vorgät.gra"
cmp -s "Vorgät.gra" vorgat.gra || fail "the round trip through names beyond ASCII: $(cat "$WORK/program.log")"

wine_run . gra2png missing.gra
[ "$STATUS" = 1 ] || fail "gra2png missing.gra: status $STATUS"
grep -q '^gra2png: missing.gra: ' "$WORK/program.log" || fail "gra2png missing.gra: $(cat "$WORK/program.log")"
wine_run . gra2png vorgat.gra AUX.PNG
[ "$STATUS" = 1 ] || fail "gra2png to AUX.PNG: status $STATUS"
grep -q 'AUX.PNG' "$WORK/program.log" || fail "gra2png to AUX.PNG: $(cat "$WORK/program.log")"
# An output that another program keeps in use (open, shared with none) is told to be in use
# once the save's short retries are over, and keeps its old bytes.
cp arrow.gra held.png
(exec wine "$WINDOWS_BUILD/hold_file.exe" held.png) </dev/null >"$WORK/hold.log" 2>&1 &
holder=$!
for _ in $(seq 100); do grep -q held "$WORK/hold.log" && break; sleep 0.1; done
grep -q held "$WORK/hold.log" || fail "held.png was not held open: $(cat "$WORK/hold.log")"
wine_run . gra2png vorgat.gra held.png
touch held.png.release
wait "$holder"
[ "$STATUS" = 1 ] || fail "gra2png to a file in use: status $STATUS"
grep -qF 'held.png: cannot save: file in use (another program has it open)' "$WORK/program.log" ||
  fail "gra2png to a file in use: $(cat "$WORK/program.log")"
cmp -s held.png arrow.gra || fail "the file in use lost its old bytes"
echo "converters: ok"
