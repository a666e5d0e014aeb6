# The main window's Exit button ends the program normally and takes the tray
# icon with it.

start_program
win=$(wait_for_window "Default timer!") || fail "no main window"
icon=$(wait_tray_icon) || fail "no tray icon"
keys_to "$win" alt+x
wait_program_end || fail "the program still runs after Exit"
[[ $PROGRAM_STATUS == 0 ]] || fail "the program ended with status $PROGRAM_STATUS after Exit"
xwininfo -id "$icon" >/dev/null 2>&1 && fail "the tray icon window $icon still exists"
wait_gone "Default timer!" || fail "the main window is still shown"
