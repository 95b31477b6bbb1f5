#!/bin/sh
# editor_viewer.sh BUILD_DIR: vxedit 5; the view moved to the DizeVar with the
# Zoom Full Screen; "View" on it opens the enemy viewer; its X-speed slider is
# dragged to the right end and its Drop Mode button clicked; ESC leaves;
# "Save and Quit" saves exactly those two words; vxgame then plays level 5.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_viewer
scratch_data "$build" || exit 1
cp LEVELS/LEVEL005.VXL "$run/original.VXL"

start_editor 1-level5 5 || exit 1
# Zoom Full Screen; the right button over map cell (20, 76) makes it the
# view's corner: the DizeVar (cell 22, 89) is then drawn at (40, 260).
menu_line 6
click 81 305 3
sleep 0.5
shot 2-view-on-dizevar
# The right button on the DizeVar; line 3 of its menu ("View ---") lies 8
# pixels below the pointer.
point 50 270
xdotool mousedown 3
sleep 0.3
point 50 278
xdotool mouseup 3
xdotool mousemove_relative 1 0
sleep 1.5
shot 3-viewer
if [ "$(colours_in 3-viewer)" -lt 16 ]; then
    echo "FAIL: the viewer drew nothing"; fail=1
fi
# Row 3 (y 100..116): the X-speed slider, its knob at 440 for 1.0 of 0.5..4.
drag 440 108 639 108
shot 4-slider
# Row 6 (y 154..170): Drop Mode.
click 520 162
shot 5-drop-mode
press Escape
sleep 1
shot 6-back
menu_line 14
press Return
saved_level5 --fields
changes=$(echo "$diff" | sed -n '2,$p')
expected_words="enemy_float_2 enemy_int_7"
got_words=$(echo "$changes" | awk '{print $1 "_" $3 "_" $4}' | tr -d ':' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$got_words" != "$expected_words" ]; then
    echo "FAIL: the saved level should differ in the DizeVar's speed and drop mode only, not: $changes"; fail=1
fi
echo "$changes" | grep -q "float 2: 1 -> 4" || { echo "FAIL: the X-speed should be 4 at the slider's end"; fail=1; }
echo "$changes" | grep -q "int 7: 1 -> 0" || { echo "FAIL: Drop Mode should be switched off"; fail=1; }

# The game plays the edited level.
play_level 5 7-playing
cd /; rm -rf "$run"
exit $fail
