#!/usr/bin/env bash
# The player's audio as the system's mixer shows it: on a sound server of the
# test's own (PulseAudio with a null sink, no user session), the stream of a
# track named on the command line is the application "Tonvale Player" with
# its icon, of the media role music, named by the track's title.
set -u
player="$1"
dir="$(mktemp -d)"
server= pid=
trap '{ [ -n "$pid" ] && kill -KILL "$pid"; [ -n "$server" ] && kill -TERM "$server"; wait; } 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; [ -s "$dir/pulse.log" ] && tail -5 "$dir/pulse.log"; exit 1; }
# await SECONDS COMMAND...
. "$(dirname "$0")/../support/await.sh"
# wav_header FRAMES: 32-bit float stereo at 48 kHz
. "$(dirname "$0")/../support/wav.sh"

command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
  fail "pulseaudio and pactl are needed (scripts/install-deps installs them)"

# The server's state, its cookie and its socket in the test's folder; none of
# the user's is read or written.
export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$dir/pulse.sock"
unset PULSE_PROP DBUS_SESSION_BUS_ADDRESS
pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit -n \
  --use-pid-file=false --log-target=stderr \
  -L module-null-sink -L "module-native-protocol-unix socket=$dir/pulse.sock auth-anonymous=1" \
  2>"$dir/pulse.log" &
server=$!
server_answers() {
  pactl info >/dev/null 2>&1 && return
  kill -0 "$server" 2>/dev/null || fail "the sound server did not start"
  return 1
}
await 30 server_answers || fail "the sound server does not answer"

# A minute of 32-bit float stereo silence at 48 kHz: long enough to be read
# while it plays.
frames=$((60 * 48000))
wav_header "$frames" >"$dir/Morning Tone.wav"
truncate -s $((44 + frames * 8)) "$dir/Morning Tone.wav"

SDL_AUDIODRIVER=pulseaudio "$player" "$dir/Morning Tone.wav" >"$dir/out" 2>&1 &
pid=$!
stream_shown() {
  pactl list sink-inputs 2>/dev/null | grep -q 'application.name' && return
  kill -0 "$pid" 2>/dev/null || fail "the player ended before it played: $(cat "$dir/out")"
  return 1
}
await 30 stream_shown || fail "no stream reached the server"
pactl list sink-inputs >"$dir/inputs" 2>&1
[ "$(grep -c '^Sink Input #' "$dir/inputs")" -eq 1 ] || fail "not one stream: $(cat "$dir/inputs")"

# The properties as pactl prints them: key = "value".
property() { sed -n "s/^[[:space:]]*$1 = \"\\(.*\\)\"\$/\\1/p" "$dir/inputs"; }
failed=0
while IFS='|' read -r key expected; do
  got="$(property "$key")"
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $key is \"$got\", expected \"$expected\""
    failed=1
  fi
done <<'TABLE'
application.name|Tonvale Player
application.icon_name|tonvale-player
media.role|music
media.name|Morning Tone.wav
TABLE
[ "$failed" -eq 0 ] || { cat "$dir/inputs"; exit 1; }
echo "ok: $(property application.name) / $(property media.name), role $(property media.role), icon $(property application.icon_name)"
