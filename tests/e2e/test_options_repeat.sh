# e2e: hosts trayer xfce
# The options dialog's row for the repeat and the heads-up, below the written controls: a screen
# reader finds both by name, a rule typed into the repeat box and minutes into the heads-up box
# are saved by Apply beside the date, and the dialog shows the rule as the grammar writes it.

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
# The combo box reads as its rule, with its caption as its label; the box typed into is named.
wait_atspi --role "combo box" --name never --window Options --showing >/dev/null \
    || { atspi dump >&2; fail "no repeat box"; }
wait_atspi --role text --name "Repeat:" --window Options --showing >/dev/null \
    || { atspi dump >&2; fail "no 'Repeat:' box to type into"; }
wait_atspi --role "spin button" --name "Heads-up (minutes):" --window Options --showing >/dev/null \
    || { atspi dump >&2; fail "no 'Heads-up (minutes):' box"; }
screenshot "$opt" "$E2E_OUT/$E2E_NAME-options.png"

set_text_box "Custom Date:" Options "12/24/2030 6:00 PM" || fail "could not type the date"
set_text_box "Repeat:" Options " Weekly : FRI" || fail "could not type the rule"
click_widget --role "spin button" --name "Heads-up (minutes):" --window Options \
    || fail "could not click the heads-up box"
type_into_focus "30"
keys_to "$opt" alt+a
_applied() { store_has Timer_0 Repeat weekly:fri && store_has Timer_0 HeadsUp 30; }
poll "$E2E_DEADLINE" _applied \
    || fail "Apply stored Repeat='$(store_value Timer_0 Repeat)' HeadsUp='$(store_value Timer_0 HeadsUp)'"
store_has Timer_0 DateThen "12/24/2030 6:00:00 PM" || fail "the date stored is '$(store_value Timer_0 DateThen)'"
_shown() { [[ $(text_box_text "Repeat:" Options) == weekly:fri ]]; }
poll "$E2E_DEADLINE" _shown || { atspi dump >&2; fail "the dialog does not show the rule as written"; }
screenshot "$opt" "$E2E_OUT/$E2E_NAME-options-applied.png"
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
