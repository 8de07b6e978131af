#!/usr/bin/env bash
# The window over AT-SPI: on a session bus of the test's own, where the
# accessibility bus of at-spi2-core starts as on a desktop, the player runs
# with Qt's bridge on and a list loaded, and a client reads it as a screen
# reader would (atspi_read_window.py).
#   atspi_window_test.sh PLAYER    (on an X server, as run-on-xvfb.sh makes)
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${TONVALE_ATSPI_SESSION:-}" ]; then
  TONVALE_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
player_pid=""
finish() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null && wait "$player_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

title="Morning song"
path="$work/morning.wav"
# Half a minute of silence, to play while the client presses Play, Pause and Stop.
/usr/bin/python3 -c '
import sys, wave
with wave.open(sys.argv[1], "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(8000)
    out.writeframes(bytes(2 * 8000 * 30))
' "$path"
# A list file: 100 lines, title then path of each slot, CR LF; slot 1 filled.
{
  printf '%s\r\n%s\r\n' "$title" "$path"
  for _ in $(seq 2 50); do printf '\r\n\r\n'; done
} >"$work/list.mlf"

# The accessibility bus and its registry are up before the player starts, as
# on a desktop: a player that came up before them never learnt of a listener.
/usr/bin/python3 -c '
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
Atspi.get_desktop(0).get_child_count()
'

XDG_CONFIG_HOME="$work" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" "$work/list.mlf" >"$work/player.log" 2>&1 &
player_pid=$!
if ! /usr/bin/python3 "$here/atspi_read_window.py" "$title" "$path"; then
  sed 's/^/  player: /' "$work/player.log" >&2
  exit 1
fi
