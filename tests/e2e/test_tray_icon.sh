# e2e: hosts trayer xfce lxqt kde
# The tray icon on each kind of tray host: it is there, its tooltip shows the
# remaining time, and a left click brings the window back from the tray,
# centred on the screen even after the user moved it.

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
screenshot "$(host_window)" "$E2E_OUT/$E2E_NAME-panel.png"

# With the default target (1 January 2038) more than a day remains: the
# tooltip has the full form, within a minute of the clock.
pattern='([0-9]+) days?,  ([0-9]+) hours?,  ([0-9]+) minutes?,  ([0-9]+) seconds?!'
tip=$(wait_tray_tooltip "$pattern") || fail "the tooltip does not show the remaining time"
log "tooltip: '$tip'"
[[ $tip =~ ^$pattern$ ]]
shown=$(( ((BASH_REMATCH[1] * 24 + BASH_REMATCH[2]) * 60 + BASH_REMATCH[3]) * 60 + BASH_REMATCH[4] ))
expected=$(( $(date -d '2038-01-01 00:00:00' +%s) - $(date +%s) ))
diff=$((shown - expected))
(( ${diff#-} <= 60 )) || fail "the tooltip says $shown s remaining, the clock says $expected s"

# The user moves the window aside and minimises it: it leaves the screen.
xdotool windowmove "$win" 20 60
_moved() { local x y; read -r x y _ < <(frame_geometry "$win") && (( x < 100 && y < 150 )); }
poll "$E2E_DEADLINE" _moved || fail "the window could not be moved aside"
xdotool windowminimize "$win"
_hidden() { ! window_viewable "$win"; }
poll "$E2E_DEADLINE" _hidden || fail "minimising did not hide the window"

click_tray 1 || fail "could not click the tray icon"
win=$(wait_for_window "Default timer!") || fail "a left click on the tray icon did not bring the window back"
wait_centred "$win" || fail "the restored window is not centred"
wait_active "$win" || fail "the restored window did not become the active window"
program_quiet || fail "the program wrote warnings"
