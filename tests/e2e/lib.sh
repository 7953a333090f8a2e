# Shared steps of the end-to-end tests; sourced by each script, and by tools/bench and
# tools/screenshots for the X server and the probe. BUILD_DIR and DATA_DIR name the build
# folder and its data folder.
#   start_x              a private Xvfb of 640 x 480 (SCREEN=1400x1000x24 for another) with a
#                        black root, for this test, on a display number the server picks itself
#                        so that tests started together never share one; sets DISPLAY. Stops it
#                        at the end, with the programs started and the folder $WORK
#   scratch              a fresh folder holding a copy of the data folder; sets WORK
#   launch PROGRAM ...   starts build/PROGRAM in $WORK with the disk audio driver and its state
#                        folder (the editor's recovery copies) in $WORK/state; sets PID.
#                        Waits a second, and on a loaded machine longer, until the program
#                        shows its window (up to 30 s) or has ended
#                        LAUNCH_SIGINT=default starts it with SIGINT at its default action,
#                        as from a terminal; LAUNCH_SIGINT=ignore with SIGINT ignored, as a
#                        shell's background job may be started
#   launch_at DIR PATH ...  the same for the program at PATH (an installed one) started in DIR
#   shot NAME            saves the screen to $WORK/NAME.png
#   pixel X Y            prints the colour of the screen pixel as "r,g,b"
#   wait_for X Y RGB     waits up to 30 s for the pixel to show that colour; false if it never does
#   expect_pixel X Y COLOUR WHAT
#                        ends the test, with a screenshot, unless the pixel shows the colour
#                        named (black, blue, ... white: the palette's names below), waiting
#                        for it as wait_for does: a loaded machine may draw late
#   click X Y, key NAME..., type TEXT
#   await_exit SECONDS   waits for the program; sets STATUS to its exit status, or "timeout"
#   fail MESSAGE         ends the test with a message, and the last lines the program started
#                        last wrote to its stderr (an X error, a sanitizer's report ...)
#   as_ordinary_user PROGRAM
#                        for a test of permissions, which do not hold for root: as root, sets
#                        AS_USER to the command that runs the rest of a command line as the
#                        user nobody, and copies build/PROGRAM with the data folder beside it
#                        (its bundled files) into a folder of their own that nobody may enter,
#                        wherever the build lies (below a private home folder, say); as
#                        another user, AS_USER is empty and the build's own is run. Sets
#                        PROGRAM_PATH to the program to start
set -u
fail() {
  echo "FAIL: $*" >&2
  if [ -s "${WORK:-}/program.log" ]; then
    echo "The last lines of the program's output ($WORK/program.log):" >&2
    tail -n 20 "$WORK/program.log" | sed 's/^/  | /' >&2
  fi
  exit 1
}

# The 16 palette colours as the screen shows them, "r,g,b", by name; each is also a variable
# of its name ($white, ...).
declare -A COLOUR=(
  [black]=0,0,0 [blue]=0,0,170 [green]=0,170,0 [cyan]=0,170,170
  [red]=170,0,0 [magenta]=170,0,170 [brown]=170,85,0 [lightgrey]=170,170,170
  [grey]=85,85,85 [lightblue]=85,85,255 [lightgreen]=85,255,85 [lightcyan]=85,255,255
  [lightred]=255,85,85 [lightmagenta]=255,85,255 [yellow]=255,255,85 [white]=255,255,255
)
for name in "${!COLOUR[@]}"; do printf -v "$name" %s "${COLOUR[$name]}"; done
unset name

start_x() {
  local number _
  number=$(mktemp)
  # -noreset: as a desktop's server, it stays as it is when its last program ends. Otherwise it
  # would start over then, and a program started next, while it does, could find no display.
  # -br: the first lit pixel on the screen is a program's first frame.
  Xvfb -displayfd 3 -screen 0 "${SCREEN:-640x480x24}" -br -nolisten tcp -noreset 3>"$number" \
    >/dev/null 2>&1 &
  XPID=$!
  trap 'cleanup' EXIT
  for _ in $(seq 200); do [ -s "$number" ] && break; sleep 0.05; done
  [ -s "$number" ] || fail "no X server started"
  export DISPLAY=":$(head -n 1 "$number")"
  rm -f "$number"
  # The number comes as the server starts listening; on a loaded machine it may take a while
  # longer to answer, and a program started before would find no display.
  for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "the X server on $DISPLAY does not answer"
}

cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null
  [ -n "${PROBE:-}" ] && kill "$PROBE" 2>/dev/null
  [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null
  [ -n "${WORK:-}" ] && [ -z "${KEEP:-}" ] && rm -rf "$WORK"
  [ -n "${USER_COPY:-}" ] && rm -rf "$USER_COPY"
  return 0
}

as_ordinary_user() {
  if [ "$(id -u)" -ne 0 ]; then
    AS_USER=()
    PROGRAM_PATH=$BUILD_DIR/$1
    return 0
  fi
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  [ -n "${USER_COPY:-}" ] || USER_COPY=$(mktemp -d)
  chmod 755 "$USER_COPY"
  cp "$BUILD_DIR/$1" "$USER_COPY/"
  [ -d "$USER_COPY/data" ] || cp -r "$DATA_DIR" "$USER_COPY/data"
  chmod -R a+rX "$USER_COPY"
  PROGRAM_PATH=$USER_COPY/$1
  "${AS_USER[@]}" test -x "$PROGRAM_PATH" || fail "the user nobody cannot run $PROGRAM_PATH"
}

scratch() {
  WORK=$(mktemp -d)
  cp -r "$DATA_DIR"/. "$WORK"/
}

# A second for the program to start, then until its window shows, or it has ended.
settle() {
  sleep 1
  for _ in $(seq 150); do
    kill -0 "$PID" 2>/dev/null || return 0
    xdotool search --onlyvisible --pid "$PID" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
}

