#!/bin/sh
# Runs a test program on a display of its own (Xvfb), with or without a
# window manager: run-on-xvfb.sh openbox|bare PROGRAM [ARGS...]
wm=$1
shift
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
wm=$1
shift
if [ "$wm" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    openbox_pid=$!
    # Ready once it has claimed the screen; on a loaded machine (the whole
    # suite in parallel) that has taken over 10 s.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        [ $tries -gt 600 ] && { echo "openbox did not start within 60 s" >&2; exit 1; }
        sleep 0.1
    done
fi
"$@"
status=$?
[ -n "$openbox_pid" ] && kill "$openbox_pid"
exit $status
' run-on-xvfb "$wm" "$@"
