#!/usr/bin/env bash
# The largest picture there is as the game's refill cell: refil.gra of 32767 x 32767 pixels, a
# sparse file of about 1 GB whose first two rows are yellow and blue and whose other bytes are
# 0. The game reads it only up to the last pixel the screen can show, so it reaches its panel
# as it does with its own 40 x 40 picture (both times are printed), and its panel looks exactly
# as with the picture cut to what the screen shows of it: columns 1-40 of rows 1-320, which
# land on 600-639 x 160-479.
source "$E2E_LIB"
start_x

header() { printf '4\r\n%s\r\n%s\r\n' "$1" "$2"; }
bytes() { head -c "$1" /dev/zero | tr '\0' "\\$2"; }  # $1 bytes of the octal byte $2
huge() {
  { header 32767 32767; bytes 32767 017; bytes 32767 002; } >"$1"
  truncate -s $((17 + 32767 * 32767)) "$1"
}
cut() { { header 40 320; bytes 40 017; bytes 40 002; bytes $((40 * 318)) 000; } >"$1"; }
own() { :; }

# Starts the game with the picture made by $1, cuts the title short and waits for the lit move
# button; prints the milliseconds from the start to then and keeps the panel as $2.png.
panel_after() {
  local started
  scratch
  "$1" "$WORK/refil.gra"
  started=$(date +%s%N)
  (cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$BUILD_DIR/glimmerdeep") >"$WORK/program.log" 2>&1 &
  PID=$!
  for _ in $(seq 600); do
    [ "$(pixel 570 10)" = "$red" ] && break
    xdotool key x
    sleep 0.05
  done
  [ "$(pixel 570 10)" = "$red" ] || fail "$1: no panel within 30 s ($(cat "$WORK/program.log"))"
  echo "$1: the panel after $((($(date +%s%N) - started) / 1000000)) ms"
  sleep 0.3
  # The panel, without the room numbers of this game's cave.
  xwd -root -silent | convert xwd:- -crop 81x420+559+0 +repage -fill black \
    -draw "rectangle 51,210 79,264" "$PANELS/$2.png"
  kill "$PID"
  wait "$PID" 2>/dev/null
  PID=
  rm -rf "$WORK"
}

PANELS=$(mktemp -d)
trap 'cleanup; rm -rf "$PANELS"' EXIT
panel_after own own
panel_after huge huge
panel_after cut cut
differ=$(compare -metric AE "$PANELS/huge.png" "$PANELS/cut.png" null: 2>&1)
expect "pixels of the panel that differ between the huge picture and its cut" "$differ" 0
# Its first rows show: yellow, then blue, then the white of the bytes 0.
for check in 0:$yellow 1:$blue 2:$white 100:$white; do
  row=${check%%:*}
  got=$(convert "$PANELS/huge.png" -crop "1x1+41+$((160 + row))" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p')
  expect "the huge picture's row $((row + 1)), column 1" "$got" "${check#*:}"
done
checks_done "the 1 GB picture: read as far as it shows, its panel that of its cut"
