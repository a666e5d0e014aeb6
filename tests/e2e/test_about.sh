# The tray menu's "About..." opens the About box, centred; Escape closes it.

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_ABOUT" || fail "could not choose About..."
about=$(wait_for_window "About...") || fail "no window titled 'About...'"
wait_centred "$about" || fail "the About box is not centred"
keys_to "$about" Escape
wait_gone "About..." || fail "Escape did not close the About box"
program_running || fail "the program ended with the About box"
