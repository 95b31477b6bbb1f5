#!/bin/sh
# game_dialogs.sh BUILD_DIR: vxgame's dialogs under Xvfb. The chosen line of
# the graphics-mode dialog and of "Save game as..." is legible (its text and
# its bar contrast); ENTER held to close "Save game as..." saves once; loading
# a damaged saved game shows a message, with the prompt to press a key under
# it, that stays until a key is pressed.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test game_dialogs

scratch_data "$build"
start_game "$build" 0-title || exit 1


# legible SHOT X Y W H: the two commonest colours of that part of a
# screenshot (a highlight bar and its text) have a contrast ratio of at least
# 4.5, as the web's text guidelines ask.
legible() {
    convert "$SHOTS/$1.png" -crop "$4x$5+$2+$3" +repage txt:- |
        awk 'BEGIN { hex = "0123456789ABCDEF" }
             NR > 1 { n[$3]++ }
             function lum(h,   i, c, v, s) {
                 s = 0
                 for (i = 0; i < 3; i++) {
                     c = index(hex, substr(h, 2 + 2 * i, 1)) * 16 - 16
                     c = (c + index(hex, substr(h, 3 + 2 * i, 1)) - 1) / 255
                     v = c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4
                     s += (i == 0 ? 0.2126 : i == 1 ? 0.7152 : 0.0722) * v
                 }
                 return s
             }
             END {
                 for (c in n) if (n[c] > n1) { n2 = n1; c2 = c1; n1 = n[c]; c1 = c }
                              else if (n[c] > n2) { n2 = n[c]; c2 = c }
                 if (c2 == "") exit 1
                 a = lum(c1); b = lum(c2)
                 r = a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05)
                 printf "%s on %s: contrast %.1f\n", c2, c1, r
                 exit r >= 4.5 ? 0 : 1
             }'
}

# Options Menu, its Screen Mode line: the chosen driver's line.
press Down; press Down
press Return
sleep 0.5
for i in 1 2 3 4 5 6; do press Down; done
press Return
sleep 1
shot 1-mode-dialog
legible 1-mode-dialog 185 208 150 5 ||
    { echo "FAIL: the graphics-mode dialog's chosen line is not legible"; fail=1; }
press Escape
sleep 0.5
press Escape
sleep 0.5

# Back on "Options Menu"; up twice is "Start New Game" (the game lines are
# skipped). A game in progress, then back to the menu: "Resume Current Game"
# is highlighted; Load Game and Save Game follow.
press Up; press Up
press Return
sleep 3
press Escape 0.4
sleep 2
press Down; press Down
press Return
sleep 1
shot 2-save-selector
legible 2-save-selector 185 193 150 5 ||
    { echo "FAIL: the saved-game selector's chosen line is not legible"; fail=1; }
# Held a little: the selector closes on the press, the key is still down after.
press Return 0.4
sleep 1
shot 3-after-save
[ -f untitled.vsg ] || { echo "FAIL: Save Game wrote no untitled.vsg"; fail=1; }

# The saved game cut short, then Load Game (the line above Save Game): its
# message is still there after the three seconds it used to last, and a key
# takes it away.
head -n 5000 untitled.vsg > cut.vsg && mv cut.vsg untitled.vsg
press Up
press Return
sleep 1
press Return
sleep 1
shot 4-load-error
# The prompt under the message (from y 382) says a key goes on; right of the
# level preview (x 472 on) it stands on the black background alone.
prompt_colours=$(convert "$SHOTS/4-load-error.png" -crop 96x8+472+382 +repage -format %k info:)
if [ "$prompt_colours" -lt 2 ]; then
    echo "FAIL: no prompt under the Load Game error"; fail=1
fi
sleep 3.5
shot 5-load-error-later
if [ "$(shot_sum 4-load-error)" != "$(shot_sum 5-load-error-later)" ]; then
    echo "FAIL: the Load Game error did not stay until a key was pressed"; fail=1
fi
press space
sleep 1
shot 6-after-error
if [ "$(shot_sum 5-load-error-later)" = "$(shot_sum 6-after-error)" ]; then
    echo "FAIL: a key did not take the Load Game error away"; fail=1
fi
press Escape
wait_exit $pid 20
if [ "$STATUS" != 0 ]; then
    echo "FAIL: ESC should quit from the main menu: $STATUS"; fail=1
fi
cd /; rm -rf "$run"
exit $fail
