#!/bin/sh
# editor_zoom.sh BUILD_DIR: vxedit 5; "Zoom Full Screen" shows the whole level
# and its panel; a selection dragged on the map is filled with the Draw Item's
# block by "Block Fill", pasted once more beside itself, saved as a selection
# file and pasted from it a third time; the right button leaves with the exit
# window as the new view; "Save and Quit" saves exactly the filled and pasted
# cells and exits with 5.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test editor_zoom
scratch_data "$build" || exit 1
cp LEVELS/LEVEL005.VXL "$run/original.VXL"

start_editor 1-level5 5 || exit 1
# The palette's sixth block (selection window at x 300, block grid from y 204).
click 411 214
menu_line 6
shot 2-zoom-screen
# The map is 400 pixels square, 4 a block: cells (5, 5) to (9, 7) in the sky.
drag 21 21 37 29
shot 3-selection
# Panel rows are 12 pixels apart from y 60 around x 520: row 14 "Block Fill".
click 520 233
shot 4-filled
# Row 10 arms "Paste Selection"; a click on cell (20, 5) pastes the filled
# cells there; row 10 again disarms it.
click 520 185
click 81 21
click 520 185
shot 4b-pasted
# Row 11 "Save Selection" proposes "sel0.sel"; ENTER writes it (a key typed on
# the zoom screen before, ignored there, is not typed into the name). Row 12 "Paste
# From Disk" proposes "default.sel" (a copy of it here); ENTER loads it and
# arms the paste; a click on cell (30, 5) pastes it; row 12 again disarms.
press a
click 520 197
shot 4c-save-selector
press Return
sleep 0.5
[ -s sel0.sel ] || { echo "FAIL: Save Selection wrote no sel0.sel"; fail=1; }
cp sel0.sel default.sel
click 520 209
shot 4d-load-selector
press Return
sleep 0.5
point 121 21
shot 4e-paste-from-disk
click 121 21
click 520 209
shot 4f-pasted-from-disk
if [ "$(colours_in 2-zoom-screen)" -lt 16 ]; then
    echo "FAIL: the zoom screen drew nothing"; fail=1
fi
# Leave with the right button over cell (10, 10): the view's new corner.
click 41 41 3
sleep 0.5
shot 5-back-to-editing
menu_line 14
press Return
saved_level5
set -- $diff
# cells N value V items I1 I2 enemies E1 E2 lifts L1 L2
if [ "$2" != 45 ] || [ "$6" != "$7" ] || [ "$9" != "${10}" ] || [ "${12}" != "${13}" ]; then
    echo "FAIL: the saved level should differ by the 5 x 3 filled cells and their two copies only"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
