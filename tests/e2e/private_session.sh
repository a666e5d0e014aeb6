# Shared by the scripts that run a whole desktop session of their own as an unprivileged user
# (wayland/smoke.sh, gnome/gnome.sh). Sourced twice: by the outer part, as root or the caller,
# which prepares the session's folder and starts the session; and by the inner part, inside
# that session, from the copy in the session's folder (the user nobody may not reach the
# source tree).

# ---- Outer part ----

# session_folder PREFIX SCRIPT_DIR FILE...: makes ROOT, a temporary folder with runtime/ and
# home/ and copies of the program and the FILEs, ends the session and copies its logs out on
# exit, and sets AS_USER to the command that drops root (empty when not root). Call
# session_own after filling the folder.
session_folder() {
    local prefix=$1 dir=$2 file
    shift 2
    ROOT=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
    INNER_PID=
    trap _session_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$ROOT/runtime" "$ROOT/home"
    cp "$KESTROVA_BIN" "$ROOT/kestrova"
    cp "${BASH_SOURCE[0]}" "$ROOT/private_session.sh"
    for file in "$@"; do cp "$dir/$file" "$ROOT/"; done
}

# session_own: hands the folder to the session's user.
session_own() {
    chmod -R a+rX "$ROOT"
    chmod 700 "$ROOT/runtime"
    AS_USER=()
    if [[ $(id -u) -eq 0 ]]; then
        chown -R 65534:65534 "$ROOT"
        AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
}

# session_run COMMAND...: runs the session in a process group of its own and exits with its
# status.
session_run() {
    setsid "$@" &
    INNER_PID=$!
    wait "$INNER_PID"
    exit $?
}

_session_alive() { ps -o stat= -g "$1" 2>/dev/null | grep -qv '^Z'; }

_session_cleanup() {
    if [[ -n $INNER_PID ]]; then
        kill -TERM -- "-$INNER_PID" 2>/dev/null
        for _ in $(seq 60); do _session_alive "$INNER_PID" || break; sleep 0.05; done
        kill -KILL -- "-$INNER_PID" 2>/dev/null
    fi
    cp "$ROOT"/*.log "$ROOT"/*.png "$KESTROVA_E2E_OUT/" 2>/dev/null
    rm -rf "$ROOT"
}

# ---- Inner part ----
# Expects ROOT. PROGRAM_PID and PROGRAM_ERR name the program under test; every other process
# the session starts goes into STARTED, and all are ended on exit. A script may define
# on_failure to leave more evidence behind.

T0=$(date +%s%3N)
PROGRAM_PID=
STARTED=()

log() {
    local ms=$(($(date +%s%3N) - T0))
    printf '[%3d.%03d] %s\n' $((ms / 1000)) $((ms % 1000)) "$*" >&2
}

fail() {
    log "FAIL: $*"
    declare -F on_failure >/dev/null && on_failure
    if [[ -n $PROGRAM_PID && -s ${PROGRAM_ERR:-} ]]; then
        log "program's stderr:"
        tail -n 20 "$PROGRAM_ERR" >&2
    fi
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds or SECONDS have passed.
poll() {
    local seconds=$1
    shift
    local end=$(($(date +%s%3N) + seconds * 1000))
    while :; do
        if "$@"; then return 0; fi
        (($(date +%s%3N) > end)) && return 1
        sleep 0.05
    done
}

# item_tip SERVICE PATH: the title of a StatusNotifierItem's tooltip.
item_tip() {
    busctl --user --json=short get-property "$1" "$2" org.kde.StatusNotifierItem ToolTip \
        2>/dev/null | jq -r '.data[2]'
}

end_started() {
    local pid
    [[ -n $PROGRAM_PID ]] && STARTED+=("$PROGRAM_PID")
    for pid in "${STARTED[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${STARTED[@]}"; do
        for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null
    done
}
