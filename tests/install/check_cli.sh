#!/usr/bin/env bash
# kestrova-cli as a script runs it with no display and no session bus, the clock moved from
# outside (faketime):
#   check_cli.sh <kestrova-cli> <kestrova>
# Every command works on the store directly, refused values and usage errors change nothing,
# remaining and watch print what kestrova --remaining and --watch print, and the tool loads
# no window library.
set -uo pipefail
cli=$1
program=$2
scratch=$(mktemp -d)
cleanup() {
    [[ -n ${watcher:-} ]] && kill "$watcher" 2>/dev/null
    chmod -R u+rwx "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect() { [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"; }

command -v faketime >/dev/null || { echo "faketime is not installed (scripts/install-deps.sh)" >&2; exit 1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$scratch/runtime TZ=UTC
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME=$scratch/config
store=$XDG_CONFIG_HOME/Kestrova/Kestrova.conf
mkdir -p "$(dirname "$store")"
now='2026-03-01 12:00:00'
at() { faketime -f "@$now" "$@"; }

fresh_store() {
    printf '[Options]\nTimer=Timer_2\n\n[Timer_2]\nTitlebarText=Launch\nDateThen=1/1/2030\nAlarmText=Lift-off!\n' >"$store"
}
value() { # value SECTION KEY
    awk -v s="[$1]" -v k="$2" '/^\[/{in_s=($0==s);next} in_s && index($0,k"=")==1{print substr($0,length(k)+2);exit}' "$store"
}

# run NAME STATUS STDOUT STDERR ARGS...: one command against a fresh store.
run() {
    local name=$1 status=$2 out=$3 err=$4; shift 4
    fresh_store
    local got_out got_err got_status
    got_out=$(at "$cli" "$@" 2>"$scratch/err"); got_status=$?
    got_err=$(head -n 1 "$scratch/err")
    expect "$name: status" "$status" "$got_status"
    expect "$name: output" "$out" "$got_out"
    [[ $err == '*' ]] || expect "$name: error" "$err" "$got_err"
}
bad_date='Error with custom date, re-enter in the correct format.'
far_date='Error with custom date, maximum 68 years in the future.'

# Setting the active timer, in each kind of WHEN.
run "set a date" 0 "12/31/2030 6:30:00 PM" "" set "12/31/2030 18:30"
expect "set a date: stored" "12/31/2030 6:30:00 PM" "$(value Timer_2 DateThen)"
run "set compact" 0 "3/1/2026 1:30:00 PM" "" set 1h30m
run "set words in one argument" 0 "3/1/2026 12:10:00 PM" "" set "in 10 minutes"
run "set words as arguments" 0 "3/2/2026 3:00:00 PM" "" set 1 day 3 hours
run "set a clock span" 0 "3/1/2026 2:05:30 PM" "" set +2:05:30
run "set another timer" 0 "3/1/2026 12:25:00 PM" "" set 25m --timer 7
expect "set --timer: stored there" "3/1/2026 12:25:00 PM" "$(value Timer_7 DateThen)"
expect "set --timer: active kept" "Timer_2" "$(value Options Timer)"
expect "set --timer: active target kept" "1/1/2030" "$(value Timer_2 DateThen)"
run "set --timer=N" 0 "3/1/2026 12:00:45 PM" "" set --timer=0 45s

# Refused values: status 1, the program's message, the store as it was.
for when in "next week" 25 1:30 2030-12-31 "5m!" "$(printf '\xd9\xa5m')" "$(printf 'a\tb')"; do
    run "refused '$when'" 1 "" "$bad_date" set "$when"
    expect "refused '$when': store kept" "1/1/2030" "$(value Timer_2 DateThen)"
done
for when in 25600d 99999999999999999999999d +1000000:00 1/1/2200; do
    run "too far '$when'" 1 "" "$far_date" set "$when"
    expect "too far '$when': store kept" "1/1/2030" "$(value Timer_2 DateThen)"
done
run "snooze too far" 1 "" "$far_date" snooze 99999999999

# Select, snooze and reset without a running copy.
run "select" 0 "" "" select 5
expect "select: stored" "Timer_5" "$(value Options Timer)"
# A snooze keeps the target: its end (seconds since 1970, 12:05 and 13:30) is kept beside it.
run "snooze default" 0 "" "" snooze
expect "snooze: target kept" "1/1/2030" "$(value Timer_2 DateThen)"
expect "snooze: stored" "1772366700 1/1/2030" "$(value Timer_2 SnoozeUntil)"
expect "snooze: listed" '"state":"snoozed"' "$(at "$cli" list --json | grep -o '"state":"snoozed"')"
expect "snooze: counted" "5 minutes,  0 seconds!" "$(at "$cli" remaining --form 3)"
run "snooze minutes" 0 "" "" snooze 90
expect "snooze 90: target kept" "1/1/2030" "$(value Timer_2 DateThen)"
expect "snooze 90: stored" "1772371800 1/1/2030" "$(value Timer_2 SnoozeUntil)"
run "reset with nothing running" 0 "" "" reset
expect "reset: store kept" "1/1/2030" "$(value Timer_2 DateThen)"

# Usage errors: status 2, the "Try" line, nothing changed.
for args in "" "frobnicate" "set" "select" "select 10" "select -1" "select x" "set 5m --timer 12" \
    "set 5m --timer" "snooze ten" "snooze -5" "remaining --form 5" "list --form 2" "reset now" \
    "remaining extra" "watch --json=yes"; do
    fresh_store
    # shellcheck disable=SC2086
    at "$cli" $args >/dev/null 2>"$scratch/err"; status=$?
    expect "usage '$args': status" 2 "$status"
    grep -q "^Try 'kestrova-cli --help' for more information.$" "$scratch/err" \
        || fail "usage '$args': no Try line in [$(cat "$scratch/err")]"
    expect "usage '$args': store kept" "1/1/2030" "$(value Timer_2 DateThen)"
done

# list: ten timers, the active one marked.
fresh_store
json=$(at "$cli" list --json) || fail "list --json ended with $?"
expect "list --json" "10 2 Launch 1/1/2030 Lift-off! 1 true" "$(python3 -c '
import json, sys
timers = json.loads(sys.argv[1])
active = [t for t in timers if t["active"]]
t = active[0]
print(len(timers), t["timer"], t["caption"], t["target"], t["alarm_text"], t["interval"], json.dumps(t["active"]))
' "$json")"
expect "list" "2	*	1/1/2030	Launch" "$(at "$cli" list | sed -n 3p | cut -f1-4)"

# remaining and watch print what the program prints.
for args in "" "--json" "--form 3" "--form 1 --json"; do
    fresh_store
    # shellcheck disable=SC2086
    expect "remaining $args" "$(at "$program" --remaining $args)" "$(at "$cli" remaining $args)"
done
fresh_store
expect "watch --json" "$(at timeout 1.5 "$program" --watch --json </dev/null | head -n 1)" \
    "$(at timeout 1.5 "$cli" watch --json </dev/null | head -n 1)"

# A store that cannot be written: status 1, the earlier store whole.
fresh_store
chmod a-w "$(dirname "$store")" "$store"
if [[ ! -w $store ]]; then
    at "$cli" set 5m >/dev/null 2>"$scratch/err"; status=$?
    expect "unwritable: status" 1 "$status"
    expect "unwritable: message" "Could not save the settings." "$(head -n 1 "$scratch/err")"
    expect "unwritable: store kept" "1/1/2030" "$(value Timer_2 DateThen)"
fi
chmod u+w "$(dirname "$store")" "$store"

# No window library in the tool, loaded or linked.
if ldd "$cli" | grep -E 'libQt6(Widgets|Gui)'; then fail "kestrova-cli links a window library"; fi
fresh_store
# The maps are read once the first line is out: by then the tool has loaded all it loads, also
# on a slow build where half a second is not enough to start.
: >"$scratch/watch.out"
"$cli" watch </dev/null >"$scratch/watch.out" 2>&1 &
watcher=$!
for _ in $(seq 300); do [[ -s $scratch/watch.out ]] && break; sleep 0.05; done
[[ -s $scratch/watch.out ]] || fail "kestrova-cli watch wrote nothing in 15 s"
grep -E 'libQt6(Widgets|Gui)' "/proc/$watcher/maps" && fail "kestrova-cli maps a window library"
grep -q libQt6Core "/proc/$watcher/maps" || fail "no QtCore in the maps: the check would see nothing"
kill "$watcher"; watcher=

expect "help" 0 "$("$cli" --help >/dev/null; echo $?)"
"$cli" --help | grep -q '^  snooze \[MINUTES\]' || fail "--help does not list snooze"
[[ $failures == 0 ]] && echo "kestrova-cli: all checks passed"
exit $((failures > 0))
