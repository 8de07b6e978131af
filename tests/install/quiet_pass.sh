#!/usr/bin/env bash
# Runs a checker and passes only when it succeeds and prints nothing: the
# checkers used here report warnings with a status of 0.
set -u
out="$("$@" 2>&1)"
status=$?
[ "$status" -eq 0 ] && [ -z "$out" ] && exit 0
echo "FAIL: $* (status $status)"
printf '%s\n' "$out"
exit 1
