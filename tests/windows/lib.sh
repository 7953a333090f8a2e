# Shared steps of the Windows tests, over those of the end-to-end tests (tests/e2e/lib.sh):
#   unpack             the zip unpacked in a scratch folder as a player unpacks it; sets WORK
#                      and APP, the folder of the programs
#   wine_run DIR PROGRAM ARGS...   runs APP/PROGRAM.exe under Wine in DIR, waits for it and
#                      sets STATUS; its output in $WORK/program.log
#   wine_launch DIR PROGRAM ARGS...  starts it and waits until its window shows; sets PID
#   wine_double_click PROGRAM ARGS...  starts it as a double click does, through the shell in
#                      its own folder and without a console or output handles; sets PID
#                      to the starting shell's
#   wine_window NAME   the X window whose title holds NAME, or nothing
# Wine differs from Windows where the tests meet it: its servers and helper processes inherit
# the output of the wine command (so every output goes to a file, never to a pipe, which they
# would hold open), and they outlive the programs until the end of each test (wineserver -k).
# Without a window manager its windows get no keyboard focus of their own, as Windows gives
# a new window: the tests give it (xdotool windowfocus). Its windows are unmanaged (the
# prefix says so): Wine draws their frames itself, and the 640 x 480 screen of a window on a
# 640 x 480 display lies at 0,0 as the Linux build's does, its frame beyond the edges.
. "${E2E_LIB:?run by CTest}" || exit 1
export WINEPREFIX=$WINDOWS_BUILD/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/.made" ] || fail "no Wine prefix in $WINEPREFIX: run tools/windows"
ZIP=$(ls "$WINDOWS_BUILD"/glimmerdeep-*-windows.zip 2>/dev/null | head -n 1)
[ -n "$ZIP" ] || fail "no zip in $WINDOWS_BUILD: run tools/windows"

cleanup() {
  [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  [ -n "${XPID:-}" ] && kill "$XPID" 2>/dev/null
  [ -n "${WORK:-}" ] && [ -z "${KEEP:-}" ] && rm -rf "$WORK"
  return 0
}

unpack() {
  WORK=$(mktemp -d)
  unzip -q "$ZIP" -d "$WORK"
  APP=$WORK/$(basename "$ZIP" .zip)
}

wine_run() {
  local folder=$1 program=$2
  shift 2
  STATUS=0
  (cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" exec wine "$APP/$program.exe" "$@") \
    </dev/null >"$WORK/program.log" 2>&1 || STATUS=$?
}

wine_launch() {
  local folder=$1 program=$2
  shift 2
  (cd "$folder" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" exec wine "$APP/$program.exe" "$@") \
    </dev/null >"$WORK/program.log" 2>&1 &
  PID=$!
  await_window "$program"
}

wine_double_click() {
  local program=$1
  shift
  (cd "$WORK" && exec wine start /unix "$APP/$program.exe" "$@") </dev/null >"$WORK/start.log" 2>&1
  PID=
}

wine_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# Gives the window the keyboard until it keeps it for a second: as Wine starts a prefix's first
# window program, its own helper windows may take it back.
focus() { # WINDOW
  for _ in $(seq 20); do
    xdotool windowfocus --sync "$1" >/dev/null 2>&1
    sleep 1
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  done
}

# Waits until a window of the title NAME shows (up to 60 s: Wine starts slowly on a loaded
# machine), and gives it the keyboard, a second after which the program takes keys; or until
# the program has ended.
await_window() {
  local window
  for _ in $(seq 300); do
    window=$(wine_window "$1")
    if [ -n "$window" ]; then
      focus "$window"
      return 0
    fi
    [ -n "${PID:-}" ] && ! kill -0 "$PID" 2>/dev/null && return 0
    sleep 0.2
  done
}


