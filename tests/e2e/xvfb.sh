# xvfb.sh: sourced by the end-to-end tests: starts a private Xvfb on a free display.
# Sets DISPLAY and stops the server when the test's shell exits.

# begin_test NAME: the X server, the leak check off (the X libraries keep
# some memory until exit; that is not ours to find), the screenshots' folder
# build/e2e-shots/NAME, and no failure yet. Ends the test when Xvfb fails.
begin_test() {
    start_xvfb || exit 1
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
    SHOTS="$build/e2e-shots/$1"
    fail=0
}

# shot_sum SHOT [X Y W H]: a screenshot, or that part of it, as a checksum.
shot_sum() {
    if [ $# -ge 5 ]; then
        convert "$SHOTS/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | md5sum
    else
        convert "$SHOTS/$1.png" -depth 8 rgb:- | md5sum
    fi
}

# saved_level5 [--fields]: waits for the editor to end with 5 ("Save and
# Quit") and sets diff to what level_diff says of LEVEL005 against the copy
# the test kept in $run/original.VXL.
saved_level5() {
    wait_exit $pid 20
    [ "$STATUS" = 5 ] || { echo "FAIL: Save and Quit should exit with 5, not $STATUS"; cat "$run/edit.log"; fail=1; }
    diff=$("$build/tests/level_diff" "$run/original.VXL" LEVELS/LEVEL005.VXL "$@")
    echo "saved level: $diff"
}

start_xvfb() {
    n=$(( 50 + $$ % 400 ))
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
        n=$((n + 1))
    done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null' EXIT
    export DISPLAY=":$n"
    i=0
    until xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 $XVFB_PID 2>/dev/null; then
            echo "Xvfb did not start on :$n"
            return 1
        fi
        sleep 0.1
    done
}

# wait_window TITLE: waits up to 20 s for a window of that title; sets WINDOW.
wait_window() {
    WINDOW=""
    i=0
    while [ -z "$WINDOW" ]; do
        WINDOW=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
        i=$((i + 1))
        [ $i -gt 200 ] && return 1
        [ -z "$WINDOW" ] && sleep 0.1
    done
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || xdotool windowfocus "$WINDOW"
    # The menus park the pointer in the middle of the window and read how far
    # it moved: start it there, inside the window, so no motion is invented.
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2))
    sleep 0.5
}

# press KEY [HOLD_SECONDS]: holds a key long enough for a polling loop to see it.
press() {
    xdotool keydown "$1"
    sleep "${2:-0.08}"
    xdotool keyup "$1"
    sleep 0.3
}

# shot NAME: a screenshot of the whole screen into $SHOTS/NAME.png.
shot() {
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$1.png"
}

# colours_in NAME: how many distinct colours the screenshot holds.
colours_in() {
    convert "$SHOTS/$1.png" -format %k info:
}

# running PID: that process is there and has not ended (a zombie has).
running() {
    [ -n "$1" ] && ps -o stat= -p "$1" 2>/dev/null | grep -qv Z
}

# wait_exit PID SECONDS: waits for our child process; sets STATUS to its exit
# status, or to "timeout" (and kills it, with KILL: a program stuck on its
# way out may no longer act on TERM). Not for use in a subshell.
wait_exit() {
    i=0
    while running "$1"; do
        i=$((i + 1))
        if [ $i -gt $(($2 * 10)) ]; then
            kill -KILL "$1"
            wait "$1" 2>/dev/null
            STATUS=timeout
            return
        fi
        sleep 0.1
    done
    wait "$1"
    STATUS=$?
}

# wait_drawn NAME: waits up to 15 s until the screen shows a drawn picture (at
# least 16 colours), keeping the last look as screenshot NAME; then lets the
# program settle into its input loop.
wait_drawn() {
    i=0
    while :; do
        shot "$1"
        [ "$(colours_in "$1")" -ge 16 ] && break
        i=$((i + 1))
        [ $i -gt 30 ] && return 1
        sleep 0.5
    done
    sleep 0.7
}

# scratch_data BUILD_DIR: a fresh copy of the built data folder, without a
# configuration file, as the current folder; sets run.
scratch_data() {
    run=$(mktemp -d)
    cp -r "$1/data/." "$run/"
    rm -f "$run/vorbix.cfg"
    cd "$run" || return 1
}

