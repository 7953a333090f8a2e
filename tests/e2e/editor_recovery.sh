#!/usr/bin/env bash
# Nothing lost on close: the editor with a changed picture ends as before, at once and with the
# same status, by its close box (0), the window's close as a window manager's Alt+F4 sends it
# (0), SIGINT (130) or SIGTERM (143), also while a dialog is open or a Load is under way; each
# time it first keeps the picture (before the Load, amid one) as a recovery copy in the state
# folder, says so in one line, and `tessaloom --recover` opens the newest in the folder it came
# from, under its name, marked changed, so that Save puts it back. With no copy, --recover says
# so and ends with 1.
source "$E2E_LIB"
start_x

title() {
  local window
  for window in $(xdotool search --pid "$PID" 2>/dev/null); do
    xdotool getwindowname "$window" 2>/dev/null && return
  done
}
await_title() {
  for _ in $(seq 100); do [ "$(title)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
copies() { find "$WORK/state/tessaloom" -name '*.gra' 2>/dev/null | sort; }

# A 4 x 4 picture of colour 1 in the folder pics/, and a large one whose Load takes a while.
make_pictures() {
  mkdir -p "$WORK/pics"
  printf '4\r\n4\r\n4\r\n' >"$WORK/pics/pic.gra"
  head -c 16 /dev/zero | tr '\0' '\2' >>"$WORK/pics/pic.gra"
  cp "$WORK/pics/pic.gra" "$WORK/pic.orig"
  # 32767 x 32767, a sparse gigabyte: its shown rows are read at its own width, 15 MB.
  printf '4\r\n32767\r\n32767\r\n' >"$WORK/pics/big.gra"
  truncate -s $((17 + 32767 * 32767)) "$WORK/pics/big.gra"
}
# The editor on pics/pic.gra with cell (1, 1) painted in colour 12 (light red).
start_changed() {
  launch tessaloom "$WORK/pics/pic.gra"
  await_title "tessaloom - pic.gra" || fail "$1: the editor did not show pic.gra"
  click 408 354 # colour 12
  click 204 6   # cell (1, 1)
  await_title "*tessaloom - pic.gra" || fail "$1: the picture did not change"
}
# The picture the copy must hold: colour 1 everywhere but cell (1, 1).
changed_bytes() { printf '4\r\n4\r\n4\r\n\2\2\2\2\2\r\2\2\2\2\2\2\2\2\2\2'; }

in_dialog() { key ctrl+s; sleep 0.3; click 258 238; type "new"; }
# OK pressed in the Load dialog; once the editor has big.gra open, it is stopped and sent the
# signal, which it heeds when it goes on reading.
amid_load() {
  key ctrl+o
  sleep 0.3
  click 258 238
  type "big.gra"
  key Return
  xdotool mousemove 258 259
  sleep 0.05
  xdotool mousedown 1
  for _ in $(seq 1000); do
    ls -l "/proc/$PID/fd" 2>/dev/null | grep -q "/pics/big.gra$" && break
  done
  kill -STOP "$PID"
  kill -TERM "$PID"
  kill -CONT "$PID"
  xdotool mouseup 1
}

# ending | before it | signal (or close box, window; - when what goes before sends it) | status
cases="
close box     | :         | box    | 0
window close  | :         | window | 0
SIGINT        | :         | INT    | 130
SIGTERM       | :         | TERM   | 143
SIGTERM       | in_dialog | TERM   | 143
window close  | in_dialog | window | 0
SIGTERM       | amid_load | -      | 143
"
while IFS='|' read -r what before ending status; do
  what=$(echo $what) before=$(echo $before) ending=$(echo $ending) status=$(echo $status)
  [ -n "$what" ] || continue
  [ "$before" = : ] || what="$what, $before"
  scratch
  make_pictures
  LAUNCH_SIGINT=default start_changed "$what"
  $before
  case $ending in
    box) click 161 97 ;;
    window) close_window >/dev/null ;;
    -) ;;
    *) kill -"$ending" "$PID" ;;
  esac
  await_exit 20
  expect_status "$what: the status" "$status"
  copy=$(copies)
  expect "$what: one copy" "$(echo "$copy" | grep -c .)" 1
  [[ "$(basename "$copy")" =~ ^pic-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.gra$ ]] ||
    expect "$what: the copy's name" "$(basename "$copy")" "pic-YYYY-MM-DD-HHMMSS.gra"
  expect "$what: the line naming it" "$(grep -c "^tessaloom: the unsaved picture is kept in $copy (tessaloom --recover opens it)$" "$WORK/program.log")" 1
  cmp -s "$copy" <(changed_bytes) || expect "$what: the copy holds" "$(od -An -c "$copy" | tr -s ' \n' ' ')" "the picture as changed"
  expect "$what: where it came from" "$(cat "$copy.from" 2>/dev/null)" "$WORK/pics/pic.gra"
  cmp -s "$WORK/pics/pic.gra" "$WORK/pic.orig" || expect "$what: pic.gra itself" changed "as it was"
  rm -rf "$WORK"
done <<<"$cases"

# ---- tessaloom --recover ----
scratch
make_pictures
start_changed "recover"
click 161 97
await_exit 20
copy=$(copies)
# Started elsewhere: it runs in pics/, as pic.gra, changed.
mkdir "$WORK/elsewhere"
launch_at "$WORK/elsewhere" "$BUILD_DIR/tessaloom" --recover
await_title "*tessaloom - pic.gra" || fail "--recover: the title is $(title)"
expect "--recover: its folder" "$(readlink "/proc/$PID/cwd")" "$WORK/pics"
grep -q "^tessaloom: opened $copy as pic.gra in $WORK/pics$" "$WORK/program.log" ||
  expect "--recover: the line" "$(cat "$WORK/program.log")" "opened $copy as pic.gra in $WORK/pics"
expect_pixel 204 6 lightred "--recover: cell (1, 1)"
# Save puts it back; its copy goes.
key ctrl+s
sleep 0.3
click 258 238
type "pic.gra"
key Return
click 258 259
await_title "tessaloom - pic.gra" || fail "--recover: the title after Save is $(title)"
cmp -s "$WORK/pics/pic.gra" <(changed_bytes) || expect "--recover: pic.gra after Save" other "the picture as changed"
expect "--recover: the copies after Save" "$(copies)" ""
click 161 97
await_exit 20
expect_status "--recover: the close box" 0
launch_at "$WORK/elsewhere" "$BUILD_DIR/tessaloom" --recover
await_exit 20
expect_status "--recover without a copy" 1
expect "--recover without a copy: the line" "$(cat "$WORK/program.log")" "tessaloom: no recovery copy in $WORK/state/tessaloom"
checks_done "PASS"
