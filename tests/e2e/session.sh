#!/usr/bin/env bash
# Runs one end-to-end test script inside a private X session:
#   bash tests/e2e/session.sh tests/e2e/test_something.sh
# Xvfb on a free display, a private D-Bus session, openbox that does not
# centre windows itself, trayer as the tray host (unless the script carries a
# line "# e2e: no-tray-host" or E2E_NO_TRAY=1 is set), then the script runs
# with lib.sh sourced. Everything started here is ended on exit and the
# script's exit status is passed on.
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

    mkdir -p "$root/runtime" "$root/home" "$root/config" "$root/work" "$root/openbox/openbox"
    chmod 700 "$root/runtime"
    # Openbox centres new windows by default; with that off, a centred window
    # was centred by the program.
    sed 's|<center>yes</center>|<center>no</center>|' /etc/xdg/openbox/rc.xml \
        >"$root/openbox/openbox/rc.xml"

    export DISPLAY=$display
    export XDG_RUNTIME_DIR=$root/runtime
    export HOME=$root/home
    export E2E_ROOT=$root
    export E2E_SCRIPT=$script
    export E2E_INNER=1
    export LC_ALL=C.UTF-8
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE WAYLAND_DISPLAY
    setsid dbus-run-session -- bash "$here/session.sh" &
    inner_pid=$!
    wait "$inner_pid"
    status=$?
    exit "$status"
fi

# ---- Inner part: on the private bus; window manager, tray host, test. ----
started=()
inner_cleanup() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${started[@]}"; do
        for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null
    done
}
trap inner_cleanup EXIT

# Openbox runs its startup command once it is fully up; a tray host that maps
# its panel earlier is sometimes never mapped.
XDG_CONFIG_HOME=$E2E_ROOT/openbox openbox --config-file "$E2E_ROOT/openbox/openbox/rc.xml" \
    --startup "touch $E2E_ROOT/openbox-ready" >"$E2E_ROOT/openbox.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
    [[ -e $E2E_ROOT/openbox-ready ]] && break
    sleep 0.05
done
[[ -e $E2E_ROOT/openbox-ready ]] \
    || { echo "openbox did not start" >&2; cat "$E2E_ROOT/openbox.log" >&2; exit 1; }

if [[ -z ${E2E_NO_TRAY:-} ]] && grep -qE '^#[[:space:]]*e2e:.*no-tray-host' "$E2E_SCRIPT"; then
    E2E_NO_TRAY=1
fi
export E2E_NO_TRAY=${E2E_NO_TRAY:-}
if [[ -z $E2E_NO_TRAY ]]; then
    trayer --edge top --align right --widthtype request --height 32 --transparent false \
        >"$E2E_ROOT/trayer.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do
        xdotool search --onlyvisible --class '^trayer$' >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdotool search --onlyvisible --class '^trayer$' >/dev/null 2>&1 \
        || { echo "trayer did not start" >&2; cat "$E2E_ROOT/trayer.log" >&2; exit 1; }
    # Trayer takes the tray selection right after it maps.
    sleep 0.3
fi

# The test runs in a subshell so that its "exit" ends only itself.
(
    # shellcheck source=lib.sh
    source "$here/lib.sh"
    source "$E2E_SCRIPT"
)
exit $?
