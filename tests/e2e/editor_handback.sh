#!/bin/sh
# editor_handback.sh BUILD_DIR: vxgame 2, options menu, "Level Editor": the real
# vxedit opens level 2; a block dragged in and "Save and Quit" hand level 2
# back, and the game plays it at once; ESC leads back out to status 0.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_handback
scratch_data "$build" || exit 1
cp LEVELS/LEVEL001.VXL "$run/level1.VXL"
cp LEVELS/LEVEL002.VXL "$run/level2.VXL"

"$build/vxgame" 2 > "$run/out.log" 2>&1 &
pid=$!
wait_window Vorbix || { echo "FAIL: no game window"; cat "$run/out.log"; exit 1; }
wait_drawn 0-title || { echo "FAIL: the title was not drawn"; exit 1; }
game_window=$WINDOW

# Start New Game -> Load Game -> Options Menu; then down to "Level Editor".
press Down; press Down; press Return
sleep 0.5
for i in 1 2 3 4 5 6 7; do press Down; done
press Return
wait_window "Vorbix level editor" || { echo "FAIL: the game did not start the editor"; exit 1; }
wait_drawn 1-editor || { echo "FAIL: the editor drew nothing"; exit 1; }
click 411 214
drag 50 290 95 335
point 150 100
xdotool mousedown 3
sleep 0.3
point 150 196
xdotool mouseup 3
xdotool mousemove_relative 1 0
sleep 1
shot 2-save-selector
press Return

# The game comes back playing the level it was handed.
i=0
while xdotool search --name "^Vorbix level editor\$" >/dev/null 2>&1 && [ $i -lt 100 ]; do
    sleep 0.2; i=$((i + 1))
done
wait_window Vorbix || { echo "FAIL: the game did not come back"; exit 1; }
sleep 1
wait_drawn 3-playing || { echo "FAIL: nothing drawn after the editor"; fail=1; }
sleep 2
shot 4-still-playing
# The status line's time runs only in play.
if [ "$(shot_sum 3-playing 225 0 190 20)" = "$(shot_sum 4-still-playing 225 0 190 20)" ]; then
    echo "FAIL: the handed-back level is not being played"; fail=1
fi

set -- $("$build/tests/level_diff" "$run/level2.VXL" LEVELS/LEVEL002.VXL)
[ "$2" -ge 1 ] || { echo "FAIL: level 2 was not saved with the new blocks"; fail=1; }
set -- $("$build/tests/level_diff" "$run/level1.VXL" LEVELS/LEVEL001.VXL)
[ "$2" = 0 ] || { echo "FAIL: level 1 changed"; fail=1; }

# Out of the game to the options menu, to the main menu, and out.
press Escape 0.4
sleep 2
press Escape
sleep 1
press Escape
wait_exit $pid 30
[ "$STATUS" = 0 ] || { echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1; }
cd /; rm -rf "$run"
exit $fail
