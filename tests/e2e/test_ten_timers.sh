# e2e: hosts trayer xfce
# Every timer rings: a timer other than the one the window shows, set five seconds ahead, gets
# one notification of its own from the stand-in server, titled with its caption, with Open,
# Snooze and Dismiss, and no second one, also after a restart. The tray menu's Timers submenu
# lists the counting timers and switches the window to the one chosen.

start_notification_server "body,actions"
has_notifications() { [[ $(notifications) -ge $1 ]]; }
# The store's date form, local time: "6/10/2026 3:04:05 PM".
date_text() { date -d "@$1" '+%-m/%-d/%Y %-I:%M:%S %p'; }
ahead=$(date_text $(($(date +%s) + 5)))
far=$(date_text $(($(date +%s) + 86400 * 3)))
past=1/1/2001

{
    echo "[Options]"
    echo "Startup=0"
    echo "Timer=Timer_0"
    echo "[Timer_0]"
    echo "TitlebarText=E2E shown"
    echo "DateThen=$far"
    echo "[Timer_1]"
    echo "TitlebarText=E2E second"
    echo "DateThen=$far"
    echo "[Timer_3]"
    echo "TitlebarText=E2E other"
    echo "DateThen=$ahead"
    echo "AlarmText=Other rang"
    for t in 2 4 5 6 7 8 9; do
        printf '[Timer_%s]\nDateThen=%s\nAnnounced=%s\n' "$t" "$past" "$past"
    done
} | write_store

start_program --a11y
wait_for_window "E2E shown" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
poll 20 has_notifications 1 || fail "no notification for the other timer"
[[ $(notification 1 summary) == "E2E other" ]] || fail "notification titled '$(notification 1 summary)'"
[[ $(notification 1 body) == "Other rang" ]] || fail "notification text '$(notification 1 body)'"
[[ $(notification 1 actions) == *Snooze*Dismiss* ]] || fail "actions '$(notification 1 actions)'"
# The window still counts its own timer.
wait_for_window "E2E shown" >/dev/null || fail "the window left its timer"
sleep 3
[[ $(notifications) -eq 1 ]] || fail "$(notifications) notifications: $(cat "$NOTIFY_LOG")"
poll "$E2E_DEADLINE" store_has Timer_3 Announced "$ahead" \
    || fail "the store does not remember the announced target: '$(store_value Timer_3 Announced)'"

# A restart: the target is past and was announced, so nothing rings again.
end_program
start_program --a11y
wait_for_window "E2E shown" >/dev/null || fail "no main window after the restart"
wait_tray_icon >/dev/null || fail "no tray icon after the restart"
sleep 4
[[ $(notifications) -eq 1 ]] || fail "rang again after a restart: $(cat "$NOTIFY_LOG")"

# The Timers submenu: the shown timer first and checked, then E2E second; choosing it switches
# the window.
open_tray_menu || fail "no tray menu"
keys=()
for ((i = 0; i < MENU_TIMERS; i++)); do keys+=(Down); done
xdotool key --delay 60 "${keys[@]}" Right
sleep 1
screenshot root "$E2E_OUT/$E2E_NAME-timers.png" 2>/dev/null
xdotool key --delay 60 Down Return
poll "$E2E_DEADLINE" popup_menu_gone || { xdotool key Escape Escape; fail "the menu stayed open"; }
wait_for_window "E2E second" >/dev/null || fail "the window did not switch to the chosen timer"
poll "$E2E_DEADLINE" store_has Options Timer Timer_1 \
    || fail "the choice was not saved: '$(store_value Options Timer)'"
[[ $(notifications) -eq 1 ]] || fail "a notification came with the switch: $(cat "$NOTIFY_LOG")"
log "notifications: $(cat "$NOTIFY_LOG")"
