# What a screen reader gets when nobody set anything up for it, under plain Qt and under the GTK
# platform theme (which loads GTK and with it GTK's own accessibility bridge): one accessible
# application for the process, holding the windows; every showing control named; the count
# reached by Tab once assistive tools are switched on after the start, read as the time left and
# not re-announced every second; the alarm and the Reset button's return to Configure told once
# each, as a notification that appears.
# e2e: timeout 300

WINDOW="E2E reader window"
ALARM="Time for tea, Ёжик!"
COUNT_RE='([0-9]+ (days?|hours?|minutes?), +)*[0-9]+ seconds?!'

write_store <<STORE
[Timer_0]
TitlebarText=$WINDOW
TitleText=Until the reader's day
DateThen=12/31/2080
AlarmText=$ALARM
STORE

# a11y_switch true|false: GNOME's switch on the accessibility bus (starts its launcher if needed).
a11y_switch() {
    busctl --user set-property org.a11y.Bus /org/a11y/bus org.a11y.Status IsEnabled b "$1" \
        || fail "could not set org.a11y.Status.IsEnabled"
}

count_focused() { atspi find --role label --focused --name-re "$COUNT_RE" >/dev/null 2>&1; }
_tab_to_count() { keys_to "$win" Tab; count_focused; }

# no_unnamed TITLE: every showing control of the window has a name.
no_unnamed() {
    local unnamed
    unnamed=$(atspi unnamed --window "$1") || fail "could not read the controls of '$1' ($theme)"
    [[ -z $unnamed ]] || { atspi dump >&2; fail "unnamed in '$1' ($theme): $unnamed"; }
}

