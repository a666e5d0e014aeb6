# A click on the main window while the About box is open does nothing: the
# activation goes on to the box, and the main window's own activation does not
# run, so a silenced alarm stays silent until the box closes, and comes back
# then, since the target is still reached.

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E silenced
DateThen=1/1/2001
AlarmText=Still ringing
STORE
start_program --a11y
win=$(wait_for_window "E2E silenced") || fail "no main window titled from the store"
wait_tray_icon >/dev/null || fail "no tray icon"
wait_atspi --role "push button" --name Reset --window "E2E silenced" --showing >/dev/null \
    || { atspi dump >&2; fail "no Reset button during the alarm"; }
# The activation at start-up restarts the update timer, and its next tick, a
# second later, raises the alarm once more; silence it after that tick.
sleep 1.5
keys_to "$win" alt+r
wait_atspi --role "push button" --name Configure --window "E2E silenced" --showing >/dev/null \
    || { atspi dump >&2; fail "Reset did not silence the alarm"; }
sleep 1.2
atspi find --role "push button" --name Configure --window "E2E silenced" --showing >/dev/null \
    || fail "the alarm came back by itself after Reset"

open_tray_menu || fail "no tray menu"
menu_choose "$MENU_ABOUT" || fail "could not choose About..."
about=$(wait_for_window "About...") || fail "no window titled 'About...'"
wait_active "$about" || fail "the About box is not active"

# The About box, centred, covers the main window: move the main window aside,
# then click its title line, away from the buttons.
xdotool windowmove --sync "$win" 10 300 || fail "could not move the main window"
read -r _ _ width _ < <(inner_geometry "$win")
click_window "$win" 1 $((width / 2)) 8 || fail "could not click the main window"
sleep 0.5
wait_active "$about" \
    || fail "after the click the active window is '$(window_title "$(xdotool getactivewindow)")', not the About box"
atspi find --role "push button" --name Reset --window "E2E silenced" --showing >/dev/null \
    && fail "a click on the blocked main window brought the alarm back"
atspi find --role "push button" --name Configure --window "E2E silenced" --showing >/dev/null \
    || fail "no Configure button after the click"

keys_to "$about" Escape
wait_gone "About..." || fail "Escape did not close the About box"
wait_atspi --role "push button" --name Reset --window "E2E silenced" --showing >/dev/null \
    || fail "closing the About box did not bring the alarm back"
