#!/usr/bin/env bash
# The window closed (its close button, as a window manager sends it) while the programs are
# busy: the game in the middle of an animation, and during the fall with the speaker sounding;
# the editor at its size prompt, in a file dialog, and in the middle of typing a name. Each time
# the program ends at once with status 0, and nothing of it sounds on.
source "$E2E_LIB"
start_x

# Whether the speaker sounded in the last tenth of a second the disk audio driver wrote.
sounding() { tail -c 8820 "$WORK/audio.raw" 2>/dev/null | od -An -tx1 | grep -q '[1-9a-f]'; }

# ---- the situations, each left running for the close ----
game_turning() {
  launch glimmerdeep
  sleep 0.8  # the title's first second has passed: its first turn plays
}
game_falling() {
  launch glimmerdeep
  # The title's eighth block walks into a pit, about 50 s in; the tone sounds as it falls.
  for _ in $(seq 900); do sounding && return 0; sleep 0.1; done
  echo "game_falling: no tone within 90 s" >&2
  WRONG=$((WRONG + 1))
}
editor_prompt() {
  launch tessaloom
  type 12  # half an answer
}
editor_dialog() {
  launch tessaloom
  type 40,40
  key Return
  sleep 0.5
  click 168 133  # Save: the dialog polls the pointer
}
editor_typing() {
  editor_dialog
  click 300 237  # the name field: the dialog waits for keys
  type abc
}

for situation in ${SITUATIONS:-game_turning game_falling editor_prompt editor_dialog editor_typing}; do
  scratch
  "$situation"
  kill -0 "$PID" 2>/dev/null || fail "$situation: the program ended before the close"
  was_sounding=no
  sounding && was_sounding=yes
  sound_before=$(stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0)
  before=$(date +%s%N)
  close_window || { WRONG=$((WRONG + 1)); kill "$PID"; continue; }
  await_exit 10
  took_ms=$((($(date +%s%N) - before) / 1000000))
  echo "$situation: ended $took_ms ms after the close (measured in steps of 50 ms)"
  expect_status "$situation: exit status" 0
  [ "$took_ms" -lt 3000 ] || expect "$situation: the time to end, in ms" "$took_ms" "under 3000"
  [ "$situation" = game_falling ] && expect "$situation: the speaker sounding before the close" "$was_sounding" yes
  # The sound stops with the close: at most a quarter second of it (22050 bytes at 44.1 kHz,
  # 16 bits) is written between the request and the end, and nothing after the end.
  size=$(stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0)
  [ $((size - sound_before)) -le 22050 ] ||
    expect "$situation: sound written after the close, bytes" $((size - sound_before)) "22050 at most"
  sleep 0.3
  expect "$situation: sound written after the end, bytes" $(($(stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0) - size)) 0
  [ -z "${KEEP:-}" ] && rm -rf "$WORK"
done

checks_done "closing the window: every program ended at once with status 0, nothing sounding on"
