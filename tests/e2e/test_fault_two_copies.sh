# Two copies of the program import one countdown.kst into one store at the
# same moment, each saving some fifty values one by one: the store stays a
# whole file that holds every value, with no temporary or lock file left.

mkdir -p "$E2E_WORK"
{
    printf '[Options]\r\nTimer="Timer_4"\r\nStartup="0"\r\n\r\n'
    for n in 0 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%d]\r\nTitlebarText="E2E copy %d"\r\nTitleText="Title %d"\r\n' "$n" "$n" "$n"
        printf 'UpdateTime="%d000"\r\nDateThen="1/1/2038"\r\nAlarmText="Alarm %d"\r\n\r\n' "$n" "$n"
    done
} >"$E2E_WORK/countdown.kst"

start_program
first_pid=$PROGRAM_PID
(cd "$E2E_WORK" && exec env XDG_CONFIG_HOME="$E2E_CONFIG" "$KESTROVA_BIN") \
    >"$E2E_OUT/$E2E_NAME-second.log" 2>&1 &
second_pid=$!
trap 'kill -TERM $second_pid 2>/dev/null; end_program' EXIT

_two_questions() { [[ $(windows_titled "Are you sure?" | wc -l) -ge 2 ]]; }
poll 10 _two_questions || fail "the two copies did not both ask"
# Both answered Yes as fast as the keyboard goes, so their saves overlap. A key
# can reach a question before the window manager has made it active; a question
# still open afterwards gets its Return again.
_answer_questions() {
    local q
    for q in $(windows_titled "Are you sure?"); do
        timeout 3 xdotool windowactivate --sync "$q" 2>/dev/null || true
        xdotool key Return
    done
    [[ -z $(windows_titled "Are you sure?") ]]
}
poll 10 _answer_questions || fail "a start-up question did not take its answer"
_two_windows() { [[ $(windows_titled "E2E copy 4" | wc -l) -ge 2 ]]; }
poll 10 _two_windows || fail "the two copies did not both start on the imported profile"
kill -0 "$first_pid" && kill -0 "$second_pid" || fail "a copy ended"

for n in 0 1 2 3 4 5 6 7 8 9; do
    store_has "Timer_$n" TitlebarText "E2E copy $n" || fail "Timer_$n TitlebarText is '$(store_value "Timer_$n" TitlebarText)'"
    store_has "Timer_$n" AlarmText "Alarm $n" || fail "Timer_$n AlarmText is '$(store_value "Timer_$n" AlarmText)'"
    store_has "Timer_$n" UpdateTime "${n}000" || fail "Timer_$n UpdateTime is '$(store_value "Timer_$n" UpdateTime)'"
done
store_has Options Timer Timer_4 || fail "Options Timer is '$(store_value Options Timer)'"
lines=$(grep -c '=' "$STORE")
[[ $lines == 52 ]] || fail "the store holds $lines values, not 52"
leftovers=$(ls -A "$(dirname "$STORE")" | grep -vx 'Kestrova.conf')
[[ -z $leftovers ]] || fail "left beside the store: $leftovers"
log "two copies imported into one store; it holds all 52 values"
