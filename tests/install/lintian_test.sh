#!/usr/bin/env bash
# lintian finds no error and no warning in the Debian package; its notes of
# lesser severity are printed and let pass.
set -u
build="$1"
. "$(dirname "$0")/install_common.sh"

build_deb "$build"
as_root=()
[ "$(id -u)" -ne 0 ] || as_root=(--allow-root)
out="$(lintian "${as_root[@]}" --fail-on error,warning --display-info "$deb" 2>&1)"
status=$?
[ -z "$out" ] || printf '%s\n' "$out"
[ "$status" -eq 0 ] || fail "lintian (status $status)"
echo "lintian: no error, no warning ($(basename "$deb"))"
