#!/usr/bin/env bash
# Fonts that are named pipes nobody writes (an open that waits would wait for good): the
# editor's font by DOSWIN, and each of the game's stroked fonts in the folder it runs in.
# Each program refuses the pipe at once, takes it for a font that cannot be read and goes on:
# it draws its first screen (a program waiting on the pipe never would; the limit is generous
# for a loaded machine), and it still answers its close button, ending with status 0.
source "$E2E_LIB"
start_x

# Whether anything but black is on the screen.
drawn() { [ "$(xwd -root -silent | convert xwd:- -format '%[fx:maxima.r+maxima.g+maxima.b>0]' info:)" = 1 ]; }
# Waits up to 30 s for the first screen.
drawn_soon() {
  for _ in $(seq 150); do
    drawn && return 0
    sleep 0.2
  done
  return 1
}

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
  "$situation"
  drawn_soon || expect "$situation: the screen after the start" black "drawn"
  kill -0 "$PID" 2>/dev/null || expect "$situation: running once drawn" ended running
  close_window || { WRONG=$((WRONG + 1)); kill "$PID"; continue; }
  await_exit 20
  expect_status "$situation: exit status after the close" 0
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  PID=
  [ -z "${KEEP:-}" ] && rm -rf "$WORK"
done

checks_done "fonts that are pipes: every program refused them at once, went on and answered its close"