# start_game BUILD_DIR SHOT: starts vxgame in the current folder and waits
# until its first picture is drawn; sets pid. Output goes to $run/out.log.
start_game() {
    "$1/vxgame" > "$run/out.log" 2>&1 &
    pid=$!
    wait_window Vorbix || { echo "FAIL: no window"; cat "$run/out.log"; return 1; }
    wait_drawn "$2" || { echo "FAIL: nothing drawn ($(colours_in "$2") colours)"; return 1; }
}

# point X Y: moves the pointer to (X, Y) in $WINDOW and lets the program see it.
point() {
    xdotool mousemove --window "$WINDOW" "$1" "$2"
    sleep 0.15
}

# click X Y [BUTTON]: a click held long enough for a polling loop; the small
# move after the release makes the release reach the program.
click() {
    point "$1" "$2"
    xdotool mousedown "${3:-1}"
    sleep 0.15
    xdotool mouseup "${3:-1}"
    xdotool mousemove_relative 1 0
    sleep 0.4
}

# drag X1 Y1 X2 Y2 [BUTTON]: holds the button from one point to the other in small steps.
drag() {
    point "$1" "$2"
    xdotool mousedown "${5:-1}"
    sleep 0.2
    for s in 1 2 3 4; do
        xdotool mousemove --window "$WINDOW" $(($1 + ($3 - $1) * s / 4)) $(($2 + ($4 - $2) * s / 4))
        sleep 0.15
    done
    sleep 0.2
    xdotool mouseup "${5:-1}"
    xdotool mousemove_relative 1 0
    sleep 0.5
}

# start_editor SHOT ARGS...: starts vxedit in the current folder and waits
# until it has drawn; sets pid. Output goes to $run/edit.log.
start_editor() {
    shot_name="$1"
    shift
    "$build/vxedit" "$@" > "$run/edit.log" 2>&1 &
    pid=$!
    wait_window "Vorbix level editor" || { echo "FAIL: no editor window"; cat "$run/edit.log"; return 1; }
    wait_drawn "$shot_name" || { echo "FAIL: the editor drew nothing"; return 1; }
}

# menu_line N: in the editor, a right click at (150, 100) released on line N
# of the pop-up menu (it opens 20 pixels above the pointer, 8 pixels a line).
menu_line() {
    point 150 100
    xdotool mousedown 3
    sleep 0.3
    point 150 $((84 + 8 * $1))
    xdotool mouseup 3
    xdotool mousemove_relative 1 0
    sleep 1
}

# play_level LEVEL SHOT: vxgame started on that level plays it for 3 s
# (screenshot SHOT) and is left with ESC twice; sets fail=1 on a fault.
play_level() {
    "$build/vxgame" "$1" > "$run/out.log" 2>&1 &
    pid=$!
    wait_window Vorbix || { echo "FAIL: no game window"; fail=1; return 1; }
    wait_drawn "$2-title" || { echo "FAIL: the game drew nothing"; fail=1; return 1; }
    press Return
    sleep 3
    shot "$2"
    if ! running $pid; then
        echo "FAIL: the game ended while playing level $1"; cat "$run/out.log"; fail=1
    fi
    press Escape 0.4
    sleep 1.5
    press Escape
    wait_exit $pid 30
    [ "$STATUS" = 0 ] || { echo "FAIL: vxgame ended with $STATUS"; cat "$run/out.log"; fail=1; }
}

# start_in STATE: starts a program in the current folder and leaves it in
# STATE once it has drawn: game-menu (vxgame idle in its main menu),
# game-play (vxgame playing level 1), game-dialog (vxgame in the Load Game
# file selector, a dialog of the library's own, where the library's thread
# runs free) or editor (vxedit with level 1 open); sets pid. Output goes to
# $run/out.log or $run/edit.log.
start_in() {
    case "$1" in
    game-menu) start_game "$build" "$1" ;;
    game-play) start_game "$build" "$1" && press Return && sleep 1 ;;
    game-dialog) start_game "$build" "$1" && press Down && press Return && sleep 1 ;;
    editor) start_editor "$1" 1 ;;
    *) echo "no such state: $1"; return 1 ;;
    esac
}
