#!/bin/sh
# quit_signals.sh BUILD_DIR: INT (Ctrl+C), TERM, HUP or QUIT (Ctrl+\) ends
# vxgame and vxedit within 3 s by that signal, as a shell sees it (130, 143,
# 129, 131), not by an abort (134): the library is shut down first, which
# writes the settings, those changed just before the signal too. Sent to the
# game while it waits for the editor it started, the signal is passed on:
# both end by it and no editor is left running. A game started with hang-ups
# ignored (nohup) goes on ignoring them.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test quit_signals
scratch_data "$build"
ulimit -c 0     # QUIT's default action writes a core

# to_options: from the game's main menu into its options menu (Start New
# Game -> Load Game -> Options Menu; the game lines are skipped).
to_options() {
    press Down; press Down; press Return
    sleep 0.5
}

# start_case STATE: start_in's states, and game-options (vxgame in its
# options menu, the difficulty just raised to Hard), editor-resized (vxedit
# just switched to 800 x 600) and game-editor (vxgame waiting for the vxedit
# it started from its options menu; sets editor to that editor's pid).
start_case() {
    editor=""
    case "$1" in
    game-options)
        start_game "$build" "$1" || return 1
        to_options
        press Down; press Down; press Down; press Return ;;
    editor-resized)
        start_in editor || return 1
        menu_line 10 ;;
    game-editor)
        start_game "$build" "$1" || return 1
        to_options
        for i in 1 2 3 4 5 6 7; do press Down; done
        press Return
        wait_window "Vorbix level editor" || { echo "FAIL: no editor window"; return 1; }
        wait_drawn "$1-editor" || { echo "FAIL: the editor drew nothing"; return 1; }
        editor=$(pgrep -P $pid -x vxedit) ;;
    *) start_in "$1" ;;
    esac
}

# STATE (see start_case) SIGNAL STATUS SETTING (KEY=VALUE: vorbix.cfg holds
# "KEY = VALUE" afterwards; "-": the game's settings were written at all)
while read -r state signal expected setting; do
    rm -f "$run/out.log" "$run/edit.log" "$run/vorbix.cfg"
    if ! start_case $state; then
        fail=1; kill -KILL $pid $editor 2>/dev/null; continue
    fi
    kill -$signal $pid
    wait_exit $pid 3
    echo "$state, $signal: status $STATUS"
    if [ "$STATUS" != "$expected" ]; then
        echo "FAIL: $state: $signal should end the program with $expected, not $STATUS"
        cat "$run/out.log" "$run/edit.log" 2>/dev/null; fail=1
    fi
    if running "$editor"; then
        echo "FAIL: $state: $signal to the game left its editor running"; fail=1
        kill -KILL "$editor"
    fi
    if [ "$setting" = - ]; then
        if [ "${state#game}" != "$state" ] && [ ! -f "$run/vorbix.cfg" ]; then
            echo "FAIL: $state: $signal ended the game without writing its settings"; fail=1
        fi
    elif ! grep -q "^${setting%%=*} *= *${setting#*=}\$" "$run/vorbix.cfg" 2>/dev/null; then
        echo "FAIL: $state: $signal ended the program without writing $setting"
        cat "$run/vorbix.cfg" 2>/dev/null; fail=1
    fi
done <<CASES
game-menu INT 130 -
game-menu TERM 143 -
game-play INT 130 -
game-play QUIT 131 -
game-dialog TERM 143 -
game-options HUP 129 dif=3
game-options QUIT 131 dif=3
editor INT 130 -
editor TERM 143 -
editor-resized HUP 129 lsx=800
editor-resized QUIT 131 lsx=800
game-editor TERM 143 -
game-editor QUIT 131 -
CASES

# Started with hang-ups ignored (nohup), the game goes on ignoring them.
sh -c 'trap "" HUP; exec "$0"' "$build/vxgame" > "$run/out.log" 2>&1 &
pid=$!
if wait_window Vorbix && wait_drawn nohup; then
    kill -HUP $pid
    sleep 1
    running $pid || { echo "FAIL: HUP ended a game started with hang-ups ignored"; fail=1; }
else
    echo "FAIL: the game started under nohup drew nothing"; fail=1
fi
kill -TERM $pid
wait_exit $pid 3
cd /; rm -rf "$run"
exit $fail
