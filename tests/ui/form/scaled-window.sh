#!/bin/sh
# The player's window at first start on a desktop at 100 % and at 200 %
# (Xft.dpi: 192 in the X resources, as GNOME and KDE set it): 503 x 95 and
# 1006 x 190 screen pixels, 503 x 95 written to the settings file either way,
# each pixel of the button pictures a 2 x 2 square and the text twice as
# large at 200 %.
# scaled-window.sh PLAYER CHECK   (on an X server of its own, as tests/support/run-on-xvfb.sh
# makes, with QT_QPA_PLATFORM=xcb)
set -u
work=$(mktemp -d)
player=""
trap 'for pid in $player; do kill "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

# first_start NAME SCALE: the player started on an empty settings folder,
# its size checked, its window grabbed once its pictures show, and closed as
# on SIGTERM, which writes the settings file.
first_start() {
    mkdir -p "$work/$1"
    XDG_CONFIG_HOME=$work/$1 "$PLAYER" &
    player=$!
    window=$(xdotool search --sync --onlyvisible --name "Tonvale Player" | head -1)
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    expected=$((503 * $2))x$((95 * $2))
    [ "$size" = "$expected" ] || fail "at $1 the window is $size pixels, not $expected"
    "$CHECK" grab "$window" "$2" "$work/$1.png" || fail "at $1 the pictures are not drawn at $2 x"
    kill "$player"
    wait "$player"
    player=""
    ini=$work/$1/tonvale-player/DUDUZOVO.INI
    grep -q '^Width=503' "$ini" && grep -q '^Height=95' "$ini" ||
        fail "at $1 the settings file holds $(grep -E '^(Width|Height)=' "$ini" | tr '\n' ' '), not 503 x 95"
}

PLAYER=$1
CHECK=$2
# The server keeps its resources between clients (run-on-xvfb.sh: -noreset).
xprop -root -remove RESOURCE_MANAGER
first_start 100% 1
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192')"
first_start 200% 2
"$CHECK" text "$work/100%.png" "$work/200%.png" 2 || fail "the text is not drawn at 2 x"
