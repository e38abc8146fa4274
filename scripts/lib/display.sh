# Sourced: start_virtual_display [WIDTHxHEIGHTxDEPTH] starts Xvfb (1280x1024x24 unless given) on a
# free display number and exports DISPLAY; stop_virtual_display stops exactly that server, by its
# process id.
CV_XVFB_PID=

start_virtual_display() {
    local number screen=${1:-1280x1024x24}
    for number in $(seq 90 140); do
        [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
        Xvfb ":$number" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
        CV_XVFB_PID=$!
        local tries
        for tries in $(seq 300); do  # half a minute at most: slow on a busy machine
            if xdpyinfo -display ":$number" >/dev/null 2>&1; then
                # Another run may have taken the same free number at the same moment: its server then
                # answers here while ours gave up, and ending that run would take this run's windows
                # with it. The number is ours only when the lock names our server.
                if [ "$(tr -d ' \n' <"/tmp/.X${number}-lock" 2>/dev/null)" = "$CV_XVFB_PID" ]; then
                    export DISPLAY=":$number"
                    return 0
                fi
                break
            fi
            kill -0 "$CV_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$CV_XVFB_PID" 2>/dev/null || true
        CV_XVFB_PID=
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_virtual_display() {
    if [ -n "$CV_XVFB_PID" ]; then
        kill "$CV_XVFB_PID" 2>/dev/null || true
        wait "$CV_XVFB_PID" 2>/dev/null || true
        CV_XVFB_PID=
    fi
}
