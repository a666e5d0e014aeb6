# e2e: hosts trayer xfce
# A target set a few seconds ahead, then the options dialog: Escape (which presses Default and
# fills in the default profile), then Cancel. Cancel leaves the timer as it was saved: the
# window counts to the target again, the alarm and its notification come when it is reached,
# and the store is unchanged.

cli() { env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_CLI" "$@"; }
start_notification_server "actions,body"
has_notification() { [[ $(notifications) -ge 1 ]]; }
WINDOW="E2E escape window"

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E escape window
DateThen=1/1/2037
AlarmText=Time is up
STORE
start_program --a11y
win=$(wait_for_window "$WINDOW") || fail "no main window"
wait_atspi --role "push button" --name Configure --window "$WINDOW" --showing >/dev/null \
    || fail "no Configure button"

set_at=$(date +%s)
cli set 8s >/dev/null || fail "kestrova-cli set 8s failed"
target=$(stored_date_seconds Timer_0 DateThen) || fail "no target stored"
(( target >= set_at + 7 && target <= set_at + 9 )) \
    || fail "set 8s stored $(store_value Timer_0 DateThen), $((target - set_at)) s ahead"
cp "$STORE" "$E2E_ROOT/store-before"

keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_atspi --role text --name "Titlebar Text:" --window Options >/dev/null || fail "no dialog boxes"
keys_to "$opt" Escape
_defaults_shown() { [[ $(text_box_text "Titlebar Text:" Options) == "Default timer!" ]]; }
poll "$E2E_DEADLINE" _defaults_shown \
    || fail "Escape did not fill in the defaults: '$(text_box_text "Titlebar Text:" Options)'"
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
(( $(date +%s) < target )) || fail "the steps took past the target; nothing to check (too slow)"

# Back to the saved timer at once, not the defaults.
wait_for_window "$WINDOW" 2 >/dev/null \
    || fail "after Default and Cancel the main window is titled '$(window_title "$win")'"
# The time is read after the look, so an alarm that comes right between them is no failure.
if has_notification; then
    (( $(date +%s) >= target )) || fail "a notification came before the target"
fi
_alarm_shown() {
    atspi find --role "push button" --name Reset --window "$WINDOW" --showing >/dev/null 2>&1
}
poll $((target - $(date +%s) + 4)) _alarm_shown || fail "no alarm on the window at the target"
rang=$(date +%s)
(( rang >= target && rang <= target + 3 )) || fail "the alarm came $((rang - target)) s after the target"
poll 3 has_notification || fail "no notification at the target"
cmp -s "$STORE" "$E2E_ROOT/store-before" \
    || fail "the store changed: $(diff "$E2E_ROOT/store-before" "$STORE")"
