# Closing the options dialog refreshes the main window at once. With an update
# interval of 0 the window has no periodic refresh, so only the activation
# after the dialog closes can bring the applied title.

write_store <<'STORE'
[Timer_0]
UpdateTime=0
STORE
start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_atspi --role text --name "Titlebar Text:" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Titlebar Text:' box"; }
[[ $(text_box_text "Update Interval (s):" Options) == 0 ]] \
    || fail "the interval box shows '$(text_box_text "Update Interval (s):" Options)', not 0"

set_text_box "Titlebar Text:" Options "  Fresh caption  " || fail "could not type the title"
keys_to "$opt" alt+a
poll "$E2E_DEADLINE" store_has Timer_0 TitlebarText "Fresh caption" \
    || fail "Apply did not save the trimmed title (store: $(cat "$STORE" 2>/dev/null))"

keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
wait_for_window "Fresh caption" 2 >/dev/null \
    || fail "after closing the dialog the main window is titled '$(window_title "$win")'"
