#!/usr/bin/env bash
# The player program on an X display of its own (no window manager), told to
# end while its start-up error box is open (the list named on the command
# line is missing):
#
# - sigterm: SIGTERM waits for the box. Once the box is answered the close
#   check runs, the settings are written and the program ends with status 0.
# - die: the session manager (FakeSessionManager) tells it to end (XSMP Die):
#   it ends at once with status 0, the box unanswered.
#
#   end_under_start_up_box.sh PLAYER sigterm
#   end_under_start_up_box.sh PLAYER die SESSION_MANAGER_PROGRAM
# (with DISPLAY set, as run-on-xvfb.sh does)
set -u
player="$1"
request="$2"
work="$(mktemp -d)"
pid=""
manager_pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  exec 3>&- 2>/dev/null
  [ -n "$manager_pid" ] && wait "$manager_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$work/player.log" ] && cat "$work/player.log"
  exit 1
}

# await SECONDS COMMAND..., ended PID
. "$(dirname "$0")/../../support/await.sh"
# The signal has reached the program's handler: none is pending any more.
sigterm_delivered() {
  local pending
  pending="$(grep -E '^(SigPnd|ShdPnd):' "/proc/$pid/status" | awk '{print $2}')"
  for mask in $pending; do [ $(((0x$mask >> 14) & 1)) -eq 0 ] || return 1; done
}
box=""
box_shown() { box="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)"; [ -n "$box" ]; }

if [ "$request" = die ]; then
  # The session manager reads its commands from a pipe and names its address first.
  mkfifo "$work/manager.in"
  "$3" <"$work/manager.in" >"$work/manager.out" &
  manager_pid=$!
  exec 3>"$work/manager.in"
  address_named() { grep -q '^SESSION_MANAGER=' "$work/manager.out"; }
  await 30 address_named || fail "no session manager"
  export SESSION_MANAGER="$(sed -n 's/^SESSION_MANAGER=//p' "$work/manager.out")"
fi
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
  "$player" "$work/missing.mlf" >"$work/player.log" 2>&1 &
pid=$!
# The box opens before the main window is mapped: the only window shown.
await 60 box_shown || fail "no start-up error box"
if [ "$request" = die ]; then
  echo die >&3
  await 60 ended "$pid" || fail "the program did not end on the session manager's Die"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
  echo "PASS"
  exit 0
fi
kill -TERM "$pid"
await 30 sigterm_delivered || fail "SIGTERM was not delivered"
ended "$pid" && fail "the program ended under its start-up error box"
# Return answers the box; on a loaded machine a key sent while the box is
# still taking the focus can go unread, so it is pressed again, as a user
# would, until the program ends (the key release finds the box gone).
answered() { xdotool key --window "$box" Return 2>/dev/null; await 5 ended "$pid"; }
await 60 answered || fail "the program did not end once the box was answered"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q '^Width=503' "$work/config/tonvale-player/DUDUZOVO.INI" 2>/dev/null || fail "the settings were not written"
echo "PASS"
