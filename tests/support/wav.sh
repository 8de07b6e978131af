# WAV files for the shell tests. Sourced:
#   . "$(dirname "$0")/../support/wav.sh"

# wav_header FRAMES: the 44-byte header of a 32-bit float stereo WAV at
# 48 kHz holding FRAMES frames, on standard output; the samples follow it.
wav_header() {
  local bytes=$(($1 * 8))
  printf 'RIFF'; _wav_le32 $((36 + bytes)); printf 'WAVEfmt '; _wav_le32 16
  printf '\x03\0\x02\0'; _wav_le32 48000; _wav_le32 $((48000 * 8)); printf '\x08\0\x20\0'
  printf 'data'; _wav_le32 "$bytes"
}

# _wav_le32 N: N as four bytes, least significant first.
_wav_le32() {
  printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"
}
