#!/usr/bin/env bash
# The editor given bad input as a user would give it: size answers that are no sizes, and saves
# and loads that cannot be done. A bad size answer gives the size read up to the mismatch (40 x
# 40 when nothing was read) and a huge one 4096 x 4096, drawn as far as the screen reaches; a
# save that cannot be written leaves the dialog open, creates nothing and leaves an existing
# picture as it was; a folder cannot be loaded. The editor then still saves, loads and ends at
# its close box.
source "$E2E_LIB"
start_x


answer_size() {
  sleep 0.5
  type "$1"
  key Return
  sleep 0.8
}

close_editor() {  # the window's close box, then the program must end
  click 161 96
  await_exit 10
  expect_status "$1: the close box ends the editor" 0
}

# ---- the size prompt ----
# answer | pixels "x,y=colour" of the frames that size draws (grid frame from 198,0; preview
# frame from the grid's right edge)
sizes="
30,20       | 318,80=$white 349,21=$white 319,20=$black 358,160=$black
abc         | 358,160=$white 399,41=$white 398,40=$black
,           | 358,160=$white 399,41=$white 398,40=$black
99999,99999 | 550,0=$white 639,0=$white 198,479=$white 550,479=$black 639,479=$black 638,1=$black
"
while IFS='|' read -r answer pixels; do
  answer=$(echo $answer)
  [ -n "$answer" ] || continue
  scratch
  launch tessaloom
  answer_size "$answer"
  await_pixels "$pixels"
  for p in $pixels; do
    xy=${p%%=*}
    expect "size answer '$answer': pixel $xy" "$(at "${xy%,*}" "${xy#*,}")" "${p#*=}"
  done
  close_editor "size answer '$answer'"
  rm -rf "$WORK"
done <<<"$sizes"

# ---- saves and loads that cannot be done ----
# A folder that cannot be written holds a picture that cannot be written either (one that may
# be written is saved in place). The permission is the system's, so the editor runs as an
# ordinary user where the test runs as root.
scratch
mkdir "$WORK/ro"
cp "$DATA_DIR/refil.gra" "$WORK/ro/keep.gra"
cp "$WORK/ro/keep.gra" "$WORK/keep.orig"
as_ordinary_user tessaloom
[ "$(id -u)" -ne 0 ] || chown -R nobody: "$WORK"
chmod 755 "$WORK"
chmod 444 "$WORK/ro/keep.gra"
chmod 555 "$WORK/ro"
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "${AS_USER[@]}" "$PROGRAM_PATH") >"$WORK/program.log" 2>&1 &
PID=$!
sleep 1
answer_size 40,40

click 244 354  # swatch 4, red
click 200 2    # paints cell (0, 0)

name_field_open() {  # a press on the name field starts an entry: its label turns white on blue
  click 300 237
  await_pixels "205,233=$blue"
  expect "$1" "$(at 205 233)" "$blue"
}
enter_name() {
  type "$1"
  key Return
}
ok() { click 260 259; sleep 0.3; }

click 168 133  # Save
name_field_open "the save dialog"
enter_name nodir/a.gra
ok
name_field_open "the save dialog after a save into a missing folder"
enter_name ro/keep.gra
ok
name_field_open "the save dialog after a save into a folder that cannot be written"
enter_name ok.gra
ok
for _ in $(seq 150); do [ -f "$WORK/ok.gra" ] && break; sleep 0.2; done

expect "a save into a missing folder creates it" "$([ -e "$WORK/nodir" ] && echo yes || echo no)" no
cmp -s "$WORK/ro/keep.gra" "$WORK/keep.orig"
expect "the picture a save could not replace is unchanged" "$?" 0
expect "the unwritable folder's files" "$(ls -A "$WORK/ro" | tr '\n' ' ')" "keep.gra "
expect "the saved picture's size" "$(stat -c %s "$WORK/ok.gra" 2>/dev/null)" 1611
expect "the saved picture's header and first pixel" \
  "$(head -c 12 "$WORK/ok.gra" 2>/dev/null | od -An -tu1 | tr -s ' ')" " 52 13 10 52 48 13 10 52 48 13 10 5"

click 188 133  # Load
name_field_open "the load dialog"
enter_name ro
ok
name_field_open "the load dialog after loading a folder"
key Return
click 375 259  # Cancel
sleep 0.3
await_pixels "200,2=$red 359,1=$red 360,1=$black"
expect "the painted cell after the failed load" "$(at 200 2)" "$red"
expect "the painted preview pixel after the failed load" "$(at 359 1)" "$red"
expect "an unpainted preview pixel after the failed load" "$(at 360 1)" "$black"
close_editor "after the dialogs"
chmod 755 "$WORK/ro"

checks_done "editor input: every case as expected"
