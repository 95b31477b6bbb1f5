#!/bin/sh
# help_screens.sh BUILD_DIR: vxgame under Xvfb: "Help Screens" in the main menu
# shows the help viewer, a tap of DOWN or UP moves it a line, PAGE DOWN moves
# it on, ESC goes back to the menu and ESC again ends the program with status
# 0. Then the same on a 640 x 400 screen: the viewer opens at 640 x 480 and
# the game goes back to 640 x 400.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test help_screens
rm -rf "$SHOTS"


# window_size: the size of the game's window, as WxH.
window_size() {
    xdotool getwindowgeometry "$WINDOW" 2>/dev/null | sed -n 's/.*Geometry: *//p'
}

# refocus: a mode change maps the window again, and without a window manager
# nothing gives it the keyboard back.
refocus() {
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
    sleep 0.3
}

# highlighted_line SHOT: the main-menu line drawn in the highlight colour
# (lines are 8 pixels apart from y 26 on a 640-wide screen); 0 for none.
highlighted_line() {
    for n in 2 3 4 5 6 7 8 9; do
        if convert "$SHOTS/$1.png" -crop "640x8+0+$((26 + 8 * n))" +repage txt:- |
            grep -q '#82AAFF'; then
            echo $n
            return
        fi
    done
    echo 0
}

# Start New Game -> Load Game -> Options Menu -> Help Screens: without a game
# in progress the menu skips "Resume Current Game" and "Save Game". The menu
# empties the key buffer when it starts, so it is given time to get there.
# Its mouse reading can move the highlight on its own under load; a stray
# move is put right (and noted) so that the help screens are what is tested.
open_help() {
    sleep 1.5
    press Down; press Down; press Down
    sleep 0.3
    shot "$1-on-help-line"
    tries=0
    line=$(highlighted_line "$1-on-help-line")
    while [ "$line" != 8 ] && [ $tries -lt 6 ]; do
        echo "note: three Downs from Start New Game reached line $line, not 8"
        if [ "$line" -lt 8 ]; then press Down; else press Up; fi
        sleep 0.3
        shot "$1-on-help-line"
        line=$(highlighted_line "$1-on-help-line")
        tries=$((tries + 1))
    done
    press Return
    sleep 1.5
}

scratch_data "$build"
# The menu reads mouse motion from the middle of its screen: start the
# pointer there, or its first reading moves the highlight.
xdotool mousemove 320 240
"$build/vxgame" > "$run/out.log" 2>&1 &
pid=$!
wait_window Vorbix || { echo "FAIL: no window"; cat "$run/out.log"; exit 1; }
wait_drawn 1-menu || { echo "FAIL: the menu was not drawn"; exit 1; }

open_help 1b
shot 2-help
if [ "$(shot_sum 1-menu 0 0 640 480)" = "$(shot_sum 2-help 0 0 640 480)" ]; then
    echo "FAIL: choosing Help Screens left the menu on the screen"; fail=1
fi
# A tap of DOWN is one line: two taps and a tap of UP show what one tap did.
press Down
sleep 0.3
shot 2a-down
press Down
press Up
sleep 0.3
shot 2b-down-down-up
if [ "$(shot_sum 2-help 0 0 640 480)" = "$(shot_sum 2a-down 0 0 640 480)" ]; then
    echo "FAIL: DOWN did not scroll the help"; fail=1
elif [ "$(shot_sum 2a-down 0 0 640 480)" != "$(shot_sum 2b-down-down-up 0 0 640 480)" ]; then
    echo "FAIL: a tap of DOWN or UP scrolled more than one line"; fail=1
fi
press Next
sleep 0.5
shot 3-page-down
if [ "$(shot_sum 2-help 0 0 640 480)" = "$(shot_sum 3-page-down 0 0 640 480)" ]; then
    echo "FAIL: PAGE DOWN did not move the help on"; fail=1
fi
press Escape
sleep 1.5
shot 4-back-in-menu
if ! running $pid; then
    echo "FAIL: ESC in the help ended the program"; cat "$run/out.log"; fail=1
fi
if [ "$(shot_sum 3-page-down 0 0 640 480)" = "$(shot_sum 4-back-in-menu 0 0 640 480)" ]; then
    echo "FAIL: ESC left the help on the screen"; fail=1
fi
press Escape
wait_exit $pid 30
if [ "$STATUS" != 0 ]; then
    echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1
fi

# A 640 x 400 screen: the help needs 480 lines.
printf '[GAME]\nsx = 640\nsy = 400\n' > "$run/vorbix.cfg"
xdotool mousemove 320 200
"$build/vxgame" > "$run/out.log" 2>&1 &
pid=$!
wait_window Vorbix || { echo "FAIL: no window at 640 x 400"; cat "$run/out.log"; exit 1; }
wait_drawn 5-menu-400 || { echo "FAIL: the menu was not drawn at 640 x 400"; exit 1; }
size=$(window_size)
if [ "$size" != 640x400 ]; then
    echo "FAIL: the game started at $size, not 640x400"; fail=1
fi
open_help 5b
refocus
shot 6-help-480
size=$(window_size)
if [ "$size" != 640x480 ]; then
    echo "FAIL: the help opened at $size, not 640x480"; fail=1
fi
press Escape
sleep 1.5
refocus
shot 7-menu-400-again
size=$(window_size)
if [ "$size" != 640x400 ]; then
    echo "FAIL: after the help the game is at $size, not 640x400"; fail=1
fi
if ! running $pid; then
    echo "FAIL: leaving the help at 640 x 400 ended the program"; cat "$run/out.log"; fail=1
fi
press Escape
wait_exit $pid 30
if [ "$STATUS" != 0 ]; then
    echo "FAIL: vxgame at 640 x 400 ended with $STATUS"; cat "$run/out.log"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
