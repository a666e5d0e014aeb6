# e2e: hosts kde
# The alarm's notification as the desktop itself shows it: the session's own notification
# server (plasmashell) answers the program's Notify call, and a notification popup with the
# caption appears on the screen, kept as a screenshot.

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E desktop alarm
DateThen=1/1/2001
AlarmText=Time is up
STORE

_server_pid() {
    busctl --user --json=short call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus \
        GetConnectionUnixProcessID s org.freedesktop.Notifications 2>/dev/null \
        | sed -n 's/.*"data":\[\([0-9]*\)\].*/\1/p' | grep .
}
server=$(poll "$E2E_DEADLINE" _server_pid) || fail "no notification server on the bus"
[[ $server == "$(cat "$E2E_ROOT/host.pid")" ]] \
    || fail "the notification server is $(ps -o comm= -p "$server"), not the desktop's"

# Plasma's popups are windows of plasmashell typed as notifications.
notification_windows() {
    local id
    for id in $(xdotool search --onlyvisible --class '^plasmashell$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q NOTIFICATION && echo "$id"
    done
}
[[ -z $(notification_windows) ]] || fail "a notification was shown before the program started"

start_program
win=$(wait_for_window "E2E desktop alarm") || fail "no main window"
popup=$(poll 10 notification_windows) || fail "the desktop showed no notification for the alarm"
popup=$(head -n 1 <<<"$popup")
# The popup fades in: the screenshot is for people.
sleep 1
screenshot root "$E2E_OUT/$E2E_NAME.png"
log "notification window $popup: $(inner_geometry "$popup")"
program_running || fail "the program ended"
