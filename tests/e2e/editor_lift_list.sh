#!/bin/sh
# editor_lift_list.sh BUILD_DIR: S shows the lift list, and whatever key
# closes it, tapped or held, stays with the list: the edit view comes back
# with no quit question (which ENTER would answer Yes, losing the level) and
# no list shown again. ESC in the edit view still asks, and No goes on.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_lift_list
scratch_data "$build" || exit 1

# window_colours SHOT: how many colours the editor's window holds in that screenshot.
window_colours() {
    convert "$SHOTS/$1.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %k info:
}

start_editor 0-edit-view 1 || exit 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
point 150 250                   # on the level, away from the windows and the edges

for closing in "Escape 0.08" "Escape 0.5" "Return 0.08" "space 0.08" "s 0.08" "s 0.5" "q 0.5"; do
    set -- $closing
    name="$1-$2"
    press s
    shot "list-$name"
    [ "$(window_colours "list-$name")" -le 4 ] || { echo "FAIL: S did not show the lift list"; fail=1; }
    press "$1" "$2"
    sleep 0.5
    shot "closed-$name"
    [ "$(window_colours "closed-$name")" -ge 16 ] ||
        { echo "FAIL: the list closed with $1 held $2 s does not give back the edit view"; fail=1; }
    press Return
    sleep 0.5
    if ! running $pid; then
        echo "FAIL: the list closed with $1 held $2 s, then ENTER, ended the editor"
        cat "$run/edit.log"
        exit 1
    fi
done

# ESC still asks, and No goes on editing; ESC and Yes quit.
press Escape
sleep 0.5
shot quit-question
press n
sleep 0.5
running $pid || { echo "FAIL: No to the quit question ended the editor"; exit 1; }
press Escape
sleep 0.5
press y
wait_exit $pid 20
[ "$STATUS" = 0 ] || { echo "FAIL: ESC and Yes should exit with 0, not $STATUS"; fail=1; }

cd /; rm -rf "$run"
exit $fail
