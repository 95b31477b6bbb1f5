#!/bin/sh
# game_editor_handover.sh BUILD_DIR: the options menu's "Level Editor" runs the
# vxedit beside vxgame with the start level, and the game comes back whatever
# the editor does: a level handed back (7) becomes the start level, 255 and 0
# keep it, a missing editor or one killed by a signal only gives a message.
# TERM to the game while it waits for an editor that ignores the TERM passed
# on to it: the editor is killed after a few seconds and the game ends by TERM.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test game_editor_handover

run=$(mktemp -d)
mkdir "$run/bin" "$run/data"
cp -r "$build/data/." "$run/data/"
rm -f "$run/data/vorbix.cfg"
cp "$build/vxgame" "$run/bin/vxgame"
stand_in() {
    printf '#!/bin/sh\necho "$1" >> %s/editor.log\n%s\n' "$run" "$1" > "$run/bin/vxedit"
    chmod +x "$run/bin/vxedit"
}

# start_on_level_editor SHOT: vxgame started, its options menu open with
# "Level Editor" highlighted (Start New Game -> Load Game -> Options Menu,
# then down to it); sets pid.
start_on_level_editor() {
    "$run/bin/vxgame" > "$run/out.log" 2>&1 &
    pid=$!
    wait_window Vorbix || { echo "FAIL: no window"; cat "$run/out.log"; exit 1; }
    wait_drawn "$1" || { echo "FAIL: the title was not drawn"; exit 1; }
    press Down; press Down; press Return
    sleep 0.5
    for i in 1 2 3 4 5 6 7; do press Down; done
}

cd "$run/data"
start_on_level_editor 0-title

# editor_round SHOT RUNS: choose "Level Editor", wait until the editor has
# been run RUNS times in all and the game's window is back, then give the
# game time to show any message and return to its menu.
editor_round() {
    press Return
    i=0
    while [ "$(cat "$run/editor.log" 2>/dev/null | wc -l)" -lt "$2" ] && [ $i -lt 100 ]; do
        sleep 0.1; i=$((i + 1))
    done
    sleep 0.5
    wait_window Vorbix || { echo "FAIL: the game did not come back after $1"; fail=1; }
    sleep 2
    wait_drawn "$1" || { echo "FAIL: nothing drawn after $1"; fail=1; }
    echo "$1: the editor ran $(cat "$run/editor.log" 2>/dev/null | wc -l) times"
}

stand_in "exit 7";        editor_round 1-after-7 1
stand_in "exit 255";      editor_round 2-after-255 2
stand_in "exit 0";        editor_round 3-after-0 3
stand_in 'kill -9 $$';    editor_round 4-after-signal 4
rm -f "$run/bin/vxedit";  editor_round 5-no-editor 4

press Escape
sleep 0.5
press Escape
wait_exit $pid 20
if [ "$STATUS" != 0 ]; then
    echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1
fi
# The first editor got the start level 1; the level it handed back (7) is
# the start level for every editor after it.
got=$(tr '\n' ' ' < "$run/editor.log")
if [ "$got" != "1 7 7 7 " ]; then
    echo "FAIL: the editors were given the levels: $got"; fail=1
fi

stand_in "trap '' TERM; echo \$\$ > $run/stubborn.pid; exec sleep 60"
start_on_level_editor 6-title
press Return
i=0
while [ ! -s "$run/stubborn.pid" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
stubborn=$(cat "$run/stubborn.pid" 2>/dev/null)
kill -TERM $pid
wait_exit $pid 10
[ "$STATUS" = 143 ] || { echo "FAIL: TERM during the hand-over: status $STATUS, not 143"; fail=1; }
if [ -z "$stubborn" ] || running "$stubborn"; then
    echo "FAIL: an editor that ignores TERM was left running (pid ${stubborn:-unknown})"; fail=1
    [ -n "$stubborn" ] && kill -KILL "$stubborn"
fi
cd /; rm -rf "$run"
exit $fail
