#!/bin/sh
# window_system_lost.sh BUILD_DIR: when the X server goes away under a running
# program (vxgame idle in its main menu, playing level 1 or in a file
# selector; vxedit with level 1 open; each under its own server), the program
# prints the X library's message and is gone within 3 s, with a status that
# is not 0 and no fault on the way.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test window_system_lost      # its server is the first case's
scratch_data "$build"

for state in game-menu game-play game-dialog editor; do
    [ $state = game-menu ] || start_xvfb || exit 1
    rm -f "$run/out.log" "$run/edit.log"
    if ! start_in $state; then
        fail=1; kill -KILL $pid 2>/dev/null; kill $XVFB_PID; continue
    fi
    kill $XVFB_PID
    wait_exit $pid 3
    output=$(cat "$run/out.log" "$run/edit.log" 2>/dev/null)
    echo "$state: status $STATUS"
    if [ "$STATUS" = timeout ]; then
        echo "FAIL: $state: the program was still running 3 s after its X server went away"; fail=1
    elif [ "$STATUS" = 0 ]; then
        echo "FAIL: $state: a lost X server ended the program with status 0"; fail=1
    fi
    if ! echo "$output" | grep -q -E "X connection to .* broken|XIO: +fatal IO error"; then
        echo "FAIL: $state: no message from the X library"; echo "$output"; fail=1
    fi
    if echo "$output" | grep -q -E "Sanitizer|runtime error"; then
        echo "FAIL: $state: a fault on the way out"; echo "$output"; fail=1
    fi
done
cd /; rm -rf "$run"
exit $fail
