#!/usr/bin/env bash
# Runs one end-to-end test script inside a private X session:
#   [E2E_HOST=trayer|xfce|lxqt|kde] bash tests/e2e/session.sh tests/e2e/test_something.sh
# Xvfb on a free display, a private D-Bus session, a window manager that does
# not centre windows itself and the tray host named by E2E_HOST (default
# trayer; see hosts.sh), then the script runs with lib.sh sourced.
# A script line "# e2e: no-tray-host" (or E2E_NO_TRAY=1) leaves the tray host
# out; "# e2e: late-host" leaves it to the script, which starts it with
# start_tray_host after the program. Everything started here is ended on exit
# and the script's exit status is passed on.
#
# Needs KESTROVA_BIN (the program) and KESTROVA_E2E_OUT (screenshots, logs).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ -z ${E2E_INNER:-} ]]; then
    # ---- Outer part: X server, temporary folders, the private bus. ----
    [[ $# -eq 1 && -f $1 ]] || { echo "usage: session.sh TEST_SCRIPT" >&2; exit 2; }
    : "${KESTROVA_BIN:?KESTROVA_BIN must name the program}"
    : "${KESTROVA_E2E_OUT:?KESTROVA_E2E_OUT must name the output folder}"
    [[ -x $KESTROVA_BIN ]] || { echo "not executable: $KESTROVA_BIN" >&2; exit 2; }
    script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    mkdir -p "$KESTROVA_E2E_OUT"

    # Zombies waiting for init do not count.
    group_alive() { ps -o stat= -g "$1" 2>/dev/null | grep -qv '^Z'; }

    root=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-e2e.XXXXXX")
    xvfb_pid=
    inner_pid=
    cleanup() {
        # The inner part runs in its own process group; whatever it or the
        # bus started (openbox, trayer, the program, AT-SPI daemons) is in it.
        if [[ -n $inner_pid ]]; then
            kill -TERM -- "-$inner_pid" 2>/dev/null
            for _ in $(seq 40); do group_alive "$inner_pid" || break; sleep 0.05; done
            kill -KILL -- "-$inner_pid" 2>/dev/null
        fi
        if [[ -n $xvfb_pid ]]; then
            kill -TERM "$xvfb_pid" 2>/dev/null
            wait "$xvfb_pid" 2>/dev/null
        fi
        rm -rf "$root"
    }
    trap cleanup EXIT
    trap 'exit 130' INT TERM

    source "$here/xvfb.sh"
    start_xvfb "$root" || exit 1

    export E2E_HOST=${E2E_HOST:-trayer}
    case $E2E_HOST in
        trayer | xfce | lxqt | kde) ;;
        *) echo "unknown E2E_HOST '$E2E_HOST' (trayer, xfce, lxqt or kde)" >&2; exit 2 ;;
    esac

    mkdir -p "$root/runtime" "$root/home" "$root/config" "$root/work"
    chmod 700 "$root/runtime"
    E2E_ROOT=$root
    source "$here/hosts.sh"
    prepare_desktop_config "$here/desktops"

    export DISPLAY=$display
    export XDG_RUNTIME_DIR=$root/runtime
    export HOME=$root/home
    export E2E_ROOT=$root
    export E2E_SCRIPT=$script
    export E2E_INNER=1
    export LC_ALL=C.UTF-8
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE WAYLAND_DISPLAY
    desktop_environment
    prepare_session_bus "$root/bus"
    # The bus daemon starts xfconfd, which reads the XFCE layout from here.
    XDG_CONFIG_HOME=$E2E_DESKTOP setsid dbus-run-session --config-file="$root/bus/session.conf" \
        -- bash "$here/session.sh" &
    inner_pid=$!
    wait "$inner_pid"
    status=$?
    exit "$status"
fi

# ---- Inner part: on the private bus; window manager, tray host, test. ----
source "$here/hosts.sh"
export XDG_CONFIG_HOME=$E2E_DESKTOP
: >"$E2E_ROOT/started.pids"
inner_cleanup() {
    local pid pids
    pids=$(cat "$E2E_ROOT/started.pids" 2>/dev/null)
    for pid in $pids; do kill -TERM "$pid" 2>/dev/null; done
    for pid in $pids; do
        for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null
    done
}
trap inner_cleanup EXIT

start_window_manager || exit 1

if [[ -z ${E2E_NO_TRAY:-} ]] && grep -qE '^#[[:space:]]*e2e:.*no-tray-host' "$E2E_SCRIPT"; then
    E2E_NO_TRAY=1
fi
export E2E_NO_TRAY=${E2E_NO_TRAY:-}
E2E_LATE_HOST=
grep -qE '^#[[:space:]]*e2e:.*late-host' "$E2E_SCRIPT" && E2E_LATE_HOST=1
export E2E_LATE_HOST
if [[ -z $E2E_NO_TRAY && -z $E2E_LATE_HOST ]]; then
    start_tray_host || exit 1
elif [[ -n $E2E_LATE_HOST && $E2E_HOST == kde ]]; then
    # Plasma's very first start in a fresh home sets itself up for most of a minute; at a
    # login it is not the first. It comes up once and goes again before the test starts.
    start_tray_host && stop_tray_host || exit 1
fi

# The test runs in a subshell so that its "exit" ends only itself.
(
    # shellcheck source=lib.sh
    source "$here/lib.sh"
    source "$E2E_SCRIPT"
)
exit $?
