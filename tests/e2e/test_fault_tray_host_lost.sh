# e2e: hosts trayer xfce lxqt
# The tray host goes away while the program runs and a new one comes: the
# program keeps running, and its icon comes back in the new tray with a
# working menu.

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"

stop_tray_host || fail "the tray host did not go away"
log "tray host $E2E_HOST ended"

# Still alive and reachable without a tray.
poll 1 false || true
program_running || fail "the program ended with the tray host"
wait_for_window "Default timer!" >/dev/null || fail "the main window is gone"

start_tray_host || fail "the new tray host did not start"
wait_tray_icon 8 >/dev/null || fail "the icon did not come back in the new tray"
program_running || fail "the program ended"
open_tray_menu || fail "no tray menu in the new tray"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
wait_clipboard '[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!' >/dev/null \
    || fail "Copy from the new tray did not work"
