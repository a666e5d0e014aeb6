# Startup=1: the program starts with only its tray icon; a left click on the
# icon brings the window back, centred on the screen.

write_store <<'STORE'
[Options]
Startup=1
STORE
start_program
icon=$(wait_tray_icon) || fail "no tray icon embedded in the tray host"

# The first tick comes about a second after start-up; the window must stay
# hidden through it.
_window_shown() { [[ -n $(windows_titled "Default timer!") ]]; }
poll 2 _window_shown && fail "the window was shown although Startup=1"
program_running || fail "the program ended by itself"

click_tray 1 || fail "could not click the tray icon"
win=$(wait_for_window "Default timer!") || fail "a left click on the tray icon did not show the window"
wait_centred "$win" || fail "the restored window is not centred"
# Restoring brings the window to the front; a window that is mapped and then
# hidden again at once never gets there.
wait_active "$win" || fail "the restored window did not become the active window"
window_viewable "$win" || fail "the restored window was hidden again"
