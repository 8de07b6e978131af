#!/usr/bin/env bash
# With no window system that answers, the player ends with status 1 and one
# line on standard error naming each display it tried; it does not abort.
#   no_display_test.sh PLAYER
set -u
player="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL ($1): $2"; failed=1; }

# A Wayland socket that nobody listens on any more, as a compositor that
# ended leaves it.
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/wayland-9"

# name | environment | what the line names
cases=(
  "nothing set||Wayland (WAYLAND_DISPLAY is not set), X11 (DISPLAY is not set)"
  "stale Wayland socket, X server gone|WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR=$work DISPLAY=:9999|Wayland (WAYLAND_DISPLAY=wayland-9: nothing answers at $work/wayland-9), X11 (DISPLAY=:9999: the X server refuses or does not answer)"
  "X11 asked for, none there|QT_QPA_PLATFORM=xcb|X11 (DISPLAY is not set)"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$entry"
  # shellcheck disable=SC2086 # the environment is words on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR $environment \
    "$player" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 1 ] || fail "$name" "status $status, expected 1"
  [ ! -s "$work/out" ] || fail "$name" "standard output: $(cat "$work/out")"
  line="tonvale-player: no display to show the window on; tried $expected"
  [ "$(cat "$work/err")" = "$line" ] || fail "$name" "standard error:
$(cat "$work/err")
expected:
$line"
done
[ "$failed" -eq 0 ] && echo "no display: all checks passed"
exit "$failed"
