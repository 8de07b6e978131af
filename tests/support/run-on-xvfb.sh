#!/usr/bin/env bash
# Runs a program on an X server of its own (Xvfb), under a window manager
# that frames windows (openbox) or with none (bare):
#   run-on-xvfb.sh [--dpi DPI] openbox|bare PROGRAM [ARGS...]
# The screen is 1280 x 1024, or TONVALE_XVFB_SCREEN (WIDTHxHEIGHT) when set.
# The server picks a free display number itself (-displayfd) and writes it
# once it accepts clients, so that runs in parallel never race for a number.
# openbox is ready once it has read its configuration and theme and is about
# to handle its first event: it then runs its start-up command, which says so
# through a pipe. (It names itself on the root window much earlier; a window
# mapped then waited for the rest of its start.) The 60 s bounds only turn a
# server or a window manager that never comes up into a failure: on a loaded
# machine their start has taken over 10 s.
set -u
# -noreset: the server keeps its state (resources set on the root window
# among it) when its last client goes, as a desktop's server does.
server_options=(-screen 0 "${TONVALE_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset)
if [ "${1:-}" = --dpi ]; then
  server_options+=(-dpi "$2")
  shift 2
fi
wm="${1:-}"
shift
case "$wm" in
  openbox | bare) ;;
  *) echo "usage: run-on-xvfb.sh [--dpi DPI] openbox|bare PROGRAM [ARGS...]" >&2; exit 2 ;;
esac

work="$(mktemp -d)" || exit 1
server_pid="" wm_pid=""
finish() {
  local pid
  for pid in "$wm_pid" "$server_pid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null; done
  wait
  rm -rf "$work"
}
trap finish EXIT
trap "exit 143" TERM
fail() {
  echo "run-on-xvfb.sh: $1" >&2
  [ -s "$work/$2" ] && sed "s/^/  $2: /" "$work/$2" >&2
  exit 1
}

mkfifo "$work/display"
Xvfb -displayfd 3 "${server_options[@]}" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server_pid=$!
# The number, or the end of the pipe when the server could not start.
read -r -t 60 number <"$work/display" || fail "Xvfb did not start within 60 s" xvfb.log
export DISPLAY=":$number"

if [ "$wm" = openbox ]; then
  # Opened for reading and writing, so that neither side waits for the other
  # to open it; the read waits for openbox's line.
  mkfifo "$work/wm-ready"
  exec 4<>"$work/wm-ready"
  openbox --sm-disable --startup "sh -c 'echo >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  read -r -t 60 -u 4 _ || fail "openbox did not start within 60 s" openbox.log
  exec 4<&-
fi

"$@"
