#!/bin/sh
# cpu.sh [BUILD_DIR]: the processor share of the paced programs under Xvfb:
# vxgame playing level 1, vxgame idle in its main menu and vxedit idle with
# level 1 open, each beside a plain process that sleeps at the program's own
# pass rate (bench/vxsleeper), measured over the same seconds from /proc.
# BUILD_DIR is a build with -DVX_BENCH=ON (default: build-bench).
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd) || exit 1
seconds=${CPU_SECONDS:-30}
. "$here/../tests/e2e/xvfb.sh"
start_xvfb || exit 1
SHOTS=$(mktemp -d)
scratch_data "$build" || exit 1
ticks=$(getconf CLK_TCK)

# Processor time of a process and all its threads, in clock ticks.
cpu_ticks() {
    sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# Times all its threads went to sleep or were put aside.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { s += $2 } END { print s + 0 }'
}

# measure WHAT PID PERIOD_MS: one line for the program and its floor.
measure() {
    "$build/bench/vxsleeper" "$3" &
    floor=$!
    p0=$(cpu_ticks "$2"); f0=$(cpu_ticks $floor); w0=$(wakeups "$2"); t0=$(date +%s%N)
    sleep "$seconds"
    p1=$(cpu_ticks "$2"); f1=$(cpu_ticks $floor); w1=$(wakeups "$2"); t1=$(date +%s%N)
    kill $floor
    wait $floor 2>/dev/null
    awk -v what="$1" -v p=$((p1 - p0)) -v f=$((f1 - f0)) -v w=$((w1 - w0)) \
        -v ns=$((t1 - t0)) -v hz="$ticks" -v period="$3" 'BEGIN {
        s = ns / 1e9
        printf "%-34s %6.2f %% of a core, %5.0f wake-ups/s;  sleeping every %2d ms: %5.2f %%\n",
               what, 100 * p / hz / s, w / s, period, 100 * f / hz / s
    }'
}

# The game: "Start New Game" plays level 1 at the default speed (30 ms a
# frame) with nobody at the keys; then ESC leaves for the main menu, which
# with a game in progress never counts down to the demos.
start_game "$build" game || exit 1
press Return
sleep 4
measure "vxgame playing level 1" $pid 30
press Escape 0.4
sleep 3
measure "vxgame idle in the main menu" $pid 20
press Escape
wait_exit $pid 20

# The editor with level 1, the pointer resting over the level.
start_editor editor 1 || exit 1
point 100 300
sleep 1
measure "vxedit idle with level 1 open" $pid 15
kill $pid
wait $pid 2>/dev/null
cd /
rm -rf "$run" "$SHOTS"
