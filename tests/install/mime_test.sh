#!/usr/bin/env bash
# The MIME definition builds into a MIME database of its own, and the title
# list type is found by the extension in either case.
set -u
xml="$1"
. "$(dirname "$0")/install_common.sh"

mkdir -p "$work/mime/packages"
cp "$xml" "$work/mime/packages/"
out="$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>&1)" || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database reports: $out"
[ -f "$work/mime/application/x-tonvale-playlist.xml" ] || fail "no application/x-tonvale-playlist in the database"
# A glob line without the ":cs" flag matches regardless of case: *.MLF too.
grep -qx '50:application/x-tonvale-playlist:\*\.mlf' "$work/mime/globs2" ||
    fail "globs2: $(grep tonvale "$work/mime/globs2")"
grep -qx 'application/x-tonvale-playlist text/plain' "$work/mime/subclasses" || fail "not a kind of text/plain"
echo "mime: all checks passed"
