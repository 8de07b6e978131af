#!/usr/bin/env bash
# appstreamcli finds the installed metainfo, its desktop entry and its icon
# and validates them without a warning (pedantic notes are printed).
set -u
build="$1"
. "$(dirname "$0")/install_common.sh"

out="$(DESTDIR="$work/root" cmake --install "$build" --prefix /usr 2>&1)" || fail "cmake --install: $out"
out="$(appstreamcli validate-tree --no-net --pedantic --explain "$work/root" 2>&1)"
status=$?
printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "appstreamcli validate-tree (status $status)"
