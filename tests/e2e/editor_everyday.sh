#!/usr/bin/env bash
# The editor as a user meets it in a folder of their own: its texts drawn, a save that names
# the file in the window's title and marks a change after it, a folder made read-only where a
# new file is refused with its reason in the dialog and the picture saved before is saved in
# place; a named pipe refused at once; a picture named on the command line shown at once, and
# a name that cannot be loaded ending with one line and status 1 before any window opens.
source "$E2E_LIB"
start_x

WORK=$(mktemp -d)  # a fresh folder: no fonts, no pictures
# Permissions do not hold for root: the editor runs as an ordinary user.
as_ordinary_user tessaloom
[ "$(id -u)" -ne 0 ] || chown nobody: "$WORK"
# The editor never sounds a tone and opens no audio device: SDL's disk driver would make this
# file as the device opens.
SOUND=$(mktemp -d)
chmod 777 "$SOUND"
start_editor() {
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SOUND/audio.raw" \
    exec "${AS_USER[@]}" "$PROGRAM_PATH" "$@") >>"$WORK/program.log" 2>&1 &
  PID=$!
  sleep 1
}
title() {
  local window
  for window in $(xdotool search --pid "$PID" 2>/dev/null); do
    xdotool getwindowname "$window" 2>/dev/null && return
  done
}
# The white pixels of a screen area WxH+X+Y of the last snap.
ink() { convert "$WORK/snap.xwd" -crop "$1" +repage -fill black +opaque white -fill white \
  -opaque white -format '%[fx:round(mean*w*h)]' info:; }
save_as() {  # the Save button, the name field, the name, OK
  click 168 133
  sleep 0.3
  click 258 238
  type "$1"
  key Return
  click 258 259
  sleep 0.5
}

start_editor
snap
expect "the size prompt is drawn in a fresh folder" "$([ "$(ink 300x16+152+144)" -gt 0 ] && echo yes)" yes
type "3,2"
key Return
sleep 0.5
snap
expect "the window's title text" "$([ "$(ink 72x10+258+92)" -gt 0 ] && echo yes)" yes
expect "the title at start" "$(title)" tessaloom

click 244 354  # swatch 4, red
click 200 2    # cell (0, 0)
expect "the title of a changed picture" "$(title)" "*tessaloom"
save_as pic.gra
expect "the title after a save" "$(title)" "tessaloom - pic.gra"
expect "the picture saved" "$(od -An -tu1 "$WORK/pic.gra" | tr -s ' \n' ' ')" \
  " 52 13 10 51 13 10 50 13 10 5 1 1 1 1 1 "
click 204 2  # cell (1, 0)
expect "the title after a change" "$(title)" "*tessaloom - pic.gra"

# The folder made read-only: a new file is refused, with its reason in the dialog's title bar.
chmod 555 "$WORK"
click 168 133
sleep 0.3
snap
plain=$(ink 218x10+215+218)
click 258 238
type "new.gra"
key Return
click 258 259
sleep 0.5
snap
reason=$(ink 218x10+215+218)
expect "the dialog's title bar shows the reason in place of Save File" \
  "$([ "$reason" -gt "$plain" ] && echo yes)" yes
expect "the window's title tells the reason" "$(title)" "*tessaloom - pic.gra: cannot save new.gra: no permission"
expect "the reason on stderr" "$(grep -c 'cannot save new.gra: no permission' "$WORK/program.log")" 1
# The picture saved before may still be written: it is saved in place.
click 258 238
type "pic.gra"
key Return
click 258 259
sleep 0.5
expect "the title after the save in place" "$(title)" "tessaloom - pic.gra"
expect "the picture saved in place" "$(od -An -tu1 "$WORK/pic.gra" | tr -s ' \n' ' ')" \
  " 52 13 10 51 13 10 50 13 10 5 5 1 1 1 1 "
expect "nothing beside it" "$(ls -A "$WORK" | grep -v -e program.log -e snap.xwd | tr '\n' ' ')" "pic.gra "
chmod 755 "$WORK"

# A named pipe loaded: refused at once, and the editor still answers.
mkfifo "$WORK/pipe.gra"
click 188 133  # Load
sleep 0.3
click 258 238
type "pipe.gra"
key Return
click 258 259
sleep 1
expect "a pipe is refused within a second" "$(title)" "tessaloom - pic.gra: cannot load pipe.gra: not a regular file"
click 375 259  # Cancel
click 161 97   # the close box
await_exit 10
expect_status "the close box ends the editor after the pipe" 0

# A picture named on the command line: shown at once, without the size prompt.
start_editor pic.gra
snap
expect "the named picture's cell (0, 0)" "$(at 200 2)" "$red"
expect "the named picture's cell (1, 0)" "$(at 204 2)" "$red"
expect "the named picture's preview pixel (0, 0)" "$(at 211 1)" "$red"
expect "the named picture's frame" "$(at 210 0)" "$white"
expect "the title of a named picture" "$(title)" "tessaloom - pic.gra"
click 161 97
await_exit 10
expect_status "the close box ends the editor started with a picture" 0

# Names that cannot be loaded: one line and status 1, before any window opens.
for name in missing.gra pipe.gra; do
  out=$(cd "$WORK" && timeout 5 "${AS_USER[@]}" "$PROGRAM_PATH" "$name" 2>&1)
  status=$?
  expect "tessaloom $name: the status" "$status" 1
  expect "tessaloom $name: one line" "$(printf '%s\n' "$out" | wc -l)" 1
done

expect "no audio device opened" "$(ls -A "$SOUND")" ""
rm -rf "$SOUND"

checks_done "editor in everyday use: every case as expected"
