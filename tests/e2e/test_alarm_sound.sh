# The alarm is heard: a PulseAudio server with a null sink in the private
# session, its monitor recorded. Nothing is heard while the countdown runs; at
# the alarm the recording is no longer silent (a null sink records exact silence,
# so a small peak is already the sound).

PULSE_LOG=$E2E_OUT/$E2E_NAME-pulse.log
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-native-protocol-unix" --load="module-null-sink sink_name=e2e" \
    >"$PULSE_LOG" 2>&1 &
pulse_pid=$!
recorder_pid=
trap 'end_program; kill "$recorder_pid" "$pulse_pid" 2>/dev/null' EXIT
poll 10 pactl info >/dev/null 2>&1 || fail "no sound server: $(tail -5 "$PULSE_LOG")"
pactl set-default-sink e2e || fail "no null sink"

RECORDING=$E2E_ROOT/recording.raw
parec -d e2e.monitor --latency-msec=100 --raw --format=s16le --rate=8000 --channels=1 >"$RECORDING" &
recorder_pid=$!
# loudest: the peak of the recording from byte $1 on (sox reads the raw samples).
loudest() {
    tail -c +"$(($1 + 1))" "$RECORDING" >"$E2E_ROOT/part.raw"
    sox -t raw -r 8000 -e signed -b 16 -c 1 "$E2E_ROOT/part.raw" -n stat 2>&1 \
        | awk '/Maximum amplitude/ { print $3 }'
}
is_silent() { awk -v a="$(loudest "$1")" 'BEGIN { exit !(a != "" && a < 0.001) }'; }
is_heard() { awk -v a="$(loudest "$1")" 'BEGIN { exit !(a != "" && a >= 0.02) }'; }

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E sound window
DateThen=1/1/2038
AlarmText=Hear this
STORE
start_program --a11y
win=$(wait_for_window "E2E sound window") || fail "no main window"
recorded_a_second() { [[ $(stat -c %s "$RECORDING") -gt 16000 ]]; }
poll 10 recorded_a_second || fail "nothing recorded from the null sink"
is_silent 0 || fail "sound before the alarm: peak $(loudest 0)"

# A past target through the options dialog: the alarm comes at the OK.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "no Options window"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null || fail "no 'Custom Date:' box"
set_text_box "Custom Date:" Options "1/1/2002" || fail "could not type the date"
mark=$(stat -c %s "$RECORDING")
is_silent 0 || fail "sound before the alarm: peak $(loudest 0)"
keys_to "$opt" alt+o
wait_gone "Options" || fail "OK did not close the dialog"
wait_atspi --role "push button" --name Reset --window "E2E sound window" --showing >/dev/null \
    || fail "no alarm"
poll 10 is_heard "$mark" || fail "no sound at the alarm: peak $(loudest "$mark")"
log "peak before the alarm $(loudest 0 | head -c 8) (to byte $mark), after $(loudest "$mark")"
