# Waits for a condition in the shell tests, never for a fixed time. Sourced:
#   . "$(dirname "$0")/../support/await.sh"

# await SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails
# (status 1) once SECONDS have passed. The bound only turns a wait that would
# never end into a failure. COMMAND runs in this shell: it may fail the test.
await() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# ended PID: the process has ended (a child that ended stays a zombie until
# waited for).
ended() {
  local state
  state="$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)"
  [ -z "$state" ] || [ "$state" = Z ]
}
