#!/bin/sh
# editor_edit.sh BUILD_DIR: vxedit 5 opens level 5; a block picked from the
# palette is dragged over the level; "Save and Quit" saves it and exits with 5.
# Help and a size change from the menu; ESC and Yes quit with 0; vxedit alone
# opens the "Load Level" selector.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_edit
scratch_data "$build" || exit 1
cp LEVELS/LEVEL005.VXL "$run/original.VXL"

# The palette's sixth block (selection window at x 300, its block grid from
# y 204), then a 3 x 3 rectangle dragged in the free left half of the view.
start_editor 1-level5 5 || exit 1
click 411 214
drag 50 290 95 335
# The ninth template (the first enemy, after the eight creators), placed with a click.
click 471 138
click 150 250
shot 2-placed
# Right click: the menu opens 20 pixels above the pointer, 8 pixels a line;
# releasing on line 14 is "Save and Quit". The selector then saves as LEVEL005.
point 150 100
xdotool mousedown 3
sleep 0.3
point 150 196
shot 3-menu
xdotool mouseup 3
xdotool mousemove_relative 1 0
sleep 1
shot 4-save-selector
press Return
saved_level5
set -- $diff
# cells N value V items I1 I2 enemies E1 E2 lifts L1 L2
if [ "$2" -lt 1 ] || [ "$2" -gt 9 ] || [ "$4" -le 0 ] || [ "$6" != "$7" ] ||
   [ "${10}" != $(($9 + 1)) ] || [ "${12}" != "${13}" ]; then
    echo "FAIL: the saved level should differ by the dragged blocks and one enemy only"; fail=1
fi

# S says the lift list is still to come; ESC and Help show the help and
# editing goes on; "Help Screens" and the status window's "?" show help too;
# "800x600" changes the size and keeps it in the configuration; "Save Level"
# writes the level. ESC asks; Yes quits with 0, as nothing was handed back.
cp LEVELS/LEVEL005.VXL "$run/saved.VXL"
start_editor 5-again 5 || exit 1
rm LEVELS/LEVEL005.VXL          # "Save Level" must write it again
press s                         # the lift list is still to come and says so
shot 5d-lift-list
press Return
press Escape                    # the quit question's Help, then on editing
sleep 0.5
press h
sleep 1
shot 5e-quit-help
press Escape
sleep 1
menu_line 15
shot 5a-help
press Escape
sleep 1
click 600 40            # the status window's "?"
shot 5c-status-help
press Escape
sleep 1
menu_line 10
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || { echo "FAIL: the window is $WIDTH x $HEIGHT after 800x600"; fail=1; }
shot 5b-800x600
menu_line 13
press Return
sleep 1
[ -f LEVELS/LEVEL005.VXL ] && set -- $("$build/tests/level_diff" "$run/saved.VXL" LEVELS/LEVEL005.VXL) &&
    [ "$2" = 0 ] || { echo "FAIL: Save Level did not write the level as it was"; fail=1; }
press Escape
sleep 0.5
shot 6-quit-question
press y
wait_exit $pid 20
[ "$STATUS" = 0 ] || { echo "FAIL: ESC and Yes should exit with 0, not $STATUS"; fail=1; }
grep -q "lsx *= *800" vorbix.cfg && grep -q "lsy *= *600" vorbix.cfg ||
    { echo "FAIL: the size is not in the configuration"; cat vorbix.cfg; fail=1; }

# No level: the "Load Level" selector comes first; cancelled, the editor goes
# on with an empty level, and even Save and Quit hands nothing back.
"$build/vxedit" > "$run/edit.log" 2>&1 &
pid=$!
wait_window "Vorbix level editor" || { echo "FAIL: no editor window"; exit 1; }
sleep 1.5
shot 7-load-selector
press Escape
sleep 1
wait_drawn 8-empty-level || true
press Escape
sleep 0.5
press y
wait_exit $pid 20
[ "$STATUS" = 0 ] || { echo "FAIL: vxedit without a level should exit with 0, not $STATUS"; fail=1; }

cd /; rm -rf "$run"
exit $fail