run_theme() {
    theme=$1
    unset QT_QPA_PLATFORMTHEME NO_AT_BRIDGE QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    [[ $theme == gtk3 ]] && export QT_QPA_PLATFORMTHEME=gtk3
    start_program
    win=$(wait_for_window "$WINDOW") || fail "no main window ($theme)"

    if [[ $theme == plain ]]; then
        # The accessibility bus's launcher was not running when the program started; it starts
        # now, with the switch on, as when a screen reader is started later.
        a11y_switch true
    else
        # The switch is off at the start: Tab goes between the buttons alone.
        wait_atspi --role label --name "Until the reader's day" --window "$WINDOW" >/dev/null \
            || { atspi dump >&2; fail "the window is not read with the switch off ($theme)"; }
        for _ in 1 2 3 4; do
            keys_to "$win" Tab
            sleep 0.2
            ! count_focused || fail "Tab reached the count with no assistive tool on ($theme)"
        done
        a11y_switch true
    fi

    # One application for the process, the one with the window.
    poll 20 atspi find --role label --name "Until the reader's day" --window "$WINDOW" >/dev/null \
        || { atspi dump >&2; fail "the window is not read after the switch ($theme)"; }
    entries=$(atspi apps)
    log "$theme: applications of the process: $(tr '\t\n' ' ;' <<<"$entries")"
    [[ $(grep -c . <<<"$entries") -eq 1 ]] || fail "$theme: the process is $(grep -c . <<<"$entries") applications"
    [[ $(cut -f1 <<<"$entries") == Kestrova && $(cut -f2 <<<"$entries") -ge 1 ]] \
        || fail "$theme: the one application is '$entries'"

    no_unnamed "$WINDOW"
    for caption in Configure Exit; do
        atspi find --role "push button" --name "$caption" --window "$WINDOW" --showing >/dev/null \
            || fail "no button '$caption' ($theme)"
    done

    # The count by keyboard, read as the time left.
    poll 10 _tab_to_count || { atspi dump >&2; fail "Tab does not reach the count ($theme)"; }
    log "$theme: focused count: $(atspi find --role label --focused | cut -f2,5)"
    screenshot "$win" "$E2E_OUT/$E2E_NAME-$theme-count-focused.png" || fail "no screenshot"
    # Sitting on it, a reader is not told of every second.
    changes=$(atspi listen --seconds 4 object:property-change:accessible-name \
        | grep -cP "^object:property-change:accessible-name\t.*\tlabel\t$COUNT_RE$")
    log "$theme: name changes of the counts in 4 s: $changes"
    ((changes <= 1)) || fail "$theme: the count told $changes changes in 4 seconds"

    # The alarm, told once, though activations raise it again; then Reset's return to Configure.
    events=$E2E_OUT/$E2E_NAME-$theme-events.txt
    atspi listen --seconds 30 object:state-changed:showing >"$events" &
    listener=$!
    poll 5 grep -q '^listening' "$events" || fail "the listener did not start"
    sleep 0.5
    XDG_CONFIG_HOME=$E2E_CONFIG "$KESTROVA_CLI" set 3s >/dev/null || fail "kestrova-cli set failed"
    poll 15 grep -qP "\tnotification\t$ALARM$" "$events" \
        || { cat "$events" >&2; fail "no notification with the alarm text ($theme)"; }
    # Minimised into the tray and brought back by a second start: each return raises it again.
    for _ in 1 2; do
        xdotool windowminimize "$win" 2>/dev/null
        poll 5 eval '! window_viewable "$win"' || fail "the window did not minimise ($theme)"
        (cd "$E2E_WORK" && XDG_CONFIG_HOME=$E2E_CONFIG "$KESTROVA_BIN" >/dev/null 2>&1)
        win=$(wait_for_window "$WINDOW") || fail "a second start did not bring the window back"
        wait_active "$win" || fail "the window did not become active again ($theme)"
    done
    keys_to "$win" alt+r
    poll 5 grep -qP "\tnotification\tConfigure$" "$events" \
        || { cat "$events" >&2; fail "Reset's return to Configure was not told ($theme)"; }
    sleep 1
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
    alarms=$(grep -cP "showing\t1\tnotification\t$ALARM$" "$events")
    resets=$(grep -cP "showing\t1\tnotification\tConfigure$" "$events")
    log "$theme: alarm told $alarms time(s), the return to Configure $resets time(s)"
    ((alarms == 1 && resets == 1)) || { cat "$events" >&2; fail "$theme: told $alarms alarms, $resets returns"; }

    # The dialogs, with the target far off again: an activation would raise the alarm again.
    XDG_CONFIG_HOME=$E2E_CONFIG "$KESTROVA_CLI" set 12/31/2080 >/dev/null || fail "kestrova-cli set failed"
    wait_atspi --role "push button" --name Configure --window "$WINDOW" --showing >/dev/null \
        || fail "the window did not go back to counting ($theme)"
    keys_to "$win" alt+c
    opt=$(wait_for_window "Options") || fail "alt+C did not open the options dialog ($theme)"
    wait_atspi --role text --name "Titlebar Text:" --window Options --showing >/dev/null \
        || { atspi dump >&2; fail "the options dialog is not read ($theme)"; }
    no_unnamed Options
    keys_to "$opt" alt+c
    wait_gone Options || fail "Cancel did not close the dialog ($theme)"

    wait_tray_icon >/dev/null || fail "no tray icon ($theme)"
    open_tray_menu || fail "no tray menu ($theme)"
    menu_choose "$MENU_ABOUT" || fail "could not choose About... ($theme)"
    about=$(wait_for_window "About...") || fail "no About box ($theme)"
    wait_atspi --role "push button" --name OK --window "About..." --showing >/dev/null \
        || { atspi dump >&2; fail "the About box is not read ($theme)"; }
    no_unnamed "About..."
    keys_to "$about" Escape
    wait_gone "About..." || fail "Escape did not close the About box ($theme)"

    end_program
    a11y_switch false
    # The next run starts with the timer far off again.
    write_store <<STORE
[Timer_0]
TitlebarText=$WINDOW
TitleText=Until the reader's day
DateThen=12/31/2080
AlarmText=$ALARM
STORE
}

run_theme plain
run_theme gtk3
