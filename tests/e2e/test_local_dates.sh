# Dates the user's way on a desktop: with the time's locale German and the rest of the session
# English, Configure shows the stored target day first, reads a date typed day first and one
# typed month first, and shows each back as it understood it; kestrova-cli reads and prints the
# German form; the store keeps the month-first form throughout.
# e2e: hosts trayer xfce

unset LC_ALL
export LANG=C.UTF-8 LC_TIME=de_DE.UTF-8
write_store <<'STORE'
[Options]
Timer=Timer_0

[Timer_0]
TitlebarText=Datum
DateThen=12/31/2030 6:30:00 PM
STORE

start_program --a11y
win=$(wait_for_window "Datum") || fail "no main window"
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Custom Date:' box"; }
[[ $(text_box_text "Custom Date:" Options) == "31.12.2030 18:30" ]] \
    || fail "the stored target shows as '$(text_box_text "Custom Date:" Options)'"

# Typed day first, with single digits and odd blanks.
set_text_box "Custom Date:" Options " 4.7.2031  9:05 " || fail "could not type the date"
keys_to "$opt" alt+a
_saved() { store_has Timer_0 DateThen "$1"; }
poll "$E2E_DEADLINE" _saved "7/4/2031 9:05:00 AM" \
    || fail "Apply stored '$(store_value Timer_0 DateThen)'"
_shown() { [[ $(text_box_text "Custom Date:" Options) == "$1" ]]; }
poll "$E2E_DEADLINE" _shown "04.07.2031 09:05" \
    || fail "the box shows back '$(text_box_text "Custom Date:" Options)'"
screenshot "$opt" "$E2E_OUT/$E2E_NAME-options.png"

# Month first, as the written form: read as such, and shown back in German.
set_text_box "Custom Date:" Options "5/6/2032" || fail "could not type the date"
keys_to "$opt" alt+a
poll "$E2E_DEADLINE" _saved "5/6/2032" || fail "Apply stored '$(store_value Timer_0 DateThen)'"
poll "$E2E_DEADLINE" _shown "06.05.2032" \
    || fail "the box shows back '$(text_box_text "Custom Date:" Options)'"

# Cancel leaves what Apply saved.
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"

# The command line reads the German form and prints it; the running copy stores it month first.
cli() { env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_CLI" "$@"; }
out=$(cli set 13.12.2033 7:05) || fail "kestrova-cli set refused the German date"
[[ $out == "13.12.2033 07:05" ]] || fail "kestrova-cli set printed '$out'"
poll "$E2E_DEADLINE" _saved "12/13/2033 7:05:00 AM" \
    || fail "kestrova-cli stored '$(store_value Timer_0 DateThen)'"
json=$(cli list --json) || fail "kestrova-cli list --json failed"
[[ $json == *'"target":"12/13/2033 7:05:00 AM"'* ]] || fail "list --json gave $json"
program_quiet || fail "the program wrote on its output"
