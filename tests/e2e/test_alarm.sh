# A target in the past raises the alarm at once: the alarm text in place of
# the four timer texts, the Configure button turned into Reset, and the tray
# menu's "Copy" copying the alarm text with the blanks at its ends removed.

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E alarm window
DateThen=1/1/2001
AlarmText="  The e2e alarm rang!  "
STORE
start_program --a11y
win=$(wait_for_window "E2E alarm window") || fail "no main window titled from the store"
wait_tray_icon >/dev/null || fail "no tray icon"

wait_atspi --role label --name "The e2e alarm rang!" --strip --showing >/dev/null \
    || { atspi dump >&2; fail "the alarm text is not shown"; }
# The pictures appear with the first flash tick, 750 ms in; the screenshot is for people.
sleep 1
screenshot "$win" "$E2E_OUT/alarm.png" || fail "no screenshot of the alarm"
wait_atspi --role "push button" --name Reset --window "E2E alarm window" --showing >/dev/null \
    || { atspi dump >&2; fail "no Reset button during the alarm"; }
atspi find --role "push button" --name Configure --window "E2E alarm window" --showing >/dev/null \
    && fail "the Configure button is still shown during the alarm"
atspi find --role label --name-re '[0-9]+ (day|hour|minute|second).*' --showing >/dev/null \
    && fail "a timer text is still shown during the alarm"

open_tray_menu || fail "no tray menu"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
wait_clipboard 'The e2e alarm rang!' >/dev/null || fail "Copy did not put the trimmed alarm text on the clipboard"