launch() {
  local program=$1
  shift
  (cd "$WORK" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" XDG_STATE_HOME="$WORK/state" exec ${LAUNCH_SIGINT:+env --$LAUNCH_SIGINT-signal=INT} "$BUILD_DIR/$program" "$@") \
    >"$WORK/program.log" 2>&1 &
  PID=$!
  settle
}

launch_at() {
  local folder=$1 program=$2
  shift 2
  (cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" XDG_STATE_HOME="$WORK/state" exec ${LAUNCH_SIGINT:+env --$LAUNCH_SIGINT-signal=INT} "$program" "$@") \
    >"$WORK/program.log" 2>&1 &
  PID=$!
  settle
}

shot() { xwd -root -silent | convert xwd:- "$WORK/$1.png"; }

pixel() {
  xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

wait_for() {
  for _ in $(seq 300); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

expect_pixel() {
  local want=${COLOUR[$3]:-} got
  [ -n "$want" ] || fail "no colour is named $3"
  wait_for "$1" "$2" "$want" && return 0
  got=$(pixel "$1" "$2")
  [ "$got" = "$want" ] || { shot failed; fail "$4: pixel $1,$2 is $got, not $3 ($want)"; }
}

click() { xdotool mousemove "$1" "$2"; sleep 0.05; xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.1; }
key() { xdotool key "$@"; sleep 0.1; }
type() { xdotool type --delay 60 "$1"; sleep 0.1; }

# For the load and fault tests:
#   close_window         asks the program's window to close, as a window manager's close
#                        button does (x_probe of the bench folder)
#   snap; at X Y         one screenshot, then the colour "r,g,b" of its pixels
#   await_pixels "X,Y=R,G,B ..."  snaps until every pixel named shows its colour, up to 30 s;
#                        false if they never do. The last snap stays for `at`
#   expect WHAT GOT WANTED   tells and counts a wrong result without ending the test
#   expect_status WHAT WANTED  the same for $STATUS, showing the program's last lines when wrong
#   checks_done MESSAGE  ends the test: a failure when any result was wrong, else MESSAGE
await_exit() {
  local limit=$1 i
  STATUS=timeout
  for i in $(seq $((limit * 20))); do
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"
      STATUS=$?
      PID=
      return 0
    fi
    sleep 0.05
  done
  return 1
}

close_window() {
  [ -x "$BUILD_DIR/x_probe" ] || fail "x_probe is not built"
  "$BUILD_DIR/x_probe" close "$PID"
}

WRONG=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "$1: $2, not $3" >&2
    WRONG=$((WRONG + 1))
  fi
}
expect_status() {
  expect "$1" "$STATUS" "$2"
  if [ "$STATUS" != "$2" ] && [ -s "$WORK/program.log" ]; then
    tail -n 20 "$WORK/program.log" | sed "s/^/  $1 | /" >&2
  fi
}
checks_done() {
  [ "$WRONG" -eq 0 ] || fail "$WRONG wrong results"
  echo "$1"
}

# For the programs started through the probe (the bench and the screenshots):
#   fresh_run            a fresh copy of the data folder as $WORK/run
#   probe_launch "MODE [ARG...]" "PROGRAM [ARG...]" [NAME=VALUE...]
#                        starts build/PROGRAM with its arguments in $WORK/run through
#                        `x_probe MODE [ARG...]` with those environment settings, its report
#                        into $WORK/probe.out; sets PROBE
#   await_probe KEY LOOKS BETWEEN
#                        waits, for up to LOOKS looks 50 ms apart and running the command
#                        BETWEEN between them, for the probe's line "KEY VALUE"; the value into
#                        PROBED, the program's pid into PID. Ends the run when none comes
#   probe_start "PROGRAM [ARG...]" [NAME=VALUE...]
#                        fresh_run, then the program through `x_probe first-frame`, waiting up
#                        to 10 s for its first frame; its time in ms into PROBED
#   probe_stop           closes the program's window and waits for the probe to end
fresh_run() { rm -rf "$WORK/run" && mkdir "$WORK/run" && cp -r "$DATA_DIR"/. "$WORK/run"/; }

probe_launch() {
  local mode=$1 program
  read -ra program <<<"$2"
  shift 2
  # $mode unquoted: its words are the probe's arguments.
  (cd "$WORK/run" && exec env XDG_STATE_HOME="$WORK/state" "$@" "$BUILD_DIR/x_probe" $mode -- \
    "$BUILD_DIR/${program[0]}" "${program[@]:1}") >"$WORK/probe.out" 2>&1 &
  PROBE=$!
}

await_probe() {
  local key=$1 looks=$2 between=$3 _
  PID=
  PROBED=
  for _ in $(seq "$looks"); do
    # The pid is read after the key, whose line comes with it or after it; the report may
    # not be there yet at all.
    PROBED=$(sed -n "s/^$key //p" "$WORK/probe.out" 2>/dev/null || true)
    PID=$(sed -n 's/^pid //p' "$WORK/probe.out" 2>/dev/null || true)
    [ -n "$PROBED" ] && break
    $between
    sleep 0.05
  done
  [ -n "$PID" ] && [ -n "$PROBED" ] || { echo "no $key from the probe" >&2; cat "$WORK/probe.out" >&2; exit 1; }
}

probe_start() {
  fresh_run
  probe_launch first-frame "$@"
  await_probe first-frame 200 :
}

probe_stop() {
  close_window >/dev/null
  wait "$PROBE" || true
  PROBE=
  PID=
}

snap() { xwd -root -silent >"$WORK/snap.xwd"; }
await_pixels() {
  local _ p xy matched
  for _ in $(seq 120); do
    snap
    matched=yes
    for p in $1; do
      xy=${p%%=*}
      [ "$(at "${xy%,*}" "${xy#*,}")" = "${p#*=}" ] || { matched=no; break; }
    done
    [ "$matched" = yes ] && return 0
    sleep 0.25
  done
  return 1
}
at() {
  convert "$WORK/snap.xwd" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
