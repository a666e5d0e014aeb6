# An empty store: the program starts as a normal window titled "Default timer!",
# centred on the screen by its outer size, with its icon in the tray.

start_program
win=$(wait_for_window "Default timer!") || fail "no window titled exactly 'Default timer!'"
log "main window $win: $(frame_geometry "$win")"
wait_centred "$win" || fail "the main window is not centred on the screen"
wait_active "$win" || fail "the main window did not become the active window"
icon=$(wait_tray_icon) || fail "no tray icon embedded in the tray host"
log "tray icon $icon: $(inner_geometry "$icon")"

# The window shows the counting display (kept for a look by eye).
screenshot "$win" "$E2E_OUT/counting.png" || fail "no screenshot of the main window"
[[ -s $E2E_OUT/counting.png ]] || fail "empty screenshot"
program_running || fail "the program ended by itself"
