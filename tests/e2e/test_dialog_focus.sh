# e2e: hosts trayer xfce

# Under a window manager the keyboard stays with the dialog that showed a
# message box: after "Error!", "Are you sure?" and "Exported!" from the options
# dialog and the System Info message from the About box, the dialog is the
# active window again and takes keys. A minimised dialog comes back from its
# tray item, and with the main window from the tray icon. When a dialog has
# closed, the keyboard is in the main window again: its access keys work
# without a click (xfwm4 activated the main window while the About box was
# still open, and then no control of it had the focus).

# answer_box TITLE KEY [DIALOG]: waits for the box, answers it with KEY and
# waits until DIALOG is the active window again.
answer_box() {
    local box
    box=$(wait_for_window "$1") || fail "no message box titled '$1'"
    keys_to "$box" "$2"
    wait_gone "$1" || fail "the '$1' box did not close"
    [[ -z ${3:-} ]] && return 0
    wait_active "$3" \
        || fail "after '$1' the active window is '$(window_title "$(xdotool getactivewindow)")', not the dialog"
}

start_program --a11y
win=$(wait_for_window "Default timer!") || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "Configure... did not open the Options window"
wait_atspi --role text --name "Update Interval (s):" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Update Interval (s):' box"; }

# "Error!" from Apply; then Escape, which presses Default, must reach the dialog.
set_text_box "Update Interval (s):" Options 31 || fail "could not type the interval"
keys_to "$opt" alt+a
answer_box "Error!" Return "$opt"
xdotool key Escape
_default_shown() { [[ $(text_box_text "Update Interval (s):" Options) == 1 ]]; }
poll "$E2E_DEADLINE" _default_shown \
    || fail "Escape after the message did not reach the dialog (interval box: '$(text_box_text "Update Interval (s):" Options)')"

# "Exported!" for a new file; "Are you sure?" and "Exported!" when it exists.
xdotool key alt+e
answer_box "Exported!" Return "$opt"
[[ -f $E2E_WORK/countdown.kst ]] || fail "Export wrote no countdown.kst"
xdotool key alt+e
# The question is followed at once by the report.
answer_box "Are you sure?" Return
answer_box "Exported!" space "$opt"

# A minimised dialog comes back from its tray item. xfwm4 hands the activation
# of a dialog it minimises to the main window, which hands it on to the dialog
# that blocks it: the dialog comes straight back, and the keyboard with it.
xdotool windowminimize "$opt"
if poll 3 bash -c "! xwininfo -id $opt | grep -q 'Map State: IsViewable'"; then
    open_tray_menu || fail "no tray menu"
    menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure... again"
    poll "$E2E_DEADLINE" window_viewable "$opt" || fail "Configure... left the Options window minimised"
else
    log "the window manager kept the Options window up"
fi
wait_active "$opt" || fail "the Options window is not active"

# Minimising the main window takes the dialog down with it; a click on the
# tray icon brings both back, the dialog in front.
xdotool windowminimize "$win"
poll "$E2E_DEADLINE" bash -c "! xwininfo -id $win | grep -q 'Map State: IsViewable'" \
    || fail "the main window could not be minimised"
click_tray 1 || fail "no tray icon to click"
poll "$E2E_DEADLINE" window_viewable "$win" || fail "the tray click did not bring the main window back"
poll "$E2E_DEADLINE" window_viewable "$opt" || fail "the tray click left the Options window minimised"
wait_active "$opt" || fail "after the tray click the active window is '$(window_title "$(xdotool getactivewindow)")'"

keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"

# The System Info message from the About box, where no information viewer is installed.
viewer=
for name in hardinfo hardinfo2 kinfocenter cpu-x gnome-system-monitor; do
    command -v "$name" >/dev/null && viewer=$name
done
if [[ -n $viewer ]]; then
    log "skipping the System Info message: $viewer is installed"
else
    open_tray_menu || fail "no tray menu"
    menu_choose "$MENU_ABOUT" || fail "could not choose About..."
    about=$(wait_for_window "About...") || fail "no window titled 'About...'"
    wait_active "$about" || fail "the About box is not active"
    # As a person does it: Tab to System Info..., Enter, and Enter on the box.
    xdotool key Tab
    xdotool key Return
    answer_box "Kestrova" Return "$about"
    # The keyboard is back on System Info...: Space presses the focused button only.
    xdotool key space
    answer_box "Kestrova" Return "$about"
    # Escape closes the About box only when the keys reach it.
    xdotool key Escape
    wait_gone "About..." || fail "Escape after the message did not reach the About box"
    wait_active "$win" || fail "after the About box the active window is '$(window_title "$(xdotool getactivewindow)")'"
    # After Tab, Alt+X presses the main window's Exit button only when the
    # keyboard is there.
    xdotool key Tab
    xdotool key alt+x
    wait_program_end || fail "Alt+X after the About box did not reach the main window"
    [[ $PROGRAM_STATUS == 0 ]] || fail "Exit ended the program with status $PROGRAM_STATUS"
    exit 0
fi
program_running || fail "the program ended"
