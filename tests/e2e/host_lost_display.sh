#!/usr/bin/env bash
# When the X server goes away under them, both programs end at once instead of hanging.
source "$E2E_LIB"
scratch
for program in glimmerdeep tessaloom; do
  start_x
  launch "$program"
  kill "$XPID"
  XPID=
  await_exit 10 || fail "$program still runs after its display went away"
  [ "$STATUS" != 0 ] || fail "$program reported success after losing its display"
done
echo "host_lost_display: ok"
