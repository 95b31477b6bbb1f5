#!/bin/sh
# game_menus.sh BUILD_DIR: vxgame under Xvfb: the title and menu are drawn, keys
# move through the menus, quick taps count in the level select and a nudge of
# the mouse there is one level, a difficulty chosen in the options menu and a
# key set in Keyboard Setup (a key held from before its prompt not taken) are
# in the configuration file after quitting, and ESC leads through the
# closing screen to exit status 0.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test game_menus

scratch_data "$build"
start_game "$build" 1-title || exit 1

# The level select: three quick taps of UP while the previews are drawn give
# level 4, as three slow presses do (after three slow presses back down).
press Up
press Return
xdotool key --delay 5 Up Up Up
sleep 1.5
press Return
sleep 0.5
shot 1a-level-by-taps
press Up
press Return
for i in 1 2 3; do press Down; sleep 0.5; done
press Return
sleep 0.5
press Up
press Return
for i in 1 2 3; do press Up; sleep 0.5; done
press Return
sleep 0.5
shot 1b-level-by-presses
if [ "$(shot_sum 1a-level-by-taps 0 38 640 14)" != "$(shot_sum 1b-level-by-presses 0 38 640 14)" ]; then
    echo "FAIL: quick taps in the level select did not count as presses do"; fail=1
fi
# Back on "Start New Game".

# A nudge of the mouse in the level select, three reports of a pixel as a
# real mouse gives them, is one level, as one press of UP is: level 5 by a
# press, back to 4, then 5 again by a nudge.
select_level_by() {
    press Up
    press Return
    "$@"
    sleep 0.5
    press Return
    sleep 0.5
}
select_level_by press Up
shot 1c-level-5-by-press
select_level_by press Down
select_level_by xdotool mousemove_relative -- 0 -1 sleep 0.01 mousemove_relative -- 0 -1 \
    sleep 0.01 mousemove_relative -- 0 -1
shot 1d-level-5-by-nudge
if [ "$(shot_sum 1c-level-5-by-press 0 38 640 14)" != "$(shot_sum 1d-level-5-by-nudge 0 38 640 14)" ]; then
    echo "FAIL: a nudge of the mouse in the level select did not move one level"; fail=1
fi

# Start New Game -> Load Game -> Options Menu (the game lines are skipped).
press Down; press Down; shot 2-on-options
press Return
sleep 0.5
shot 3-options-menu
# Back to Game Menu -> Keyboard -> Joystick -> Difficulty, chosen once: Hard.
press Down; press Down; press Down
press Return
sleep 0.3
shot 4-difficulty-hard
# Up twice: Keyboard Setup, on its "Up" line. The line is chosen with ENTER
# while x is held; the prompt takes only the key pressed after that, k.
press Up; press Up
press Return
sleep 0.5
xdotool keydown x
press Return
sleep 0.5
xdotool keyup x
sleep 0.3
press k
sleep 0.5
shot 4b-up-is-k
press Escape
sleep 0.5
press Escape
sleep 0.5
press Escape
sleep 0.5
shot 5-closing
wait_exit $pid 20
if [ "$STATUS" != 0 ]; then
    echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1
fi
if ! grep -q '^dif *= *3' "$run/vorbix.cfg" 2>/dev/null; then
    echo "FAIL: the difficulty is not in the configuration:"; cat "$run/vorbix.cfg"; fail=1
fi
if ! grep -q '^up_key *= *37' "$run/vorbix.cfg" 2>/dev/null; then
    echo "FAIL: the up key should be K (37), pressed after the prompt, not the x held before it:"
    grep key "$run/vorbix.cfg"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
