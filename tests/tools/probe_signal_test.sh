#!/usr/bin/env bash
# tonvale-probe --play and the end of a play: SIGTERM stops it (the probe
# then ends as killed by SIGTERM, status 143), and a play that runs to its end
# is drained before the output closes, so the device gets every frame.
set -u
probe="$1"
dir="$(mktemp -d)"
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# await SECONDS COMMAND..., ended PID
. "$(dirname "$0")/../support/await.sh"
# wav_header FRAMES: 32-bit float stereo at 48 kHz
. "$(dirname "$0")/../support/wav.sh"

# SIGTERM while a ten-minute file plays on the dummy driver (silence: the
# sound does not matter here, only that it plays).
wav_header $((600 * 48000)) >"$dir/long.wav"
truncate -s $((44 + 600 * 48000 * 8)) "$dir/long.wav"
SDL_AUDIODRIVER=dummy "$probe" --play "$dir/long.wav" 2>"$dir/err" &
pid=$!
# Playing once SDL's audio thread runs (SDL names it SDLAudioP...).
playing() {
  grep -qs '^SDLAudioP' /proc/"$pid"/task/*/comm && return
  ended "$pid" && fail "the probe ended before it played: $(cat "$dir/err")"
  return 1
}
await 60 playing || fail "the probe did not start playing"
kill -TERM "$pid"
# Ending is the test; the bound only keeps a probe that ignores SIGTERM from
# hanging the suite.
await 20 ended "$pid" || fail "the probe did not end on SIGTERM"
wait "$pid"
status=$?
pid=
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM, expected 143 (killed by SIGTERM)"
[ ! -s "$dir/err" ] || fail "stderr after SIGTERM: $(cat "$dir/err")"

# The drain: SDL's disk driver, in real time, writes what would be heard; a
# tone of 1.5 s with no silent frame comes out whole, from its first frame
# to its last.
frames=72000
{
  wav_header "$frames"
  python3 -c "
import math, struct, sys
out = bytearray()
for f in range($frames):
    a = 2 * math.pi * 440 * f / 48000
    out += struct.pack('<ff', 0.5 * math.sin(a), 0.5 * math.cos(a))
sys.stdout.buffer.write(out)"
} >"$dir/tone.wav"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/capture.raw" "$probe" --play "$dir/tone.wav" 2>/dev/null ||
  fail "--play on the disk driver failed"
heard=$(python3 -c "
import struct, sys
data = open(sys.argv[1], 'rb').read()
s = struct.unpack('<%df' % (len(data) // 4), data)
sounding = [f for f in range(len(s) // 2) if s[2 * f] or s[2 * f + 1]]
print(sounding[-1] - sounding[0] + 1 if sounding else 0)" "$dir/capture.raw")
[ "$heard" -eq "$frames" ] || fail "captured $heard frames of the tone's $frames"
echo "probe signal: all checks passed"
