# e2e: hosts trayer xfce lxqt kde
# e2e: late-host
# Start at login: "Start in tray" is set and the tray host comes up 3 s
# after the program. The program waits hidden for it, its icon appears in
# the late host, and a left click brings the window, centred.

write_store <<'STORE'
[Options]
Startup=1
STORE
start_program
_window_shown() { [[ -n $(windows_titled "Default timer!") ]]; }
# The 3 s a panel can take to come up at login; the window must stay hidden
# through them.
poll 3 _window_shown && fail "the window was shown before the tray host came up"
program_running || fail "the program ended by itself"

start_tray_host || fail "the tray host did not start"
log "tray host $E2E_HOST up"
wait_tray_icon 8 >/dev/null || fail "no tray icon in the late tray host"
screenshot "$(host_window)" "$E2E_OUT/$E2E_NAME-panel.png"
_window_shown && fail "the window was shown although the icon is in the tray"

click_tray 1 || fail "could not click the tray icon"
win=$(wait_for_window "Default timer!") || fail "a left click on the tray icon did not show the window"
wait_centred "$win" || fail "the restored window is not centred"
wait_active "$win" || fail "the restored window did not become the active window"
program_quiet || fail "the program wrote warnings"
