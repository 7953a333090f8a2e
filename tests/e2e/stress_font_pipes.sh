#!/usr/bin/env bash
# Fonts that are named pipes nobody writes (an open that waits would wait for good): the
# editor's font by DOSWIN, and each of the game's stroked fonts in the folder it runs in.
# Each program refuses the pipe at once, takes it for a font that cannot be read and goes on:
# within a second of its start it has drawn its first screen, and it still answers its close
# button, ending with status 0.
source "$E2E_LIB"
start_x

# Whether anything but black is on the screen.
drawn() { [ "$(xwd -root -silent | convert xwd:- -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 1 ]; }

editor_font() {
  mkdir "$WORK/windows"
  mkfifo "$WORK/windows/oem10.fon"
  export DOSWIN=$WORK/windows
  launch tessaloom
  unset DOSWIN
}
game_font() {
  rm "$WORK/$1"
  mkfifo "$WORK/$1"
  launch glimmerdeep
}
triplex_font() { game_font rowmant.jhf; }
gothic_font() { game_font gothiceng.jhf; }

for situation in editor_font triplex_font gothic_font; do
  scratch
  "$situation"  # launch waits a second
  if drawn; then :; else expect "$situation: the screen a second after the start" black "drawn"; fi
  kill -0 "$PID" 2>/dev/null || expect "$situation: running after a second" ended running
  close_window || { WRONG=$((WRONG + 1)); kill "$PID"; continue; }
  await_exit 5
  expect "$situation: exit status after the close" "$STATUS" 0
  [ "$STATUS" = 0 ] || sed "s/^/    $situation: /" "$WORK/program.log" >&2
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  PID=
  [ -z "${KEEP:-}" ] && rm -rf "$WORK"
done

checks_done "fonts that are pipes: every program refused them at once, went on and answered its close"
