# Exit while the alarm sound plays: the sound is stopped and its thread ended before the program
# ends, so nothing is left inside the sound library while the program tears down. Twenty exits,
# 0.5 to 3 s after the alarm's sound has started, each with status 0 and a quiet output (in the
# sanitizer build a thread left behind shows as a report there, or as a crash).
# e2e: timeout 420

PULSE_LOG=$E2E_OUT/$E2E_NAME-pulse.log
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-native-protocol-unix" --load="module-null-sink sink_name=e2e" \
    >"$PULSE_LOG" 2>&1 &
pulse_pid=$!
start_notification_server "body"
trap 'end_program; kill "$NOTIFY_SERVER_PID" "$pulse_pid" 2>/dev/null' EXIT
poll 10 pactl info >/dev/null 2>&1 || fail "no sound server: $(tail -5 "$PULSE_LOG")"
pactl set-default-sink e2e || fail "no null sink"

sound_playing() { [[ -n $(pactl list short sink-inputs 2>/dev/null) ]]; }
has_notifications() { [[ $(notifications) -ge $1 ]]; }
RUNS=${E2E_SOUND_EXITS:-20}
for ((run = 0; run < RUNS; run++)); do
    # A target rings once, also across starts: each run has a past target of its own.
    printf '[Timer_0]\nTitlebarText=E2E sound exit\nDateThen=1/%d/2001\nAlarmText=Hear this\n' \
        $((run + 1)) | write_store
    start_program
    win=$(wait_for_window "E2E sound exit" 10) || fail "run $run: no main window"
    poll 10 has_notifications $((run + 1)) || fail "run $run: no alarm"
    poll 10 sound_playing || fail "run $run: no sound at the alarm"
    # 0.5 s for the first run up to 3 s for the last.
    delay=$(awk -v r="$run" -v n="$RUNS" 'BEGIN { printf "%.2f", 0.5 + (n > 1 ? 2.5 * r / (n - 1) : 0) }')
    sleep "$delay"
    keys_to "$win" alt+x
    wait_program_end 10 || fail "run $run: Exit $delay s after the sound started did not end the program"
    [[ $PROGRAM_STATUS == 0 ]] || fail "run $run: Exit $delay s after the sound started ended with status $PROGRAM_STATUS"
    program_quiet || fail "run $run: output at Exit $delay s after the sound started"
    # The server ends the stream of a client that has gone.
    poll 5 eval '! sound_playing' || fail "run $run: the sound went on after the program ended"
done
log "$RUNS exits while the alarm sound played, each with status 0 and nothing on the output"
