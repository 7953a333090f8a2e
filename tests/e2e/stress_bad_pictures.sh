#!/usr/bin/env bash
# The game with a bad panel picture in its folder, as a user might leave one: every case
# replaces refil.gra (the refill cell, 600-639 x 160-199) and starts the game, skipping the
# title with a key. A file the game cannot read (a folder and a named pipe among them, which
# are refused as no regular file) ends it at once with its one-line report and the error
# number as status; a file it can read, however odd, is drawn as far as it goes and the game
# plays on (checked by a few pixels, then Q and N ending it with status 0). The picture's
# pixel (c, r), from 1, lands on (599 + c, 159 + r).
source "$E2E_LIB"
start_x

header() { printf '4\r\n%s\r\n%s\r\n' "$1" "$2"; }
# $1 bytes of the octal byte $2.
bytes() { head -c "$1" /dev/zero | tr '\0' "\\$2"; }

make_missing() { rm "$1"; }
make_folder() { rm "$1" && mkdir "$1"; }
# A named pipe that nobody writes: refused at once, never waited on.
make_pipe() { rm "$1" && mkfifo "$1"; }
make_letters() { header forty 40 >"$1"; }
make_too_wide() { { header 99999 40; bytes 1600 001; } >"$1"; }
make_empty() { : >"$1"; }
make_negative() { { header -40 -40; bytes 1600 017; } >"$1"; }
# The header promises the largest picture there is; 120 yellow pixels of its first row follow.
make_huge() { { header 32767 32767; bytes 120 017; } >"$1"; }
# The real picture, less its last 100 bytes: its last rows are past the end of the file.
make_truncated() { head -c -100 "$DATA_DIR/refil.gra" >"$1"; }
# Rows 1-13 of byte 0, rows 14-26 of byte 17 and rows 27-40 of byte 255: colours -1, 16 and
# 254, which the screen shows by their low four bits as white, black and yellow.
make_odd_bytes() { { header 40 40; bytes 520 000; bytes 520 021; bytes 560 377; } >"$1"; }


# case | status (blank: the game plays on) | the report on stderr | pixels "x,y=colour"
cases="
missing   | 2   | Runtime error 002 at DrawPicture.Open.   |
folder    | 21  | Runtime error 021 at DrawPicture.Open.   |
pipe      | 29  | Runtime error 029 at DrawPicture.Open.   |
letters   | 106 | Runtime error 106 at DrawPicture.Header. |
too_wide  | 106 | Runtime error 106 at DrawPicture.Header. |
empty     |     |                                          | 600,160=$grey 620,180=$grey 638,198=$grey
negative  |     |                                          | 600,160=$grey 620,180=$grey 638,198=$grey
huge      |     |                                          | 600,160=$yellow 638,160=$yellow 600,161=$lightblue 630,300=$lightblue 620,400=$lightblue
truncated |     |                                          | 606,164=$black 629,177=$yellow 610,197=$grey 630,197=$lightblue 610,198=$lightblue
odd_bytes |     |                                          | 600,160=$white 638,172=$white 600,173=$black 638,185=$black 600,186=$yellow 638,198=$yellow
"

while IFS='|' read -r name status report pixels; do
  name=$(echo $name) status=$(echo $status) report=$(echo $report)
  [ -n "$name" ] || continue
  scratch
  "make_$name" "$WORK/refil.gra"
  launch glimmerdeep
  key x  # the title ends after its first block; then the panel is drawn
  if [ -n "$status" ]; then
    await_exit 30
    expect_status "$name: exit status" "$status"
    if ! grep -qxF "$report" "$WORK/program.log"; then
      expect "$name: the report" "$(cat "$WORK/program.log")" "$report"
    fi
  else
    # The first prompt's move button lights red once the panel stands (up to a minute on a
    # loaded machine).
    for _ in $(seq 240); do snap; [ "$(at 570 10)" = 170,0,0 ] && break; sleep 0.25; done
    expect "$name: the first prompt's move button" "$(at 570 10)" 170,0,0
    for check in $pixels; do
      xy=${check%%=*}
      expect "$name: pixel $xy" "$(at "${xy%,*}" "${xy#*,}")" "${check#*=}"
    done
    key q
    key n
    await_exit 20
    expect_status "$name: the exit status after Q and N" 0
  fi
  [ -n "$PID" ] && kill "$PID" 2>/dev/null
  PID=
  rm -rf "$WORK"
done <<<"$cases"

checks_done "bad pictures: every case as expected"
