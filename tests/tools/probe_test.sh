#!/usr/bin/env bash
# tonvale-probe end to end: a line per file that opens, a message per file that
# does not, exit status 1 when any failed, --render writes the whole length,
# and --play plays files in a row in real time, going on past one that fails.
set -u
probe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Format 0, 96 ticks a quarter, one note, end of track at tick 192: 1000 ms.
printf 'MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0d\0\x90\x3c\x64\x81\0\x80\x3c\0\x40\xff\x2f\0' >"$dir/one-second.mid"
printf 'not a media file\n' >"$dir/notes.txt"

out="$("$probe" "$dir/one-second.mid" "$dir/notes.txt" 2>"$dir/err")"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$out" = "$dir/one-second.mid	sequencer	1000" ] || fail "stdout: $out"
grep -q "^$dir/notes.txt: \"$dir/notes.txt\" is not a sound or MIDI file" "$dir/err" || fail "stderr: $(cat "$dir/err")"

# A FLAC file whose header gives no length, as flac leaves it when it writes
# to a pipe: 4 s of 8 kHz silence, reported with its real length.
command -v flac >/dev/null || fail "flac is needed (scripts/install-deps --test installs it)"
head -c $((8000 * 2 * 4)) /dev/zero |
  flac --silent --force-raw-format --endian=little --sign=signed --channels=1 --bps=16 --sample-rate=8000 \
    --stdout - >"$dir/streamed.flac" 2>/dev/null
out="$("$probe" "$dir/streamed.flac")"
[ "$out" = "$dir/streamed.flac	waveaudio	4000" ] || fail "streamed FLAC: $out"

"$probe" --render "$dir/out.wav" "$dir/one-second.mid" || fail "render failed"
# 16-bit stereo after a 44-byte header: the song's 48000 frames, then the
# release of its note, at most 5 s of it.
size=$(stat -c %s "$dir/out.wav")
[ "$size" -gt $((44 + 48000 * 4)) ] && [ "$size" -le $((44 + (48000 + 5 * 48000) * 4)) ] ||
  fail "rendered $size bytes"
"$probe" "$dir/out.wav" | grep -q "waveaudio	[1-5][0-9][0-9][0-9]$" ||
  fail "the render does not open as a wave of 1 to 6 s"
# In real time on the dummy driver: the failing file in the middle is reported
# and the MIDI file after it still plays.
"$probe" --play "$dir/out.wav" "$dir/notes.txt" "$dir/one-second.mid" >"$dir/play-out" 2>"$dir/play-err"
status=$?
[ "$status" -eq 1 ] || fail "--play exit status $status, expected 1"
[ ! -s "$dir/play-out" ] || fail "--play wrote to stdout: $(cat "$dir/play-out")"
[ "$(wc -l <"$dir/play-err")" -eq 1 ] || fail "--play stderr: $(cat "$dir/play-err")"
grep -q "^$dir/notes.txt: \"$dir/notes.txt\" is not a sound or MIDI file" "$dir/play-err" ||
  fail "--play stderr: $(cat "$dir/play-err")"
"$probe" --play "$dir/out.wav" "$dir/out.wav" || fail "--play of two good files failed"
# Help on standard output with status 0; no arguments: the usage on standard
# error with status 2.
"$probe" --help >"$dir/help-out" 2>"$dir/help-err" || fail "--help exit status $?"
grep -q "^Usage: tonvale-probe" "$dir/help-out" && grep -q -- "--render OUT.wav FILE" "$dir/help-out" ||
  fail "--help stdout: $(cat "$dir/help-out")"
[ ! -s "$dir/help-err" ] || fail "--help stderr: $(cat "$dir/help-err")"
"$probe" >"$dir/none-out" 2>"$dir/none-err"
status=$?
[ "$status" -eq 2 ] && [ ! -s "$dir/none-out" ] && grep -q "^Usage: tonvale-probe" "$dir/none-err" ||
  fail "no arguments: status $status, stderr $(cat "$dir/none-err")"
echo "probe: all checks passed"
