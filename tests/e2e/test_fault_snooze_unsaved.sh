# The notification's "Snooze 5 min" with a settings store that cannot be written (the folder
# that should hold Kestrova.conf is a regular file): the snooze says that the settings could
# not be saved, and the alarm stays.

mkdir -p "$E2E_CONFIG"
printf 'not a folder\n' >"$E2E_CONFIG/Kestrova"
INVOKE=$E2E_ROOT/notify-invoke
start_notification_server "actions,body" "$INVOKE"
has_notification() { [[ $(notifications) -ge 1 ]]; }
user_chooses() { echo "$1 $2" >"$INVOKE.tmp" && mv "$INVOKE.tmp" "$INVOKE"; }

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
# A past target that only the running timer holds: Apply cannot save it, but the countdown
# goes on with it.
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null || fail "no date box"
set_text_box "Titlebar Text:" Options "E2E unsaved alarm" || fail "could not type the title"
set_text_box "Custom Date:" Options "1/1/2001" || fail "could not type the date"
keys_to "$opt" alt+a
box=$(wait_for_window "Uhoh...") || fail "Apply did not report the failed save"
keys_to "$box" Return
wait_gone "Uhoh..." || fail "the report did not close"
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"

poll "$E2E_DEADLINE" has_notification || fail "no notification for the past target"
wait_atspi --role "push button" --name Reset --window "E2E unsaved alarm" --showing >/dev/null \
    || fail "no alarm on the window"

user_chooses "$(notification 1 id)" snooze
box=$(wait_for_window "Uhoh...") || fail "the snooze that could not be saved said nothing"
wait_atspi --name-re '.*[Cc]ould not save the settings.*' --window "Uhoh..." >/dev/null \
    || { atspi dump >&2; fail "the report does not say that the settings could not be saved"; }
keys_to "$box" Return
wait_gone "Uhoh..." || fail "the report did not close"
program_running || fail "the program ended"
# The alarm stays: nothing was snoozed.
atspi find --role "push button" --name Reset --window "E2E unsaved alarm" --showing >/dev/null \
    || fail "the alarm went although the snooze was not saved"
[[ -f $E2E_CONFIG/Kestrova ]] || fail "the file in the store's place is gone"
