#!/usr/bin/env bash
# On a Wayland desktop without XWayland (a headless Weston of the test's own,
# no DISPLAY) the player starts: its window is up once it offers MPRIS on the
# session bus of the test's own, and MPRIS Quit ends it with status 0.
#   wayland_start_test.sh PLAYER
set -u
if [ -z "${TONVALE_WAYLAND_SESSION:-}" ]; then
  TONVALE_WAYLAND_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
player="$1"
work="$(mktemp -d)"
chmod 700 "$work"
weston_pid="" player_pid=""
finish() {
  local pid
  for pid in "$player_pid" "$weston_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  wait
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $1"
  for log in weston player; do [ -s "$work/$log.log" ] && sed "s/^/  $log: /" "$work/$log.log"; done
  exit 1
}
# await SECONDS COMMAND..., ended PID
. "$(dirname "$0")/../../support/await.sh"

export XDG_RUNTIME_DIR="$work"
unset DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
answers() { /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$1" 2>/dev/null; }
await 60 answers "$work/wayland-test" || fail "Weston's socket within 60 s"

WAYLAND_DISPLAY=wayland-test XDG_CONFIG_HOME="$work" "$player" >"$work/player.log" 2>&1 &
player_pid=$!
mpris=org.mpris.MediaPlayer2.tonvale_player
offered() {
  kill -0 "$player_pid" 2>/dev/null || fail "the player ended before its window was up"
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames | grep -q "\"$mpris\""
}
await 60 offered || fail "the player on the bus within 60 s"
dbus-send --session --print-reply --dest="$mpris" /org/mpris/MediaPlayer2 org.mpris.MediaPlayer2.Quit >/dev/null ||
  fail "MPRIS Quit"
await 60 ended "$player_pid" || fail "the player's end within 60 s"
wait "$player_pid"
status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the player ended with status $status"
echo "wayland start: passed"
