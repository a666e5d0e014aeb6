# The options dialog from the main window's Configure button: Apply saves the
# typed title and interval; Escape presses Default, which fills the boxes
# with the default profile without saving; after Cancel the main window shows
# what Apply saved at once, as the store keeps it.

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_centred "$opt" || fail "the Options window is not centred"
wait_atspi --role text --name "Titlebar Text:" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Titlebar Text:' box"; }
# With nothing stored the dialog's own default has a capital T, unlike the
# main window's and the Default button's "Default timer!".
[[ $(text_box_text "Titlebar Text:" Options) == "Default Timer!" ]] \
    || fail "the title box shows '$(text_box_text "Titlebar Text:" Options)'"

set_text_box "Titlebar Text:" Options "E2E applied title" || fail "could not type the title"
set_text_box "Update Interval (s):" Options 5 || fail "could not type the interval"
# A script listening on the bus hears of the change Apply stores.
signals=$E2E_OUT/$E2E_NAME-signals.txt
gdbus monitor --session --dest org.kestrova.Kestrova --object-path /org/kestrova/Kestrova \
    >"$signals" 2>&1 &
monitor_pid=$!
_monitoring() { grep -q "^Monitoring" "$signals"; }
poll "$E2E_DEADLINE" _monitoring || fail "gdbus monitor did not start: $(cat "$signals")"
keys_to "$opt" alt+a
# The store file is rewritten key by key: wait for both.
_applied() { store_has Timer_0 TitlebarText "E2E applied title" && store_has Timer_0 UpdateTime 5000; }
poll "$E2E_DEADLINE" _applied \
    || fail "Apply saved TitlebarText '$(store_value Timer_0 TitlebarText)' and UpdateTime '$(store_value Timer_0 UpdateTime)'"
_heard_changed() { grep -q "org.kestrova.Kestrova.Changed ()" "$signals"; }
poll 2 _heard_changed || { kill "$monitor_pid"; fail "no Changed after Apply: $(cat "$signals")"; }
kill "$monitor_pid"
wait_for_window "Options" >/dev/null || fail "Apply closed the dialog"
# The main window keeps ticking behind the dialog and picks up the title.
wait_for_window "E2E applied title" 3 >/dev/null || fail "the main window did not take the applied title"

keys_to "$opt" Escape
_defaults_shown() {
    [[ $(text_box_text "Titlebar Text:" Options) == "Default timer!" &&
       $(text_box_text "Update Interval (s):" Options) == 1 ]]
}
poll "$E2E_DEADLINE" _defaults_shown \
    || fail "after Escape the boxes show '$(text_box_text "Titlebar Text:" Options)' and '$(text_box_text "Update Interval (s):" Options)'"
wait_for_window "Options" >/dev/null || fail "Escape closed the dialog instead of pressing Default"

keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
wait_for_window "E2E applied title" 2 >/dev/null \
    || fail "after Default and Cancel the main window is titled '$(window_title "$win")'"
store_has Timer_0 TitlebarText "E2E applied title" || fail "Default or Cancel changed the stored title"
store_has Timer_0 UpdateTime 5000 || fail "Default or Cancel changed the stored interval"
