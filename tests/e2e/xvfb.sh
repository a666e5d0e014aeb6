# Sourced by tests/e2e/session.sh and bench/run.sh: starts a private Xvfb.
#   start_xvfb FOLDER   sets xvfb_pid and display (":N"), logs to FOLDER/xvfb.log
# Xvfb picks a free display itself and names it once it accepts clients: only
# the server can tell a number in use, since X also listens on abstract
# sockets that no file in /tmp shows (a container or a private /tmp would
# otherwise let two sessions share one server).
start_xvfb() {
    local folder=$1 number
    display=
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
        3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        # read fails until the whole line, newline included, is there.
        if read -r number <"$folder/display" 2>/dev/null && [[ $number =~ ^[0-9]+$ ]] \
            && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
            display=":$number"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "no X server could be started" >&2
    cat "$folder/xvfb.log" >&2
    return 1
}
