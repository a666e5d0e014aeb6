# e2e: hosts trayer xfce
# Heads-ups on a real desktop: the selected timer and another one, each a minute and a few
# seconds ahead with a heads-up of one minute, each get a notification saying the time left;
# each alarm then takes its own heads-up away and comes as a notification of its own, and a
# restart tells of neither again.

start_notification_server "body,actions"
has_notifications() { [[ $(notifications) -ge $1 ]]; }
# The store's date form, local time: "6/10/2026 3:04:05 PM".
date_text() { date -d "@$1" '+%-m/%-d/%Y %-I:%M:%S %p'; }
now=$(date +%s)
selected_at=$((now + 64))
other_at=$((now + 69))
past=1/1/2001

{
    echo "[Options]"
    echo "Startup=0"
    echo "Timer=Timer_0"
    echo "[Timer_0]"
    echo "TitlebarText=E2E Vorwarnung"
    echo "DateThen=$(date_text "$selected_at")"
    echo "AlarmText=Selected rang"
    echo "HeadsUp=1"
    echo "[Timer_3]"
    echo "TitlebarText=E2E tea & cake"
    echo "DateThen=$(date_text "$other_at")"
    echo "AlarmText=Other rang"
    echo "HeadsUp=1"
    for t in 1 2 4 5 6 7 8 9; do
        printf '[Timer_%s]\nDateThen=%s\nAnnounced=%s\n' "$t" "$past" "$past"
    done
} | write_store

start_program
wait_for_window "E2E Vorwarnung" >/dev/null || fail "no main window"
poll 20 has_notifications 2 || fail "$(notifications) heads-ups: $(cat "$NOTIFY_LOG")"
summaries="$(notification 1 summary)|$(notification 2 summary)"
[[ $summaries == "E2E Vorwarnung|E2E tea & cake" ]] || fail "heads-ups titled '$summaries'"
for n in 1 2; do
    body=$(notification "$n" body)
    [[ $body == "1 minute left" ]] || fail "heads-up $n says '$body'"
done
# Kept with the target, so that a restart does not give it again.
[[ $(store_value Timer_0 HeadsUpGiven) != "" ]] || fail "the selected timer's heads-up is not kept"

# Each alarm comes as a notification of its own and takes its heads-up away.
poll $((selected_at - $(date +%s) + 15)) has_notifications 3 || fail "the selected timer did not ring"
[[ $(notification 3 summary) == "E2E Vorwarnung" ]] || fail "third notification: $(notification 3 summary)"
poll 5 notification_closed 1 || fail "the selected timer's heads-up stayed: $(open_notifications)"
poll $((other_at - $(date +%s) + 15)) has_notifications 4 || fail "the other timer did not ring"
[[ $(notification 4 summary) == "E2E tea & cake" ]] || fail "fourth notification: $(notification 4 summary)"
[[ $(notification 4 body) == "Other rang" ]] || fail "the other alarm says '$(notification 4 body)'"
poll 5 notification_closed 2 || fail "the other timer's heads-up stayed: $(open_notifications)"
open=$(open_notifications)
[[ $open == "[3, 4]" ]] || fail "open notifications after both alarms: $open"

# A restart: the alarms were told and the heads-ups given, and neither comes again.
end_program
start_program
wait_for_window "E2E Vorwarnung" >/dev/null || fail "no main window after the restart"
sleep 3
[[ $(notifications) -eq 4 ]] || fail "told again after a restart: $(cat "$NOTIFY_LOG")"
