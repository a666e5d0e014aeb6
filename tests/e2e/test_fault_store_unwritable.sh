# A settings store that cannot be written: the folder that should hold
# Kestrova.conf is a regular file (unlike a read-only folder, this holds for
# root too). Apply in the options dialog says that the settings could not be
# saved, the dialog stays, nothing crashes, and the countdown goes on.

mkdir -p "$E2E_CONFIG"
printf 'not a folder\n' >"$E2E_CONFIG/Kestrova"
before=$(sha256sum <"$E2E_CONFIG/Kestrova")

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window on an unreadable store"
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_atspi --role text --name "Titlebar Text:" --window Options >/dev/null \
    || fail "no 'Titlebar Text:' box"
set_text_box "Titlebar Text:" Options "E2E unsaved title" || fail "could not type the title"
keys_to "$opt" alt+a

box=$(wait_for_window "Uhoh...") || fail "Apply did not report the failed save"
wait_atspi --name-re '.*[Cc]ould not save the settings.*' --window "Uhoh..." >/dev/null \
    || { atspi dump >&2; fail "the report does not say that the settings could not be saved"; }
keys_to "$box" Return
wait_gone "Uhoh..." || fail "the report did not close"
program_running || fail "the program ended after the failed save"
wait_for_window "Options" >/dev/null || fail "the Options window closed after the failed save"

keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
# What Apply put into the running profile shows even though it was not saved.
wait_for_window "E2E unsaved title" 3 >/dev/null || fail "the main window did not take the applied title"

# The countdown goes on: two copies of the remaining time differ.
pattern='[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!'
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_COPY" || fail "could not choose Copy"
first=$(wait_clipboard "$pattern") || fail "Copy gave no remaining time"
_counted_on() {
    open_tray_menu && menu_choose "$MENU_COPY" || return 1
    local now
    now=$(wait_clipboard "$pattern" 2) && [[ $now != "$first" ]]
}
poll 6 _counted_on || fail "the remaining time stayed at '$first'"

[[ $(sha256sum <"$E2E_CONFIG/Kestrova") == "$before" ]] || fail "the file in the store's place changed"
[[ -f $E2E_CONFIG/Kestrova ]] || fail "the file in the store's place is gone"
program_running || fail "the program ended"
