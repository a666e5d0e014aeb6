# The alarm notification's "Snooze 5 min" on a server that shows actions: the active timer rings
# again five minutes from now, the snooze saved beside its target, which stays as it was; the
# alarm is cleared and the window counts down the five minutes.

INVOKE=$E2E_ROOT/notify-invoke
start_notification_server "actions,body" "$INVOKE"
has_notification() { [[ $(grep -c . "$NOTIFY_LOG") -ge 1 ]]; }
user_chooses() { echo "$1 $2" >"$INVOKE.tmp" && mv "$INVOKE.tmp" "$INVOKE"; }

write_store <<'STORE'
[Options]
Timer=Timer_2
[Timer_2]
TitlebarText=E2E snooze window
DateThen=1/1/2001
AlarmText=Time is up
STORE
start_program --a11y
win=$(wait_for_window "E2E snooze window") || fail "no main window"
poll "$E2E_DEADLINE" has_notification || fail "no notification for the past target"
[[ $(notification 1 actions) == *"'snooze', 'Snooze 5 min'"* ]] \
    || fail "no snooze action: $(notification 1 actions)"

wait_atspi --role "push button" --name Reset --window "E2E snooze window" --showing >/dev/null \
    || fail "no alarm on the window"

before=$(date +%s)
user_chooses "$(notification 1 id)" snooze
_snoozed() { [[ -n $(store_value Timer_2 SnoozeUntil) ]]; }
poll "$E2E_DEADLINE" _snoozed || fail "snooze saved nothing"
stored=$(store_value Timer_2 SnoozeUntil)
[[ $stored == *" 1/1/2001" ]] || fail "snooze stored '$stored', not for the target 1/1/2001"
until=${stored%% *}
(( until >= before + 299 && until <= before + 302 )) \
    || fail "snooze stored $stored, $((until - before)) s from the choice"
store_has Timer_2 DateThen 1/1/2001 || fail "snooze changed the target to '$(store_value Timer_2 DateThen)'"
wait_atspi --role "push button" --name Configure --window "E2E snooze window" --showing \
    >/dev/null || fail "snooze did not clear the alarm"
store_has Options Timer Timer_2 || fail "snooze changed the active timer"
# The window counts down the five minutes.
_counting() {
    atspi find --role label --name-re '(29[0-9]|300) seconds!' --window "E2E snooze window" \
        --showing >/dev/null
}
poll 2 _counting || { atspi dump >&2; fail "the window does not count down the snooze"; }
