#!/usr/bin/env bash
# The game on a machine whose sound device cannot be opened (an ALSA card that does not exist):
# the speaker opens at the first tone, in the title's fall (its eighth block, some 42 s in);
# then the game says so in one line of its own, with none of libasound's, and plays on silent:
# the title goes on, a key cuts it short after that block and the first prompt's panel comes.
# Before the fall, nothing is said: a title cut short earlier never opens the speaker.
source "$E2E_LIB"
start_x
scratch
(cd "$WORK" && SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 exec "$BUILD_DIR/glimmerdeep") \
  >"$WORK/program.log" 2>&1 &
PID=$!
settle
sleep 20
expect "lines on stderr before the fall" "$(wc -l <"$WORK/program.log")" 0
for _ in $(seq 1200); do
  grep -q "playing without sound" "$WORK/program.log" && break
  sleep 0.05
done
for _ in $(seq 600); do
  [ "$(pixel 570 10)" = "$red" ] && break
  xdotool key x
  sleep 0.05
done
expect "the move button of the first prompt" "$(pixel 570 10)" "$red"
expect "lines on stderr" "$(wc -l <"$WORK/program.log")" 1
expect "the line" "$(sed 's/: ALSA: .*//' "$WORK/program.log")" "glimmerdeep: playing without sound"
expect "libasound's own lines" "$(grep -c '^ALSA lib' "$WORK/program.log")" 0
close_window
await_exit 10
expect_status "exit status after the close" 0
checks_done "no sound device: one line, and the game plays on silent"
