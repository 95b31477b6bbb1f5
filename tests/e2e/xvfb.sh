# xvfb.sh: sourced by the end-to-end tests: starts a private Xvfb on a free display.
# Sets DISPLAY and stops the server when the test's shell exits.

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
