# e2e: hosts trayer xfce lxqt kde
# The tray menu's "Copy" puts the tray text on the clipboard: with the default
# target (1 January 2038, local time) and at least a day to go, the full
# days-hours-minutes-seconds text.

start_program
wait_for_window "Default timer!" >/dev/null || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_COPY" || fail "could not choose Copy"

pattern='([0-9]+) days?,  ([0-9]+) hours?,  ([0-9]+) minutes?,  ([0-9]+) seconds?!'
text=$(wait_clipboard "$pattern") || fail "the clipboard does not hold the remaining time"
log "clipboard: '$text'"
[[ $text =~ ^$pattern$ ]]
days=${BASH_REMATCH[1]} hours=${BASH_REMATCH[2]} minutes=${BASH_REMATCH[3]} seconds=${BASH_REMATCH[4]}
(( hours < 24 && minutes < 60 && seconds < 60 )) || fail "units out of range in '$text'"

# The copied time agrees with the clock within a minute.
copied=$(( ((days * 24 + hours) * 60 + minutes) * 60 + seconds ))
expected=$(( $(date -d '2038-01-01 00:00:00' +%s) - $(date +%s) ))
diff=$((copied - expected))
(( ${diff#-} <= 60 )) || fail "copied $copied s remaining, the clock says $expected s"
