# The alarm's notification on a server that shows actions: a stand-in server on
# the private session bus records the Notify call and then acts as the user
# would. It asks for critical urgency and names the desktop entry and icon;
# "Reset" clears the alarm as the Reset button does; a click on the
# notification brings the hidden window up as a left click on the icon does.

INVOKE=$E2E_ROOT/notify-invoke
start_notification_server "actions,body" "$INVOKE"
has_notification() { [[ $(grep -c . "$NOTIFY_LOG") -ge 1 ]]; }
user_chooses() { echo "$1 $2" >"$INVOKE.tmp" && mv "$INVOKE.tmp" "$INVOKE"; }

# Started in the tray, so that only the notification can bring the window up.
write_store <<'STORE'
[Options]
Startup=1
[Timer_0]
TitlebarText=E2E actions window
DateThen=1/1/2001
AlarmText=Time is up
STORE
start_program --a11y
wait_tray_icon >/dev/null || fail "no tray icon"
poll "$E2E_DEADLINE" has_notification || fail "no notification for the past target"
[[ $(notification 1 urgency) == 2 ]] || fail "urgency '$(notification 1 urgency)', not critical"
[[ $(notification 1 desktop-entry) == org.kestrova.Kestrova ]] \
    || fail "desktop entry '$(notification 1 desktop-entry)'"
if ls /usr/share/icons/hicolor/*/apps/org.kestrova.Kestrova.* >/dev/null 2>&1; then
    [[ $(notification 1 icon) == org.kestrova.Kestrova ]] || fail "icon '$(notification 1 icon)'"
else
    # Run from the build tree no theme has the icon: the picture itself goes along.
    [[ $(notification 1 image) =~ ^[0-9]+x[0-9]+$ ]] || fail "image '$(notification 1 image)'"
fi
[[ $(notification 1 actions) == "['default', 'Open', 'reset', 'Reset']" ]] \
    || fail "actions $(notification 1 actions)"
[[ -z $(windows_titled "E2E actions window") ]] || fail "the window showed before anything asked"

# Another program's notification: its actions are not ours.
user_chooses 99 default
sleep 0.5
[[ -z $(windows_titled "E2E actions window") ]] || fail "another notification's click brought the window up"

id=$(notification 1 id)
user_chooses "$id" default
win=$(wait_for_window "E2E actions window") || fail "a click on the notification did not bring the window up"
wait_centred "$win" || fail "the window is not centred"
# The window's activation raised the alarm again; Reset clears it.
wait_atspi --role "push button" --name Reset --window "E2E actions window" --showing >/dev/null \
    || fail "no alarm on the window"
# The tick a second after an activation raises a reached alarm once more, so a Reset within that
# second does not hold (the Reset button behaves the same); the user's Reset comes after it.
sleep 1.5
user_chooses "$id" reset
wait_atspi --role "push button" --name Configure --window "E2E actions window" --showing >/dev/null \
    || fail "Reset on the notification did not clear the alarm"
[[ -z $(windows_titled "Options") ]] || fail "Reset opened the options"
# The alarm is over: its notification goes (a real server may have closed it already).
poll "$E2E_DEADLINE" notification_closed "$id" || fail "Reset left the notification on the desktop"
log "notification: $(cat "$NOTIFY_LOG")"
