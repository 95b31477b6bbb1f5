#!/bin/sh
# programs_start.sh BUILD_DIR: without a shape file both programs stop with a
# message and a failure (vxedit with 255, the code the game reads as failed);
# without their X display they name the display they could not open.
set -u
build="$1"
. "$(dirname "$0")/xvfb.sh"
start_xvfb || exit 1
# The X libraries keep some memory until exit; that is not ours to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fail=0

empty=$(mktemp -d)
cd "$empty"
timeout 20 "$build/vxgame" > out.log 2>&1
status=$?
if [ $status -eq 0 ] || ! grep -q "can't load the shape file sprit001.vx" out.log; then
    echo "FAIL: vxgame without a shape file: status $status"; cat out.log; fail=1
fi
timeout 20 "$build/vxedit" > out.log 2>&1
status=$?
if [ $status -ne 255 ]; then
    echo "FAIL: vxedit without a shape file should exit 255, not $status"; fail=1
fi

# No X display to be had: each program says which one it could not open.
nowhere=$((${DISPLAY#:} + 500))
while [ -e "/tmp/.X$nowhere-lock" ] || [ -e "/tmp/.X11-unix/X$nowhere" ]; do
    nowhere=$((nowhere + 1))
done
for program in vxgame vxedit; do
    DISPLAY=":$nowhere" timeout 20 "$build/$program" > out.log 2>&1
    if ! grep -q "can't start the .*library: can't open the X display \":$nowhere\"" out.log; then
        echo "FAIL: $program without its X display does not name it:"; cat out.log; fail=1
    fi
done
cd /; rm -rf "$empty"
exit $fail
