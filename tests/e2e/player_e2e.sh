#!/usr/bin/env bash
# The real player as a user meets it: its window on a bare X server (Xvfb, no
# window manager, so the window has no frame and client coordinates are
# screen coordinates minus the window's place), driven with the mouse and the
# keyboard through xdotool; what it plays is captured by SDL's disk driver in
# real time and read back by tonvale-e2e.
#
#   player_e2e.sh PLAYER TONVALE-E2E
#
# E2E_TRACE=1 traces every command; E2E_SHOT=FILE.png keeps a picture of the
# screen at a failure (ImageMagick's import) and lists the windows shown.
#
# 1. Started with a list of three tones on the command line; Play plays the
#    three in turn and the list ends: the capture holds exactly the three, in
#    order, each at its length, the advances without a long silence; the
#    time display changes while they play and shows "--:--:--" again after.
# 2. Repeat checked, slot 1 selected, Play: slots 1, 2 and 3 play and the
#    advance goes on to slot 1, then slot 2; Stop ends it, nothing more sounds.
# 3. Save from the pop-up menu through the save dialog: the same bytes as the
#    list file loaded.
# 4. The pop-up item "exit": the program ends with status 0 and the settings
#    file holds the window's bounds and Repeat.
set -u
[ -n "${E2E_TRACE:-}" ] && set -x
player="$(realpath "$1")"
tool="$(realpath "$2")"
work="$(mktemp -d)"
xvfb_pid=""
player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  # E2E_SHOT=FILE.png keeps a picture of the screen as it was (needs ImageMagick's import).
  [ -n "${E2E_SHOT:-}" ] && [ -n "${DISPLAY:-}" ] && import -window root "$E2E_SHOT" && xdotool search --onlyvisible --class . | while read -r w; do echo "window $w pid $(xdotool getwindowpid $w 2>&1) $(xdotool getwindowname $w)"; done; echo "player $player_pid"
  local log
  for log in "$work/player.log" "$work/xvfb.log"; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  exit 1
}

# await SECONDS COMMAND..., ended PID
. "$(dirname "$0")/../support/await.sh"

# await_or_fail SECONDS WHAT COMMAND...: awaits COMMAND; fails the test with
# WHAT once SECONDS have passed or when the player has ended unasked.
await_or_fail() {
  local seconds="$1" what="$2"
  shift 2
  await "$seconds" met_or_player_ended "$@" || fail "$what (waited ${seconds} s)"
  "$@" || fail "$what: the player ended"
}
met_or_player_ended() { "$@" || { [ -n "$player_pid" ] && [ "$1" != ended ] && ended "$player_pid"; }; }

# The tones, one a slot: HZ:MS. An octave apart, so that no tone is taken for another.
tones=(440:1000 880:1200 1760:1400)
"$tool" media "$work" "${tones[@]}" || fail "cannot make the media"

# --- the X server, on a display number it picks itself
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
await_or_fail 10 "Xvfb did not start" test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

# --- the player, with its settings in a fresh folder and its sound to a file
mkdir -p "$work/config" "$work/cache"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/capture.raw"
unset SDL_DISKAUDIODELAY  # the driver then sleeps a period per period written: real time
(cd "$work" && exec "$player" "$work/list.mlf") >"$work/player.log" 2>&1 &
player_pid=$!

title="Tonvale Player Ver.2.01"
# The player's windows on the screen: the main window, an open pop-up menu or dialog.
player_windows() { xdotool search --onlyvisible --pid "$player_pid" 2>/dev/null; }
window_named() {
  local w
  for w in $(player_windows); do [ "$(xdotool getwindowname "$w")" = "$1" ] && echo "$w"; done
}
main_window() { window_named "$title" | head -n 1; }
shown() { [ -n "$("$@")" ]; }
gone() { [ -z "$("$@")" ]; }
await_or_fail 20 "the window was not shown" shown main_window
window="$(main_window)"
read -r left top < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p')
[ "$left,$top" = "194,136" ] || fail "the window opened at $left,$top, expected 194,136 on a first start"

