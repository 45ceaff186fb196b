# Starts a private Xvfb for the tests and stops it when the calling script exits.
start_xvfb() {
    local build_dir="$1"
    local display_number=99
    while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
        display_number=$((display_number + 1))
    done
    # -noreset: JUCE looks window-manager atoms up with only_if_exists, so they are interned once
    # below and must survive the last client disconnecting.
    Xvfb ":$display_number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
    export DISPLAY=":$display_number"
    for _ in $(seq 50); do
        "$build_dir/tools/intern-x11-atoms" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "Xvfb did not start; tests that need a display will skip" >&2
    unset DISPLAY
}
