#!/bin/sh
# game_play.sh BUILD_DIR: "Start New Game" under Xvfb plays level 1: holding
# the right key moves the player (the picture changes), the status line's time
# runs, ESC leaves for the menu (where an arrow still held from play moves
# nothing) and ESC again ends the program with status 0.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test game_play

scratch_data "$build"
start_game "$build" 0-title || exit 1

# "Start New Game" is highlighted at start.
press Return
sleep 3
shot 1-playing
sleep 2.5
shot 2-later
if [ "$(shot_sum 1-playing 225 0 190 20)" = "$(shot_sum 2-later 225 0 190 20)" ]; then
    echo "FAIL: the status line did not change while playing"; fail=1
fi
press Right 1.5
sleep 0.5
shot 3-ran-right
if [ "$(shot_sum 2-later 0 20 640 460)" = "$(shot_sum 3-ran-right 0 20 640 460)" ]; then
    echo "FAIL: holding right changed nothing on the screen"; fail=1
fi
press space 0.3
sleep 0.1
shot 4-jump
press Escape 0.4
sleep 2
shot 5-menu
if ! running $pid; then
    echo "FAIL: leaving the game with ESC ended the program instead of showing the menu"; fail=1
fi
# Play ends with an arrow still held (aiming up as ESC is pressed): back in
# the menu, the arrow moves nothing, and "Resume Current Game" is still
# highlighted as after the plain ESC above.
press Return
sleep 1.5
xdotool keydown Up
sleep 0.3
press Escape
sleep 1
xdotool keyup Up
sleep 1.5
shot 6-menu-after-held-up
if [ "$(shot_sum 5-menu 0 38 640 68)" != "$(shot_sum 6-menu-after-held-up 0 38 640 68)" ]; then
    echo "FAIL: the arrow held when play ended moved the menu's highlight"; fail=1
fi
press Escape
wait_exit $pid 30
if [ "$STATUS" != 0 ]; then
    echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