# click X Y [BUTTON]: a click at a point of the window's client area.
click() { xdotool mousemove --sync $((left + $1)) $((top + $2)) click "${3:-1}"; }
# The time label's box (its right edge at x 489, growing to the left), read
# back as "DIGEST YELLOW AQUA": the digest of its pixels and the counts of its
# yellow ones ("--:--:--" with no device open) and aqua ones (elapsed time).
time_shown() { "$tool" region "$window" 430 3 59 15; }
time_idle() { read -r _ yellow aqua < <(time_shown) && [ "$yellow" -gt 0 ] && [ "$aqua" -eq 0 ]; }
time_elapsing() { read -r _ yellow aqua < <(time_shown) && [ "$aqua" -gt 0 ] && [ "$yellow" -eq 0 ]; }
time_differs_from() { read -r digest _ < <(time_shown) && [ "$digest" != "$1" ]; }
time_same_as() { read -r digest _ < <(time_shown) && [ "$digest" = "$1" ]; }
# After a device was open the label keeps its last colour: "--:--:--" in aqua,
# as many lit pixels as it had in yellow.
time_idle_in_aqua() { read -r _ yellow aqua < <(time_shown) && [ "$yellow" -eq 0 ] && [ "$aqua" -eq "$1" ]; }
tracks_heard() { "$tool" count "$work/capture.raw" 2>/dev/null || echo 0; }
at_least_tracks() { [ "$(tracks_heard)" -ge "$1" ]; }
popup_menu() { player_windows | grep -vx "$window"; }
# popup_item N: the pop-up menu opened over the notice label, then its Nth
# item by the arrow keys. A right press that comes while Qt still holds the
# pointer grab of a popup just closed (the file dialog's completer) only ends
# that grab; as a user would, click again when no menu opened.
popup_item() {
  local try
  for try in 1 2 3; do
    click 150 58 3
    await 2 shown popup_menu && break
  done
  await_or_fail 1 "the pop-up menu did not open" shown popup_menu
  local n
  for ((n = 0; n < $1; ++n)); do xdotool key Down; done
  xdotool key Return
}

# --- 1. three tracks in turn, the time display following them
await_or_fail 10 "the time display did not show \"--:--:--\" in yellow" time_idle
read -r _ idle_lit _ < <(time_shown)
click 302 32  # Play
await_or_fail 10 "the time display did not show elapsed time in aqua when Play was clicked" time_elapsing
read -r first_time _ < <(time_shown)
await_or_fail 10 "the time display did not move on while playing" time_differs_from "$first_time"
await_or_fail 20 "the list did not come to its end (the time display never returned to \"--:--:--\")" \
  time_idle_in_aqua "$idle_lit"
read -r idle_time _ < <(time_shown)
"$tool" check "$work/capture.raw" 250 "${tones[@]}" || fail "the three tracks were not heard as played"

# --- 2. Repeat: slot 1 chosen with the track selector's left arrow, played,
# and after slot 3 the advance starts slot 1 again, then slot 2
click 127 33  # Repeat
click 8 36    # the track selector one slot back, twice: slot 1
click 8 36
click 302 32  # Play
await_or_fail 20 "slot 2 did not follow slot 1 after the repeat" at_least_tracks 8
click 370 32  # Stop
await_or_fail 5 "Stop did not close the device" time_same_as "$idle_time"
heard=("${tones[@]}" "/${tones[0]}" "${tones[1]}" "${tones[2]}" "${tones[0]}" "${tones[1]%:*}:-")
"$tool" check "$work/capture.raw" 250 "${heard[@]}" || fail "Repeat did not go on from slot 3 to slot 1"

# --- 3. Save from the pop-up menu: the loaded list's bytes
popup_item 2
save_dialog() { window_named "曲名リストファイルを保存する"; }
await_or_fail 10 "the save dialog did not open" shown save_dialog
xdotool key ctrl+a
xdotool type --delay 5 "$work/saved.mlf"
xdotool key Return
await_or_fail 10 "the save dialog did not write the list" test -s "$work/saved.mlf"
await_or_fail 5 "the save dialog did not close" gone save_dialog
cmp "$work/list.mlf" "$work/saved.mlf" || fail "the saved list differs from the list loaded"

# --- 4. exit from the pop-up menu: status 0 and the settings written
popup_item 4
await_or_fail 10 "the program did not end after \"exit\"" ended "$player_pid"
wait "$player_pid"
status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
ini="$work/config/tonvale-player/DUDUZOVO.INI"
[ -f "$ini" ] || fail "no settings file at $ini"
expected_ini=$'[Position]\nWidth=503\nHeight=95\nTop=136\nLeft=194\n[Settings]\nRepeat=1'
[ "$(tr -d '\r' <"$ini" | grep -v '^$')" = "$expected_ini" ] || fail "settings file: $(cat "$ini")"
# Nothing sounded after Stop, through the save and the end.
"$tool" check "$work/capture.raw" 250 "${heard[@]}" >/dev/null || fail "something sounded after Stop"
echo "e2e: all checks passed"
