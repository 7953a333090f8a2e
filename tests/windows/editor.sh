#!/usr/bin/env bash
# The editor from the zip under Wine: a user draws the 2 x 2 picture of colours 0, 9 / 12, 15,
# saves it through the Save dialog into the very bytes the Linux editor writes (bytes 13 and
# 10 among them, which a file opened in text mode would change), clears the picture and loads
# it back. A save under a device's reserved name (AUX.GRA opens a device on Windows) and over
# a folder fails with its reason in the window's title, the old file as it was and nothing
# left beside it; the close box ends the editor with status 0. (A read-only file is not met
# here: Wine, run as root, writes it as root may.)
. "${WINDOWS_LIB:?run by CTest}" || exit 1
unpack
start_x
mkdir "$WORK/pictures"
wine_launch "$WORK/pictures" tessaloom
title() { xdotool getwindowname "$(wine_window tessaloom)" 2>/dev/null; }
# In an open dialog: the name field, the name, OK; then until the title changes (a loaded
# machine runs Wine slowly).
in_dialog() { # NAME
  local before
  before=$(title)
  click 258 238
  type "$1"
  key Return
  click 258 259
  for _ in $(seq 100); do [ "$(title)" != "$before" ] && return 0; sleep 0.1; done
}
# The Save dialog opened by its button, and a name saved in it.
save_as() { # NAME
  click 168 133
  expect_pixel 400 222 blue "the Save dialog's title bar"
  in_dialog "$1"
}

type "2,2"
key Return
expect_pixel 400 97 blue "the title bar"
click 348 354   # colour 9
click 204 2     # cell (1, 0)
click 408 354   # colour 12
click 200 6     # cell (0, 1)
click 468 354   # colour 15
click 204 6     # cell (1, 1)
expect_pixel 208 2 white "preview pixel (1, 1)"

save_as pic.gra
for _ in $(seq 150); do [ -f "$WORK/pictures/pic.gra" ] && break; sleep 0.2; done
got=$(od -An -tx1 -v "$WORK/pictures/pic.gra" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
want="34 0d 0a 32 0d 0a 32 0d 0a 01 0d 0a 0d 10"
[ "$got" = "$want" ] || fail "pic.gra holds $got, not the Linux editor's $want"
[ "$(title)" = "tessaloom - pic.gra" ] || fail "the title after the save: $(title)"

# In one Save dialog, which stays open after each failure: a reserved name, a folder's name,
# then a new name, which closes it.
click 204 2  # a change
save_as aux.gra
[ "$(title)" = "*tessaloom - pic.gra: cannot save aux.gra: is a device" ] ||
  fail "a save under a reserved name: the title is $(title)"
mkdir "$WORK/pictures/sub.gra"
in_dialog sub.gra
[ "$(title)" = "*tessaloom - pic.gra: cannot save sub.gra: is a folder" ] ||
  fail "a save over a folder: the title is $(title)"
got=$(od -An -tx1 -v "$WORK/pictures/pic.gra" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$got" = "$want" ] || fail "the refused saves changed pic.gra: $got"
[ "$(ls -A "$WORK/pictures" | tr '\n' ' ')" = "pic.gra sub.gra " ] ||
  fail "a refused save left files: $(ls -A "$WORK/pictures")"
in_dialog new.gra
[ "$(title)" = "tessaloom - new.gra" ] || fail "the save under a new name: the title is $(title)"

click 168 113  # Clear
expect_pixel 208 1 black "preview pixel (1, 0) after Clear"
click 188 133  # Load
sleep 0.3
click 258 238
type "pic.gra"
key Return
click 258 259
expect_pixel 207 1 black "loaded preview pixel (0, 0)"
expect_pixel 208 1 lightblue "loaded preview pixel (1, 0)"
expect_pixel 207 2 lightred "loaded preview pixel (0, 1)"
expect_pixel 208 2 white "loaded preview pixel (1, 1)"

# A change not saved is kept as the editor ends: a recovery copy in the user's application-data
# folder, where it came from beside it.
recovery="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/tessaloom"
rm -rf "$recovery"
click 200 2  # a change: cell (0, 0) in white
click 161 97  # the close box
await_exit 60 || fail "the editor did not end after its close box"
[ "$STATUS" = 0 ] || fail "the editor ended with status $STATUS"
copy=$(ls "$recovery"/pic-*.gra 2>/dev/null | head -n 1)
[ -n "$copy" ] || fail "no recovery copy in $recovery: $(cat "$WORK/program.log")"
got=$(od -An -tx1 -v "$copy" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$got" = "34 0d 0a 32 0d 0a 32 0d 0a 10 0d 0a 0d 10" ] || fail "the recovery copy holds $got"
grep -q 'pic.gra$' "$copy.from" || fail "the copy's origin: $(cat "$copy.from")"
grep -q 'the unsaved picture is kept in' "$WORK/program.log" || fail "no line names the copy"
echo "editor: ok"
