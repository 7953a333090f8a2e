#!/usr/bin/env bash
# Where the programs of the zip report under Wine. Started as a double click starts them
# (through the shell, in their own folder, with no console and no output), a report that ends
# the program shows in a message box, titled with the program's name, which the program
# waits for; started with their output going to a file, they write there: --help and
# --version, and the same report, with the exit status. (Wine gives a program started from a
# Unix shell that shell's output as its standard handles; it cannot be made to run a window
# program attached to a command prompt's console, so the console path is not met here.)
. "${WINDOWS_LIB:?run by CTest}" || exit 1
unpack
start_x

wine_run "$WORK" tessaloom --version
[ "$STATUS" = 0 ] || fail "tessaloom --version: status $STATUS"
tr -d '\r' <"$WORK/program.log" | grep -qx 'tessaloom [0-9.]*' || fail "tessaloom --version: $(cat "$WORK/program.log")"
wine_run "$WORK" glimmerdeep --help
[ "$STATUS" = 0 ] || fail "glimmerdeep --help: status $STATUS"
grep -q '^Usage: glimmerdeep' "$WORK/program.log" || fail "glimmerdeep --help: $(cat "$WORK/program.log")"
wine_run "$WORK" tessaloom missing.gra
[ "$STATUS" = 1 ] || fail "tessaloom missing.gra: status $STATUS"
[ "$(tr -d '\r' <"$WORK/program.log")" = "tessaloom: cannot load missing.gra: no such file" ] ||
  fail "tessaloom missing.gra: $(cat "$WORK/program.log")"

wine_double_click tessaloom missing.gra
box=
for _ in $(seq 300); do
  box=$(wine_window tessaloom)
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || { shot failed; fail "no message box after a double click on tessaloom missing.gra"; }
# The editor ends before it opens its window: the window of its name is the box, smaller
# than the editor's.
width=$(xdotool getwindowgeometry "$box" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
[ -n "$width" ] && [ "$width" -lt 640 ] || { shot failed; fail "the window after the double click is $width wide, no message box"; }
xdotool windowfocus --sync "$box" >/dev/null 2>&1
key Return
for _ in $(seq 150); do [ -z "$(wine_window tessaloom)" ] && break; sleep 0.2; done
[ -z "$(wine_window tessaloom)" ] || fail "the message box stays after Enter"
echo "reports: ok"
