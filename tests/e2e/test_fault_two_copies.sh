# A second start while the program runs: it brings the running copy's window up
# and ends with 0, without asking the start-up question or touching the store.
# Two starts at the same moment leave one copy running. Before the one running
# copy, two copies imported into one store side by side and both ticked.

mkdir -p "$E2E_WORK"
{
    printf '[Options]\r\nTimer="Timer_4"\r\nStartup="1"\r\n\r\n'
    for n in 0 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%d]\r\nTitlebarText="E2E copy %d"\r\nTitleText="Title %d"\r\n' "$n" "$n" "$n"
        printf 'UpdateTime="%d000"\r\nDateThen="1/1/2038"\r\nAlarmText="Alarm %d"\r\n\r\n' "$n" "$n"
    done
} >"$E2E_WORK/countdown.kst"

# Two starts at once: one asks the start-up question, the other hands over to it.
start_program
second_start() {
    (cd "$E2E_WORK" && exec env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_BIN") \
        >"$E2E_OUT/$E2E_NAME-second.log" 2>&1 &
    second_pid=$!
}
second_start
trap 'kill -TERM $second_pid 2>/dev/null; end_program' EXIT

_second_ended() { ! kill -0 "$second_pid" 2>/dev/null; }
_one_ended() { _second_ended || ! program_running; }
poll 10 _one_ended || fail "neither of two starts at once ended"
# Either may have won the race; the one left running is the program from here on.
if _second_ended; then
    wait "$second_pid"; status=$?
else
    wait "$PROGRAM_PID"; status=$?
    PROGRAM_PID=$second_pid
fi
[[ $status == 0 ]] || fail "the start that handed over ended with $status"
program_running || fail "no copy runs after two starts at once"
question=$(wait_for_window "Are you sure?") || fail "no start-up question"
[[ $(windows_titled "Are you sure?" | wc -l) == 1 ]] || fail "more than one start-up question"
timeout 3 xdotool windowactivate --sync "$question" 2>/dev/null || true
xdotool key Return
wait_gone "Are you sure?" || fail "the start-up question did not take its answer"
# Imported with Startup 1: the copy waits hidden in the tray.
wait_tray_icon >/dev/null || fail "no tray icon"
store_has Options Timer Timer_4 || fail "Options Timer is '$(store_value Options Timer)'"
[[ -z $(windows_titled "E2E copy 4") ]] || fail "the window shows before anything asked for it"

# A start while it runs brings its window up, as a left click on the icon does,
# and ends without reading or writing the store.
before=$(stat -c '%Y %s %i' "$STORE")
second_start
poll 10 _second_ended || fail "the second start did not end"
wait "$second_pid"; status=$?
[[ $status == 0 ]] || fail "the second start ended with $status: $(cat "$E2E_OUT/$E2E_NAME-second.log")"
win=$(wait_for_window "E2E copy 4") || fail "the second start did not bring the window up"
wait_centred "$win" || fail "the window is not centred"
[[ -z $(windows_titled "Are you sure?") ]] || fail "the second start asked the start-up question"
[[ $(stat -c '%Y %s %i' "$STORE") == "$before" ]] || fail "the store was written"
[[ ! -s $E2E_OUT/$E2E_NAME-second.log ]] \
    || fail "the second start said: $(cat "$E2E_OUT/$E2E_NAME-second.log")"
program_running || fail "the running copy ended"

# After the running copy has ended, a start runs on its own again.
end_program
rm "$E2E_WORK/countdown.kst"
start_program
wait_tray_icon >/dev/null || fail "no tray icon from a start after the first copy ended"
program_running || fail "a start after the first copy ended did not run"
log "a second start brought the running copy up and ended with 0"
