#!/bin/sh
# game_banner.sh BUILD_DIR: a banner waits for a new key press. Level 1 is
# given a time limit of one second; the right key is held through the end of
# the time, and the "Time Up!" banner stays on the screen while the key is
# still held (X repeats it) and after it is let go, until another key comes.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
begin_test game_banner

scratch_data "$build"
# The Start item's initial_time (word 8) := 1; a Message item has one more line.
awk 'NR == 4 { items = $1 }
     { line[NR] = $0 }
     END {
         at = 20 + 10000
         for (i = 0; i < items; i++) {
             if (line[at + 1] == 5 && !done) { line[at + 9] = 1; done = 1 }
             at += line[at + 1] == 10 ? 17 : 16
         }
         for (n = 1; n <= NR; n++) print line[n]
     }' LEVELS/LEVEL001.VXL > short.vxl && mv short.vxl LEVELS/LEVEL001.VXL
start_game "$build" 0-title || exit 1


press Return
xdotool keydown Right
sleep 6
shot 1-held
sleep 1
shot 2-still-held
xdotool keyup Right
sleep 1
shot 3-let-go
if [ "$(shot_sum 1-held)" != "$(shot_sum 2-still-held)" ] || [ "$(shot_sum 2-still-held)" != "$(shot_sum 3-let-go)" ]; then
    echo "FAIL: the banner did not wait for a new key while the right key was held"; fail=1
fi
press space
sleep 0.5
shot 4-answered
if [ "$(shot_sum 3-let-go)" = "$(shot_sum 4-answered)" ]; then
    echo "FAIL: a new key press did not end the banner"; fail=1
fi
# The level's time keeps running out: end the program here.
kill $pid
wait $pid 2>/dev/null
cd /; rm -rf "$run"
exit $fail
