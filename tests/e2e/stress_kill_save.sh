#!/usr/bin/env bash
# Saves killed (SIGKILL) at moments spread over their whole length, in the editor and in
# gra2png, of a 4096 x 4096 picture (16 MB): after every kill the target is one whole version
# and at most one hidden new file is beside it (where the file system has unnamed files, none
# but for the microseconds between its name and the rename; elsewhere the one the kill left),
# and after the next save nothing is left but the target.
source "$E2E_LIB"
start_x
scratch

# Two pictures of 4096 x 4096 pixels of every colour, different from each other, whose PNGs
# are 8 MB, and one of colour 0 only.
colours=$(for _ in $(seq 16); do printf '\\%03o' $(seq 1 16); done)  # every byte to 1-16
picture() {
  printf '4\r\n4096\r\n4096\r\n' >"$2"
  head -c $((4096 * 4096)) "/dev/$1" | tr '\000-\377' "$colours" >>"$2"
}
picture urandom "$WORK/a.gra"
picture urandom "$WORK/b.gra"
picture zero "$WORK/z.gra"
[ "$(stat -c %s "$WORK/a.gra")" -gt $((4096 * 4096)) ] || fail "no picture a.gra was made"

hidden() { find "$WORK" -maxdepth 1 -name ".$1.??????.tmp" | wc -l; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# A moment from 0 to $1 ms, in seconds.
moment() {
  local ms=$((RANDOM % ($1 + 1)))
  printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}
# Waits until process $1 has the new file of its save of $2 open, unnamed ("#INODE
# (deleted)") or hidden: the save is under way.
saving() {
  for _ in $(seq 2000); do
    ls -l "/proc/$1/fd" 2>/dev/null | grep -Fq -e " $WORK/#" -e " $WORK/.$2." && return 0
    kill -0 "$1" 2>/dev/null || return 0
  done
}

# ---- gra2png ----
"$BUILD_DIR/gra2png" "$WORK/a.gra" "$WORK/a.png" || fail "gra2png a.gra"
"$BUILD_DIR/gra2png" "$WORK/b.gra" "$WORK/b.png" || fail "gra2png b.gra"
start=$(now_ms)
"$BUILD_DIR/gra2png" "$WORK/a.gra" "$WORK/out.png" || fail "gra2png out.png"
length=$(($(now_ms) - start))
left=0
for kill in $(seq 6); do
  from=$([ $((kill % 2)) -eq 0 ] && echo a || echo b)
  "$BUILD_DIR/gra2png" "$WORK/$from.gra" "$WORK/out.png" &
  # The PNG is made before it is saved: half the kills come while the save is under way.
  if [ $((kill % 2)) -eq 0 ]; then sleep "$(moment "$length")"; else saving $! out.png && sleep "$(moment 30)"; fi
  kill -KILL $! 2>/dev/null
  wait $! 2>/dev/null
  cmp -s "$WORK/out.png" "$WORK/a.png" || cmp -s "$WORK/out.png" "$WORK/b.png" ||
    expect "gra2png, kill $kill: out.png is one whole version" "torn" "whole"
  n=$(hidden out.png)
  [ "$n" -le 1 ] || expect "gra2png, kill $kill: hidden files beside out.png" "$n" "at most 1"
  left=$((left + n))
done
echo "gra2png: a save lasts $length ms; 6 kills left $left hidden files"
"$BUILD_DIR/gra2png" "$WORK/a.gra" "$WORK/out.png" || fail "gra2png after the kills"
expect "gra2png: hidden files after the next save" "$(hidden out.png)" 0

# ---- the editor ----
# The editor's own save of a.gra, whole: every later save of it gives the same bytes.
save_as_out() {  # Ctrl+S once the picture shows, the name, then OK pressed and held
  key ctrl+s
  expect_pixel 400 222 blue "the Save dialog's title bar"
  click 258 238
  type "out.gra"
  key Return
  xdotool mousemove 258 259
  sleep 0.05
  xdotool mousedown 1
}
launch tessaloom a.gra
save_as_out
for _ in $(seq 150); do [ -s "$WORK/out.gra" ] && [ "$(hidden out.gra)" -eq 0 ] && break; sleep 0.2; done
xdotool mouseup 1
sleep 0.5
kill -TERM "$PID"
await_exit 10
cp "$WORK/out.gra" "$WORK/reference.gra"
[ "$(stat -c %s "$WORK/reference.gra")" -gt $((4096 * 4096)) ] || fail "the editor saved no out.gra"
left=0
for kill in $(seq 4); do
  launch tessaloom a.gra
  save_as_out
  if [ $((kill % 2)) -eq 0 ]; then sleep "$(moment 400)"; else saving "$PID" out.gra && sleep "$(moment 30)"; fi
  kill -KILL "$PID" 2>/dev/null
  await_exit 10 2>/dev/null  # no word of the kill from the shell
  xdotool mouseup 1
  cmp -s "$WORK/out.gra" "$WORK/reference.gra" ||
    expect "editor, kill $kill: out.gra is whole" "torn" "whole"
  n=$(hidden out.gra)
  [ "$n" -le 1 ] || expect "editor, kill $kill: hidden files beside out.gra" "$n" "at most 1"
  left=$((left + n))
done
echo "editor: 4 kills left $left hidden files"
launch tessaloom z.gra
save_as_out
for _ in $(seq 150); do
  [ "$(stat -c %s "$WORK/out.gra")" -lt $((4096 * 4096 + 100)) ] && [ "$(hidden out.gra)" -eq 0 ] && break
  sleep 0.2
done
xdotool mouseup 1
sleep 0.3
kill -TERM "$PID"
await_exit 10
expect "editor: hidden files after the next save" "$(hidden out.gra)" 0
cmp -s "$WORK/out.gra" "$WORK/z.gra" || expect "editor: out.gra holds the last save" "other bytes" "z.gra's"
checks_done "PASS"
