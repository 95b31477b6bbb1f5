#!/bin/sh
# editor_creators.sh BUILD_DIR: vxedit 5; the selection window's door
# template makes a door (its place and destination picked on the map), the
# message template a message of typed text, the lift template a lift of two
# steps; S shows the lift list; the lift viewer widens the new lift, runs the
# lifts and names the new lift (the name dialog answering only what is typed
# into it); "Save and Quit" saves them all, and vxgame plays the level.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_creators
scratch_data "$build" || exit 1
cp LEVELS/LEVEL005.VXL "$run/original.VXL"

# map_click COLUMN ROW: a click on that block of the 400-pixel zoom map.
map_click() {
    click $(($1 * 4 + 1)) $(($2 * 4 + 1))
    sleep 0.5
}

start_editor 1-level5 5 || exit 1
# The "Special Items" row: door, start, exit, key, VovEvide, message, Cloner,
# lift templates, 20 pixels apart from x 310 at y 138.
click 310 138
sleep 1
shot 2-door-location
map_click 10 80
shot 3-door-destination
map_click 20 80
sleep 1
shot 4-door-made

click 410 138
sleep 1
shot 5-message-editor
xdotool type --delay 120 "Hello"
press Return
xdotool type --delay 120 "world"
sleep 0.5
shot 6-message-typed
click 150 196
sleep 1
map_click 30 80
sleep 1
shot 7-message-made

click 450 138
sleep 1
shot 8-lift-creator
click 320 165
sleep 1
map_click 20 72
sleep 0.5
shot 9-step-panel
click 470 97
sleep 1
map_click 25 72
sleep 0.5
click 470 133
sleep 1
shot 10-lift-made

press s
sleep 1
shot 11-lift-list
if [ "$(colours_in 11-lift-list)" -gt 4 ]; then
    echo "FAIL: the lift list should be plain text on black"; fail=1
fi
press x
sleep 1
shot 12-after-list

# The message creator left the view's corner at block (18, 68): the new
# lift (block 20, 72) stands at (40, 80), found under the pointer within 10
# pixels of its corner; line 3 of its menu is "View".
point 45 85
xdotool mousedown 3
sleep 0.3
point 45 93
xdotool mouseup 3
xdotool mousemove_relative 1 0
sleep 1.5
shot 13-lift-viewer
# The width slider (row 3, y 100..118): its knob at 413 for 3 of 1..99.
drag 413 109 430 109
# "Run Lifts" (row 2, y 80..98) runs until ESC; a key typed in the viewer
# afterwards is not for the name dialog. The first click on "Name:" (row 6)
# opens the dialog on the old name alone: neither the ESC nor the q answers it.
click 440 89
sleep 1
shot 13b-running
press Escape
sleep 0.5
press q
click 520 169
sleep 1
shot 14-name-dialog
# The new lift has no name yet: a q let through would make it "qUp".
xdotool type --delay 120 "Up"
press Return
sleep 1
shot 15-renamed
press Escape
sleep 1
menu_line 14
press Return
saved_level5
set -- $diff
# cells N value V items I1 I2 enemies E1 E2 lifts L1 L2
[ "$7" = $(($6 + 2)) ] || { echo "FAIL: a door and a message more should be saved"; fail=1; }
[ "$9" = "${10}" ] || { echo "FAIL: the enemies should be as they were"; fail=1; }
[ "${13}" = $((${12} + 1)) ] || { echo "FAIL: one lift more should be saved"; fail=1; }
grep -q "^Hello~world$" LEVELS/LEVEL005.VXL || { echo "FAIL: the typed message is not in the level"; fail=1; }
grep -q "^Up$" LEVELS/LEVEL005.VXL || { echo "FAIL: the lift's new name is not in the level"; fail=1; }

play_level 5 16-playing
cd /; rm -rf "$run"
exit $fail
