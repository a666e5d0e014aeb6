# The tray host goes away while the program runs and a new one comes: the
# program keeps running, and its icon comes back in the new tray.

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"

# The session's own trayer, found among this session's processes by its id.
trayer_pid=$(ps -o pid=,comm= -s "$(ps -o sid= -p $$ | tr -d ' ')" | awk '$2 == "trayer" {print $1; exit}')
[[ -n $trayer_pid ]] || fail "no trayer in this session"
kill -TERM "$trayer_pid"
poll 5 bash -c '! xdotool search --onlyvisible --class "^trayer$" >/dev/null 2>&1' \
    || fail "the tray host did not go away"
log "tray host $trayer_pid ended"

# Still alive and reachable without a tray.
poll 1 false || true
program_running || fail "the program ended with the tray host"
wait_for_window "Default timer!" >/dev/null || fail "the main window is gone"

trayer --edge top --align right --widthtype request --height 32 --transparent false \
    >"$E2E_OUT/$E2E_NAME-trayer.log" 2>&1 &
new_trayer=$!
trap 'kill -TERM $new_trayer 2>/dev/null; end_program' EXIT
wait_tray_icon 8 >/dev/null || fail "the icon did not come back in the new tray"
program_running || fail "the program ended"
open_tray_menu || fail "no tray menu in the new tray"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
wait_clipboard '[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!' >/dev/null \
    || fail "Copy from the new tray did not work"
