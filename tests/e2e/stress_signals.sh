#!/usr/bin/env bash
# SIGINT and SIGTERM, as a terminal's Ctrl+C and a session's end send them, while the programs
# are busy: the game in its title (a pause), at its first command (a poll), and falling with
# the speaker sounding; the editor at its size prompt and in a file dialog. Each time the
# program ends after its clean shutdown (the tone off, the window closed) and then by the
# signal itself, so the shell sees status 130 or 143, and no process of it is left. Programs
# start with SIGINT at its default action, as from a terminal; one started with SIGINT ignored
# (as a shell's background job may be) keeps ignoring it and still answers its close button.
source "$E2E_LIB"
start_x

# Whether the speaker sounded in the last tenth of a second the disk audio driver wrote.
sounding() { tail -c 8820 "$WORK/audio.raw" 2>/dev/null | od -An -tx1 | grep -q '[1-9a-f]'; }
audio_bytes() { stat -c %s "$WORK/audio.raw" 2>/dev/null || echo 0; }
# The processes still running in the program's folder: none once it has ended.
left_in_work() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/cwd" 2>/dev/null)" = "$WORK" ] && printf '%s ' "${p#/proc/}"
  done
  return 0
}

# Waits for the program to end, killing it after 10 s; sets STATUS and TOOK_MS, the time from
# $1 (date +%s%N) to the end.
end_of() {
  local watchdog
  (sleep 10 && kill -KILL "$PID" 2>/dev/null) &
  watchdog=$!
  wait "$PID"
  STATUS=$?
  TOOK_MS=$((($(date +%s%N) - $1) / 1000000))
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  [ "$STATUS" = 137 ] && STATUS="killed after 10 s"
  PID=
}

game_title() { launch glimmerdeep; }  # the title's first second: a turn between pauses
game_command() {
  launch glimmerdeep
  key x
  wait_for 570 10 170,0,0 || expect "game_command: the lit move button" none red
}
game_falling() {
  launch glimmerdeep
  # The title's eighth block walks into a pit, about 50 s in; the tone sounds as it falls.
  for _ in $(seq 900); do sounding && return 0; sleep 0.1; done
  expect "game_falling: the tone within 90 s" none sounding
}
editor_prompt() {
  launch tessaloom
  type 12
}
editor_dialog() {
  launch tessaloom
  type 40,40
  key Return
  sleep 0.5
  click 168 133
}

# situation | signal | status
cases="
game_title    | INT  | 130
game_title    | TERM | 143
game_command  | INT  | 130
game_command  | TERM | 143
game_falling  | INT  | 130
editor_prompt | INT  | 130
editor_prompt | TERM | 143
editor_dialog | INT  | 130
editor_dialog | TERM | 143
"
while IFS='|' read -r situation signal status; do
  situation=$(echo $situation) signal=$(echo $signal) status=$(echo $status)
  [ -n "$situation" ] || continue
  scratch
  LAUNCH_SIGINT=default "$situation"
  what="$situation, SIG$signal"
  kill -0 "$PID" 2>/dev/null || { expect "$what: running before the signal" ended running; continue; }
  sound_before=$(audio_bytes)
  before=$(date +%s%N)
  kill -"$signal" "$PID"
  end_of "$before"
  echo "$what: ended in $TOOK_MS ms"
  expect_status "$what: exit status" "$status"
  [ "$TOOK_MS" -lt 1000 ] || expect "$what: the time to end, in ms" "$TOOK_MS" "under 1000"
  expect "$what: processes left in its folder" "$(left_in_work)" ""
  # The tone stops with the request: at most a quarter second of sound (22050 bytes at 44.1
  # kHz, 16 bits) is written between the signal and the end, and nothing after the end.
  size=$(audio_bytes)
  [ $((size - sound_before)) -le 22050 ] ||
    expect "$what: sound written after the signal, bytes" $((size - sound_before)) "22050 at most"
  sleep 0.3
  expect "$what: sound written after the end, bytes" $(($(audio_bytes) - size)) 0
  [ -z "${KEEP:-}" ] && rm -rf "$WORK"
done <<<"$cases"

# SIGINT ignored before the start, as a shell's background job may have it: ignored still.
scratch
LAUNCH_SIGINT=ignore launch glimmerdeep
kill -INT "$PID"
sleep 0.5
kill -0 "$PID" 2>/dev/null || expect "an ignored SIGINT" "it ended the game" "ignored"
if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
  close_window || WRONG=$((WRONG + 1))
  end_of "$(date +%s%N)"
  expect_status "the close after an ignored SIGINT: exit status" 0
fi

checks_done "SIGINT and SIGTERM: every program ended cleanly by the signal; an ignored SIGINT stayed ignored"
