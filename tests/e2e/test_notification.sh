# The alarm reaches the desktop's notification service once per target: a
# stand-in server on the private session bus records every Notify call. A past
# target notifies at start-up, titled with the caption and carrying the alarm
# text (escaped, since this server reads the body as markup); closing the
# options dialog raises the same alarm again without a second notification; a
# new past target saved with OK notifies again.

start_notification_server "body,body-markup"
has_notifications() { [[ $(notifications) -ge $1 ]]; }

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E notify window
DateThen=1/1/2001
AlarmText="Up & away <now>"
STORE
start_program --a11y
win=$(wait_for_window "E2E notify window") || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
poll "$E2E_DEADLINE" has_notifications 1 || fail "no notification for the past target"
[[ $(notification 1 app) == Kestrova ]] || fail "notification from '$(notification 1 app)'"
[[ $(notification 1 summary) == "E2E notify window" ]] \
    || fail "notification titled '$(notification 1 summary)'"
[[ $(notification 1 body) == "Up &amp; away &lt;now&gt;" ]] \
    || fail "notification text '$(notification 1 body)'"
wait_atspi --role "push button" --name Reset --window "E2E notify window" --showing >/dev/null \
    || fail "no alarm display besides the notification"

# Cancel hands the activation back: the alarm is raised again, silently.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "no Options window"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Custom Date:' box"; }
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
wait_atspi --role "push button" --name Reset --window "E2E notify window" --showing >/dev/null \
    || fail "the alarm was not raised again after the dialog closed"

# A new target, also past: the activation after OK notifies again. Notify calls
# of one connection arrive in order, so a repeat of the first alarm would come
# before this one.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "no Options window the second time"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null || fail "no 'Custom Date:' box"
set_text_box "Custom Date:" Options "1/1/2002" || fail "could not type the date"
set_text_box "Alarm Message:" Options "Second alarm" || fail "could not type the alarm text"
keys_to "$opt" alt+o
wait_gone "Options" || fail "OK did not close the dialog"
poll "$E2E_DEADLINE" has_notifications 2 || fail "no notification for the new target"
[[ $(notifications) -eq 2 ]] || fail "$(notifications) notifications: $(cat "$NOTIFY_LOG")"
[[ $(notification 2 summary) == "E2E notify window" && $(notification 2 body) == "Second alarm" ]] \
    || fail "second notification: $(sed -n 2p "$NOTIFY_LOG")"
log "notifications: $(cat "$NOTIFY_LOG")"
