# A change of the system's time zone while the program runs shows in the count within 2 s: the
# target is a wall-clock time, so the seconds left move by the difference of the zones. The
# program runs in a mount namespace of its own whose /etc is an overlay, so that the test can
# relink /etc/localtime (as timedatectl set-timezone does), replace it and rewrite it in place
# without touching the machine's. Needs root for the namespace; skipped (77) without it.

if [[ $(id -u) != 0 ]] || ! unshare --mount true 2>/dev/null; then
    log "SKIP: needs root to give the program an /etc of its own"
    exit 77
fi

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E zone window
UpdateTime=1000
DateThen=1/1/2030 12:00:00 PM
STORE

OVERLAY=$E2E_ROOT/etc-overlay
mkdir -p "$OVERLAY/upper" "$OVERLAY/work" "$E2E_CONFIG" "$E2E_WORK"
(
    cd "$E2E_WORK" || exit 1
    exec env XDG_CONFIG_HOME="$E2E_CONFIG" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        unshare --mount --propagation private sh -c '
            mount -t overlay overlay -o "lowerdir=/etc,upperdir=$1,workdir=$2" /etc || exit 3
            ln -sfn /usr/share/zoneinfo/Etc/UTC /etc/localtime || exit 3
            exec "$3"' sh "$OVERLAY/upper" "$OVERLAY/work" "$KESTROVA_BIN"
) >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
log "started $KESTROVA_BIN as $PROGRAM_PID in a mount namespace of its own"
wait_for_window "E2E zone window" 10 >/dev/null || fail "no main window"

# in_namespace COMMAND: runs a shell command where the program sees its /etc.
in_namespace() { nsenter --target "$PROGRAM_PID" --mount sh -c "$1"; }
[[ $(in_namespace 'readlink /etc/localtime') == */Etc/UTC ]] || fail "the program's /etc is not the overlay"

# shown_seconds: the seconds left as the window's last label shows them.
shown_seconds() {
    atspi find --role label --name-re '[0-9]+ seconds?!' --window "E2E zone window" 2>/dev/null \
        | cut -f2 | head -n 1 | grep -o '^[0-9]*'
}
# expected ZONE: the seconds from now to the target's noon in ZONE.
expected() { echo $(($(TZ=$1 date -d '2030-01-01 12:00' +%s) - $(date +%s))); }
# shows ZONE: the count is that of ZONE, give or take the tick's second.
shows() {
    local shown want
    shown=$(shown_seconds) && [[ -n $shown ]] || return 1
    want=$(expected "$1")
    (( shown - want <= 2 && want - shown <= 2 ))
}
# follows ZONE WHAT: within 2 s (and the reading's own time) the count is that of ZONE.
follows() {
    local t0 took
    t0=$(date +%s%3N)
    poll 3 shows "$1" || fail "$2: the count still shows $(shown_seconds), not the $(expected "$1") of $1"
    took=$(($(date +%s%3N) - t0))
    log "$2: the count follows in $took ms"
    (( took <= 2500 )) || fail "$2: the count took $took ms to follow"
}

poll "$E2E_DEADLINE" shows UTC || fail "the count $(shown_seconds) is not UTC's $(expected UTC)"

in_namespace 'ln -sfn /usr/share/zoneinfo/Asia/Tokyo /etc/localtime'
follows Asia/Tokyo "relinked to Tokyo"

in_namespace 'rm /etc/localtime && cp /usr/share/zoneinfo/America/New_York /etc/localtime'
follows America/New_York "replaced by New York's file"

# The C library tells a rewritten file by its modification time in whole seconds.
sleep 1.1
in_namespace 'cat /usr/share/zoneinfo/Europe/Berlin >/etc/localtime'
follows Europe/Berlin "rewritten in place with Berlin"
