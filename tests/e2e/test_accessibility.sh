# What a screen reader finds through AT-SPI: labels and buttons named by their
# own texts in all three windows (no label carries a name of its own), the
# options dialog's text boxes named by the labels beside them, its slider and
# check box named too; and the keyboard reaches what the mouse does.

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E a11y window
TitleText=Until the a11y day
DateThen=12/31/2080
STORE
start_program --a11y
win=$(wait_for_window "E2E a11y window") || fail "no main window"

# ---- Main window ----
# expect ROLE NAME WINDOW: the widget is there and showing. A label is read by
# its name, so a label found by its own visible text carries no name of its own.
expect() {
    atspi find --role "$1" --name "$2" --window "$3" --showing >/dev/null \
        || { atspi dump >&2; fail "no $1 named '$2' in '$3'"; }
}
wait_atspi --role label --name "Until the a11y day" --window "E2E a11y window" >/dev/null \
    || { atspi dump >&2; fail "the title label is not read by its text"; }
expect label "Until the a11y day" "E2E a11y window"
# A unit is singular when its number is 1, which the clock decides.
atspi find --role label --name-re '[0-9]+ days?, +[0-9]+ hours?, +[0-9]+ minutes?, +[0-9]+ seconds?!' \
    --window "E2E a11y window" --showing >/dev/null \
    || { atspi dump >&2; fail "the days-hours-minutes-seconds label is not read by its text"; }
for pattern in '[0-9]+ hours?, +[0-9]+ minutes?, +[0-9]+ seconds?!' \
    '[0-9]+ minutes?, +[0-9]+ seconds?!' '[0-9]+ seconds?!'; do
    atspi find --role label --name-re "$pattern" --window "E2E a11y window" --showing >/dev/null \
        || { atspi dump >&2; fail "no label read as '$pattern'"; }
done
for caption in Configure Exit; do expect "push button" "$caption" "E2E a11y window"; done

# Tab goes round the two buttons and, with a screen reader (accessibility on), the four counts;
# the access key of Configure opens the dialog.
focused() { atspi find --role "$1" --name "$2" --window "$3" | cut -f4 | grep -qw focused; }
focused_name() { atspi find --focused --window "E2E a11y window" | cut -f2; }
reached=()
for _ in 1 2 3 4 5 6 7; do
    keys_to "$win" Tab
    sleep 0.2
    reached+=("$(focused_name)")
done
for caption in Configure Exit; do
    printf '%s\n' "${reached[@]}" | grep -qx "$caption" \
        || fail "Tab did not reach $caption (reached: ${reached[*]})"
done
[[ $(printf '%s\n' "${reached[@]}" | grep -cE 'seconds?!$' | tr -d ' ') -ge 4 ]] \
    || fail "Tab did not reach the four counts (reached: ${reached[*]})"

# ---- Options dialog ----
keys_to "$win" alt+c
opt=$(wait_for_window "Options") || fail "alt+C did not open the options dialog"
wait_atspi --role text --name "Titlebar Text:" --window Options --showing >/dev/null \
    || { atspi dump >&2; fail "no text box named 'Titlebar Text:'"; }
for name in "Titlebar Text:" "Form Title:" "Custom Date:" "Alarm Message:" "Update Interval (s):"; do
    expect text "$name" Options
    expect label "$name" Options
done
[[ $(text_box_text "Titlebar Text:" Options) == "E2E a11y window" ]] \
    || fail "the box named 'Titlebar Text:' holds '$(text_box_text "Titlebar Text:" Options)'"
expect slider Timer Options
expect "check box" "Start in tray?" Options
expect label "Options:" Options
for caption in Default Cancel OK Apply Export Edit Import; do expect "push button" "$caption" Options; done

# Tab from the title box reaches the next box in order.
click_widget --role text --name "Titlebar Text:" --window Options || fail "could not click the title box"
poll "$E2E_DEADLINE" focused text "Titlebar Text:" Options || fail "the title box took no focus"
keys_to "$opt" Tab
poll "$E2E_DEADLINE" focused text "Form Title:" Options || fail "Tab did not go on to 'Form Title:'"
keys_to "$opt" alt+c
wait_gone Options || fail "alt+C (Cancel) did not close the dialog"

# ---- About box ----
wait_tray_icon >/dev/null || fail "no tray icon"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_ABOUT" || fail "could not choose About..."
about=$(wait_for_window "About...") || fail "no About box"
wait_atspi --role "push button" --name OK --window "About..." --showing >/dev/null \
    || { atspi dump >&2; fail "no OK button in the About box"; }
expect "push button" "System Info..." "About..."
expect label "Version 1.5.7" "About..."
# From OK, Tab goes to System Info and then to the web link.
keys_to "$about" Tab Tab
poll "$E2E_DEADLINE" focused label "https://www.example.org/kestrova" "About..." \
    || { atspi dump >&2; fail "Tab does not reach the web link"; }
keys_to "$about" Escape
wait_gone "About..." || fail "Escape did not close the About box"
