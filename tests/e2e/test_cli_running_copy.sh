# kestrova-cli against a running copy on the session bus: each command goes to the copy, whose
# window shows the change within 2 s, as Apply would; refused values change nothing; the
# interface answers busctl and gdbus as the README shows.

cli() { env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_CLI" "$@"; }
write_store <<'STORE'
[Options]
Timer=Timer_0
[Timer_0]
TitlebarText=E2E control window
DateThen=1/1/2037
AlarmText=E2E control alarm
[Timer_4]
TitlebarText=E2E fourth timer
DateThen=1/1/2036
STORE
start_program --a11y
win=$(wait_for_window "E2E control window") || fail "no main window"
wait_atspi --role "push button" --name Configure --window "E2E control window" --showing \
    >/dev/null || fail "no Configure button"

# A date in the past: the copy raises the alarm at once.
out=$(cli set 1/1/2001) || fail "set 1/1/2001 ended with $?"
[[ $out == 1/1/2001 ]] || fail "set printed '$out'"
wait_atspi --role "push button" --name Reset --window "E2E control window" --showing \
    >/dev/null || fail "the window did not show the alarm within the deadline"
wait_atspi --role label --name "E2E control alarm" --window "E2E control window" --showing \
    >/dev/null || fail "no alarm text"

# Snooze: ten minutes from now, the alarm cleared and the countdown shown.
snoozed_at=$(date +%s)
cli snooze 10 || fail "snooze ended with $?"
_snoozed() {
    atspi find --role label --name-re '(9 minutes, +[0-9]+|10 minutes, +0) seconds!' \
        --window "E2E control window" --showing >/dev/null
}
poll 2 _snoozed || { atspi dump >&2; fail "the window did not count down the snooze within 2 s"; }
# The target stays; the snooze's end is kept beside it.
store_has Timer_0 DateThen 1/1/2001 || fail "snooze changed the target to '$(store_value Timer_0 DateThen)'"
until=$(store_value Timer_0 SnoozeUntil) || fail "snooze stored nothing"
until=${until%% *}
(( until >= snoozed_at + 599 && until <= snoozed_at + 602 )) \
    || fail "snooze stored '$(store_value Timer_0 SnoozeUntil)', $((until - snoozed_at)) s from the command"

# A duration: 2 hours; the label of total seconds says 7200 or a little less.
out=$(cli set "in 2 hours") || fail "set 'in 2 hours' ended with $?"
store_has Timer_0 DateThen "$out" || fail "set printed '$out', stored '$(store_value Timer_0 DateThen)'"
_two_hours() {
    atspi find --role label --name-re '(7[01][0-9][0-9]|7200) seconds!' \
        --window "E2E control window" --showing >/dev/null
}
poll 2 _two_hours || { atspi dump >&2; fail "the window did not count down 2 hours within 2 s"; }

# Refused values: status 1, the program's own message and nothing else on stderr, nothing
# changed. What the tool leaves on stderr as it ends differs from run to run, so it is asked
# several times.
before=$(cat "$STORE")
for attempt in $(seq 12); do
    err=$(cli set "next tuesday" 2>&1 >/dev/null); status=$?
    [[ $status == 1 && $err == "Error with custom date, re-enter in the correct format." ]] \
        || fail "a bad date gave status $status and stderr '$err' (attempt $attempt)"
    err=$(cli set 99999d 2>&1 >/dev/null); status=$?
    [[ $status == 1 && $err == "Error with custom date, maximum 68 years in the future." ]] \
        || fail "a far date gave status $status and stderr '$err' (attempt $attempt)"
done
[[ $(cat "$STORE") == "$before" ]] || fail "a refused value changed the store"

# Another timer's target does not change the active one; select does, and the window follows.
cli set --timer 4 1/2/2036 >/dev/null || fail "set --timer 4 failed"
store_has Timer_4 DateThen 1/2/2036 || fail "Timer_4 holds '$(store_value Timer_4 DateThen)'"
store_has Options Timer Timer_0 || fail "set --timer changed the active timer"
cli select 4 || fail "select 4 ended with $?"
wait_for_window "E2E fourth timer" 2 >/dev/null || fail "the window did not follow select 4 within 2 s"
store_has Options Timer Timer_4 || fail "select stored '$(store_value Options Timer)'"

# The bus interface itself, as the README shows it.
busctl --user introspect org.kestrova.Kestrova /org/kestrova/Kestrova org.kestrova.Kestrova \
    >"$E2E_OUT/$E2E_NAME-introspect.txt" 2>&1 \
    || fail "busctl introspect failed: $(cat "$E2E_OUT/$E2E_NAME-introspect.txt")"
for member in BringUp Remaining List SetTarget SelectTimer Reset Snooze Changed AlarmDue; do
    grep -q "^\.$member " "$E2E_OUT/$E2E_NAME-introspect.txt" || fail "no $member in the introspection"
done
reply=$(busctl --user call org.kestrova.Kestrova /org/kestrova/Kestrova org.kestrova.Kestrova \
    SetTarget si "+1:00" -- -1 2>&1) || fail "busctl SetTarget failed: $reply"
[[ $reply == 's "'*/*'"' ]] || fail "busctl SetTarget answered '$reply'"
err=$(gdbus call --session --dest org.kestrova.Kestrova --object-path /org/kestrova/Kestrova \
    --method org.kestrova.Kestrova.SetTarget -- "tomorrow-ish" -1 2>&1) && fail "gdbus took a bad date"
[[ $err == *org.kestrova.Kestrova.Error.InvalidDate* ]] || fail "gdbus error '$err'"
remaining=$(gdbus call --session --dest org.kestrova.Kestrova --object-path /org/kestrova/Kestrova \
    --method org.kestrova.Kestrova.Remaining) || fail "gdbus Remaining failed"
[[ $remaining == *'"caption":"E2E fourth timer"'* ]] || fail "Remaining answered '$remaining'"
program_running || fail "the program ended"
