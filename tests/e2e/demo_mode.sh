#!/bin/sh
# demo_mode.sh BUILD_DIR: vxgame under Xvfb: "Demo Mode" from the main menu
# plays a demo (the picture changes on its own), a key ends it, the menu comes
# back with the program still running; a demo ended with ENTER brings the menu
# back without starting a game, and one ESC then ends it with status 0.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test demo_mode

scratch_data "$build"
if ! ls "$run"/demo/*.apl >/dev/null 2>&1; then
    echo "FAIL: the data folder holds no demos"; exit 1
fi
start_game "$build" 0-title || exit 1


# Start New Game -> Load Game -> Options -> Help -> Demo Mode (the game lines
# are skipped without a game in progress).
press Down; press Down; press Down; press Down
shot 1-on-demo
press Return
sleep 1.5
shot 2-demo
sleep 1
shot 3-demo-later
if [ "$(shot_sum 2-demo)" = "$(shot_sum 3-demo-later)" ]; then
    echo "FAIL: nothing moved during the demo"; fail=1
fi
if [ "$(shot_sum 1-on-demo)" = "$(shot_sum 2-demo)" ]; then
    echo "FAIL: the demo did not start"; fail=1
fi

# Any key ends the demo (after its first frames); the menu comes back.
press x
sleep 2.5
shot 4-menu-again
if ! running $pid; then
    echo "FAIL: the key ended the program instead of the demo"; cat "$run/out.log"; fail=1
fi
if [ "$(colours_in 4-menu-again)" -lt 16 ]; then
    echo "FAIL: the menu was not drawn again"; fail=1
fi

# The menu is back on "Start New Game". Demo Mode again, ended this time
# with a tap of ENTER: the menu comes back and does not take that ENTER as
# its choice, so no game starts and one ESC then quits with status 0.
press Down; press Down; press Down; press Down
press Return
sleep 2
press Return
sleep 2.5
shot 5-menu-after-enter
press Escape
wait_exit $pid 10
if [ "$STATUS" != 0 ]; then
    echo "FAIL: after a demo ended with ENTER, ESC should quit from the menu: $STATUS"
    cat "$run/out.log"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
