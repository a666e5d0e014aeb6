# e2e: hosts trayer xfce

# A user who starts the program and types at once loses no keys: the main
# window is activated the moment it appears and Alt+C, pressed right then,
# opens the Options window. The window's first second (centring by the frame,
# the tray icon being embedded, the first activation) must not take the
# keyboard from it. Several fresh starts, since the race shows on some only.

rounds=4
for ((round = 1; round <= rounds; round++)); do
    rm -rf "$E2E_CONFIG" "$E2E_WORK"
    start_program
    win=$(wait_for_window "Default timer!" 10) || fail "start $round: no main window"
    timeout 3 xdotool windowactivate --sync "$win" 2>/dev/null || true
    xdotool key alt+c
    # A busy machine may take seconds to open the dialog; a lost key never opens it.
    if ! opt=$(wait_for_window "Options" 15); then
        fail "start $round: Alt+C pressed as the window appeared did not open Options (active: '$(window_title "$(xdotool getactivewindow 2>/dev/null)")')"
    fi
    log "start $round: Options opened"
    # The keys typed next go on to the dialog, as they would for a user typing on.
    wait_active "$opt" || fail "start $round: the Options window did not become active"
    xdotool key alt+c
    wait_gone "Options" || fail "start $round: Cancel did not close the Options window"
    wait_active "$win" || fail "start $round: the main window did not get the keyboard back"
    xdotool key alt+x
    wait_program_end 10 || fail "start $round: Alt+X did not end the program"
    [[ $PROGRAM_STATUS == 0 ]] || fail "start $round: the program ended with status $PROGRAM_STATUS"
    PROGRAM_PID=
done
