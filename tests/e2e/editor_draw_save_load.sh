#!/usr/bin/env bash
# A user draws the 2 x 2 picture of colours 0, 9 / 12, 15 in the editor, saves it through the
# Save dialog, checks the file's bytes, clears the picture and loads it back through the Load
# dialog, then closes the editor with its close box.
. "$E2E_LIB"
start_x
scratch
launch tessaloom

# The prompt on the console; the answer is echoed after it from x 440.
type "2,2"
key Return
sleep 0.5
expect_pixel 400 97 blue "the title bar"
expect_pixel 198 0 white "the grid's frame"
expect_pixel 209 3 white "the preview's frame"

# The window origin is (158, 103): swatch i spans x 159 + 20 i to 179 + 20 i at y 344-364;
# grid cell (c, r) is 199 + 4 c, 1 + 4 r to 201 + 4 c, 3 + 4 r.
click 348 354   # colour 9
click 204 2     # cell (1, 0)
click 408 354   # colour 12
click 200 6     # cell (0, 1)
click 468 354   # colour 15
click 204 6     # cell (1, 1)
expect_pixel 204 2 lightblue "cell (1, 0)"
expect_pixel 208 1 lightblue "preview pixel (1, 0)"
expect_pixel 207 2 lightred "preview pixel (0, 1)"
expect_pixel 208 2 white "preview pixel (1, 1)"

# Save: the button, the name field, the name, OK.
click 168 133
sleep 0.3
expect_pixel 400 222 blue "the Save dialog's title bar"
click 258 238
type "pic.gra"
key Return
click 258 259
for _ in $(seq 150); do [ -f "$WORK/pic.gra" ] && break; sleep 0.2; done
[ -f "$WORK/pic.gra" ] || { shot failed; fail "no pic.gra was written"; }
got=$(od -An -tx1 -v "$WORK/pic.gra" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
want="34 0d 0a 32 0d 0a 32 0d 0a 01 0d 0a 0d 10"
[ "$got" = "$want" ] || fail "pic.gra holds $got, not $want"

# Clear, then Load the file back.
click 168 113
expect_pixel 208 1 black "preview pixel (1, 0) after Clear"
click 188 133
sleep 0.3
expect_pixel 400 222 blue "the Load dialog's title bar"
click 258 238
type "pic.gra"
key Return
click 258 259
sleep 0.5
expect_pixel 207 1 black "loaded preview pixel (0, 0)"
expect_pixel 208 1 lightblue "loaded preview pixel (1, 0)"
expect_pixel 207 2 lightred "loaded preview pixel (0, 1)"
expect_pixel 208 2 white "loaded preview pixel (1, 1)"
expect_pixel 204 2 lightblue "loaded cell (1, 0)"
expect_pixel 200 6 lightred "loaded cell (0, 1)"

# The close box ends the editor.
click 161 97
await_exit 30 || fail "the editor did not end after its close box"
status=$STATUS
[ "$status" = 0 ] || fail "the editor ended with status $status"
echo "PASS"
