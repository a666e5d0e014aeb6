# e2e: hosts trayer
# A date that comes back: the window's daily timer, set five seconds ahead, rings; a snooze of
# one minute (kestrova-cli, over the bus) clears the alarm, keeps the target and rings again
# when the minute is over; Reset then moves the target on to tomorrow at the same time.

cli() { env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_CLI" "$@"; }
start_notification_server "body,actions"
has_notifications() { [[ $(notifications) -ge $1 ]]; }
# The store's date form, local time: "6/10/2026 3:04:05 PM".
date_text() { date -d "@$1" '+%-m/%-d/%Y %-I:%M:%S %p'; }
at=$(($(date +%s) + 5))
ahead=$(date_text "$at")
# The same wall-clock time on the next calendar day, whatever the clocks do tonight.
tomorrow="$(date -d "$(date -d "@$at" +%F) +1 day" +%-m/%-d/%Y) $(date -d "@$at" '+%-I:%M:%S %p')"
past=1/1/2001

{
    echo "[Options]"
    echo "Startup=0"
    echo "Timer=Timer_0"
    echo "[Timer_0]"
    echo "TitlebarText=E2E daily"
    echo "DateThen=$ahead"
    echo "AlarmText=Daily rang"
    echo "Repeat=daily"
    for t in 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%s]\nDateThen=%s\nAnnounced=%s\n' "$t" "$past" "$past"
    done
} | write_store

start_program --a11y
wait_for_window "E2E daily" >/dev/null || fail "no main window"
poll 20 has_notifications 1 || fail "the daily timer did not ring"
[[ $(notification 1 summary) == "E2E daily" ]] || fail "notification titled '$(notification 1 summary)'"
wait_atspi --role "push button" --name Reset --window "E2E daily" --showing >/dev/null \
    || fail "no alarm on the window"
store_has Timer_0 DateThen "$ahead" || fail "the target moved before Reset: '$(store_value Timer_0 DateThen)'"

# A snooze of one minute: the alarm goes, the target and its repeat stay.
snoozed_at=$(date +%s)
cli snooze 1 || fail "snooze ended with $?"
wait_atspi --role "push button" --name Configure --window "E2E daily" --showing >/dev/null \
    || fail "the snooze did not clear the alarm"
_counting() {
    atspi find --role label --name-re '(0 minutes, +[0-9]+|1 minutes?, +0) seconds!' \
        --window "E2E daily" --showing >/dev/null
}
poll 3 _counting || { atspi dump >&2; fail "the window does not count down the snooze"; }
store_has Timer_0 DateThen "$ahead" || fail "the snooze moved the target to '$(store_value Timer_0 DateThen)'"
store_has Timer_0 Repeat daily || fail "the snooze changed the repeat to '$(store_value Timer_0 Repeat)'"
until=$(store_value Timer_0 SnoozeUntil)
(( ${until%% *} >= snoozed_at + 59 && ${until%% *} <= snoozed_at + 62 )) \
    || fail "snooze stored '$until', $((${until%% *} - snoozed_at)) s from the command"
[[ $(cli list --json) == *'"state":"snoozed"'* ]] || fail "list does not say snoozed: $(cli list --json)"

# It rings again when the minute is over, once, and the target is still the same.
sleep 50
[[ $(notifications) -eq 1 ]] || fail "rang again before the minute was over: $(cat "$NOTIFY_LOG")"
poll 20 has_notifications 2 || fail "the snooze did not ring again"
log "rang again $(($(date +%s) - snoozed_at)) s after the snooze"
[[ $(notification 2 summary) == "E2E daily" ]] || fail "notification titled '$(notification 2 summary)'"
wait_atspi --role "push button" --name Reset --window "E2E daily" --showing >/dev/null \
    || fail "no alarm on the window after the snooze"
store_has Timer_0 DateThen "$ahead" || fail "the target moved with the snooze: '$(store_value Timer_0 DateThen)'"

# Reset: the daily target moves on to tomorrow at the same time.
cli reset || fail "reset ended with $?"
poll "$E2E_DEADLINE" store_has Timer_0 DateThen "$tomorrow" \
    || fail "after Reset the target is '$(store_value Timer_0 DateThen)', not '$tomorrow'"
wait_atspi --role "push button" --name Configure --window "E2E daily" --showing >/dev/null \
    || fail "Reset did not clear the alarm"
sleep 2
[[ $(notifications) -eq 2 ]] || fail "$(notifications) notifications: $(cat "$NOTIFY_LOG")"
