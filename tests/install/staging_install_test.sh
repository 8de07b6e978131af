#!/usr/bin/env bash
# `cmake --install` into a staging folder puts every file in its place, and
# only the binary is executable; the compressed files unpack.
set -u
build="$1"
icons="$2"
. "$(dirname "$0")/install_common.sh"
note_skipped_icons "$icons"

out="$(cmake --install "$build" --prefix "$work" 2>&1)" || fail "cmake --install: $out"
while read -r file; do
    [ -f "$work/$file" ] || fail "not installed: $file"
    [ -s "$work/$file" ] || fail "installed empty: $file"
    if [ "$file" = bin/tonvale-player ]; then
        [ -x "$work/$file" ] || fail "not executable: $file"
    else
        [ ! -x "$work/$file" ] || fail "executable: $file"
    fi
    if [[ "$file" == *.gz ]]; then
        gzip -t "$work/$file" 2>/dev/null || fail "not gzip: $file"
    fi
done < <(expected_files "$icons")
echo "install: all checks passed"
