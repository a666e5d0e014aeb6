# The alarm's notification lives as long as its alarm, on a stand-in server that replaces and
# closes notifications as real ones do: it asks for no expiry and carries the program's icon
# (as a picture where the icon theme does not have it, as from a build tree); the window's
# Reset, Apply of a target still to come, Exit and Exit from the tray menu take it away; a new
# alarm leaves one notification at most, never a pile, and a new start after a target that has
# rung shows the alarm in the window but tells the desktop nothing again.

start_notification_server "actions,body"
has_notifications() { [[ $(notifications) -ge $1 ]]; }
WINDOW="E2E life window"

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E life window
DateThen=1/1/2001
AlarmText=Time is up
STORE
start_program --a11y
wait_for_window "$WINDOW" >/dev/null || fail "no main window"
poll "$E2E_DEADLINE" has_notifications 1 || fail "no notification for the past target"
[[ $(notification 1 timeout) == 0 ]] || fail "expiry $(notification 1 timeout), not 0 (never)"
[[ $(notification 1 replaces) == 0 ]] || fail "the first notification replaces $(notification 1 replaces)"
if ls /usr/share/icons/hicolor/*/apps/org.kestrova.Kestrova.* >/dev/null 2>&1; then
    [[ $(notification 1 icon) == org.kestrova.Kestrova ]] || fail "icon '$(notification 1 icon)'"
else
    # Not installed: a server would not find the icon by its name, so the picture goes along.
    [[ $(notification 1 image) =~ ^[0-9]+x[0-9]+$ ]] || fail "image '$(notification 1 image)'"
    [[ -z $(notification 1 icon) ]] || fail "icon named '$(notification 1 icon)' that no theme has"
fi
first=$(notification 1 id)

# The window's Reset.
wait_atspi --role "push button" --name Reset --window "$WINDOW" --showing >/dev/null || fail "no alarm"
click_widget --role "push button" --name Reset --window "$WINDOW" || fail "could not press Reset"
poll "$E2E_DEADLINE" notification_closed "$first" || fail "Reset left the notification: $(open_notifications)"

# options_with_date DATE KEYS: the options dialog from the tray menu, the date typed, the keys.
options_with_date() {
    local opt
    open_tray_menu || fail "no tray menu"
    menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
    opt=$(wait_for_window "Options") || fail "no Options window"
    wait_atspi --role text --name "Custom Date:" --window Options >/dev/null || fail "no 'Custom Date:' box"
    set_text_box "Custom Date:" Options "$1" || fail "could not type the date"
    keys_to "$opt" "$2"
}

# A new past target: a new alarm, a new notification.
options_with_date 1/1/2002 alt+o
wait_gone Options || fail "OK did not close the dialog"
poll "$E2E_DEADLINE" has_notifications 2 || fail "no notification for the new target"
second=$(notification 2 id)

# Apply of a target still to come while the alarm flashes: its notification goes at once.
options_with_date 1/1/2037 alt+a
poll "$E2E_DEADLINE" notification_closed "$second" \
    || fail "Apply of a new target left the notification: $(open_notifications)"
keys_to "$(wait_for_window Options)" alt+c
wait_gone Options || fail "Cancel did not close the dialog"

# Exit.
options_with_date 1/1/2003 alt+o
wait_gone Options || fail "OK did not close the dialog"
poll "$E2E_DEADLINE" has_notifications 3 || fail "no notification for the third target"
third=$(notification 3 id)
click_widget --role "push button" --name Exit --window "$WINDOW" || fail "could not press Exit"
wait_program_end || fail "Exit did not end the program"
[[ $PROGRAM_STATUS == 0 ]] || fail "Exit ended with status $PROGRAM_STATUS"
notification_closed "$third" || fail "Exit left the notification: $(open_notifications)"

# Every start after the target shows the alarm in the window again, but its notification came
# once; Exit from the tray menu ends it.
for run in 1 2; do
    start_program --a11y
    wait_atspi --role "push button" --name Reset --window "$WINDOW" --showing >/dev/null || fail "no alarm"
    sleep 2
    [[ $(notifications) -eq 3 ]] || fail "start $run told the desktop again: $(cat "$NOTIFY_LOG")"
    open_tray_menu || fail "no tray menu"
    menu_choose "$MENU_EXIT" || fail "could not choose Exit"
    wait_program_end || fail "Exit from the tray menu did not end the program"
    [[ $PROGRAM_STATUS == 0 ]] || fail "Exit ended with status $PROGRAM_STATUS"
done

[[ $(open_notifications) == "[]" ]] || fail "notifications left: $(open_notifications)"
most=$(/usr/bin/python3 -c 'import json, sys
print(max(len(json.loads(l)["open"]) for l in open(sys.argv[1]) if l.strip()))' "$NOTIFY_LOG")
[[ $most -le 1 ]] || fail "$most notifications were shown at once: $(cat "$NOTIFY_LOG")"
log "notifications: $(cat "$NOTIFY_LOG"); closed: $(cat "$NOTIFY_LOG.closed")"
