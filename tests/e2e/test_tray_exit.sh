# e2e: hosts trayer xfce lxqt kde
# The tray menu's "Exit" ends the program normally and its icon leaves the tray.

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
icon=$(wait_tray_icon) || fail "no tray icon"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_EXIT" || fail "could not choose Exit"
wait_program_end || fail "the program still runs after Exit"
[[ $PROGRAM_STATUS == 0 ]] || fail "the program ended with status $PROGRAM_STATUS after Exit"
poll 2 tray_icon_gone || fail "the tray icon stayed in the tray"
if [[ $(host_protocol) == xembed ]]; then
    xwininfo -id "$icon" >/dev/null 2>&1 && fail "the tray icon window $icon still exists"
fi
wait_gone "Default timer!" || fail "the main window is still shown"
