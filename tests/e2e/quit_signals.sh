#!/bin/sh
# quit_signals.sh BUILD_DIR: INT (Ctrl+C) or TERM ends vxgame and vxedit within
# 3 s by that signal, as a shell sees it (130, 143), not by an abort (134):
# the library is shut down first, which writes the game's settings.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test quit_signals
scratch_data "$build"

# STATE (see start_in) SIGNAL STATUS
while read -r state signal expected; do
    rm -f "$run/out.log" "$run/edit.log" "$run/vorbix.cfg"
    start_in $state || { fail=1; kill -KILL $pid 2>/dev/null; continue; }
    kill -$signal $pid
    wait_exit $pid 3
    echo "$state, $signal: status $STATUS"
    if [ "$STATUS" != "$expected" ]; then
        echo "FAIL: $state: $signal should end the program with $expected, not $STATUS"
        cat "$run/out.log" "$run/edit.log" 2>/dev/null; fail=1
    elif [ "$state" != editor ] && [ ! -f "$run/vorbix.cfg" ]; then
        echo "FAIL: $state: $signal ended the game without writing its settings"; fail=1
    fi
done <<CASES
game-menu INT 130
game-menu TERM 143
game-play INT 130
game-dialog TERM 143
editor INT 130
editor TERM 143
CASES
cd /; rm -rf "$run"
exit $fail
