#!/usr/bin/env bash
# The countdown for scripts and status bars, run as a shell or a status bar runs it, with no
# display and no session bus, and with the clock moved from outside (faketime):
#   check_script_modes.sh <program>
# --remaining prints the engine's worked examples, --watch writes a line a second and follows
# a change of the store, errors say one line and end with 1, and the store is never written.
set -uo pipefail
program=$1
scratch=$(mktemp -d)
watcher=
cleanup() {
    [[ -n $watcher ]] && kill "$watcher" 2>/dev/null
    exec 3>&- 2>/dev/null
    chmod -R u+rwx "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect() { # expect <what> <expected> <actual>
    [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}

command -v faketime >/dev/null || { echo "faketime is not installed (scripts/install-deps.sh)" >&2; exit 1; }
# faketime comes in through LD_PRELOAD, ahead of the address sanitizer's runtime in a sanitizer
# build, which refuses to start then unless told that the order is intended.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

config=$scratch/config
store=$config/Kestrova/Kestrova.conf
mkdir -p "$config/Kestrova"

# A store as the options dialog leaves it: profile <section> active, counting to <date>.
write_store() { # write_store <section> <date> [caption]
    local next=$store.next
    printf '[Options]\nTimer=%s\n\n[%s]\nTitlebarText=%s\nTitleText=Time until lift-off\nDateThen=%s\nAlarmText=We have lift-off!\n\n[Timer_9]\nTitlebarText=Other\nDateThen=1/1/2030\n' \
        "$1" "$1" "${3:-Launch}" "$2" >"$next"
    mv -f "$next" "$store"
}

# The store's bytes, its stamp and the folder's listing, to see that nothing wrote there.
fingerprint() {
    { sha256sum "$store" 2>/dev/null; stat -c '%i %s %Y.%y' "$store" 2>/dev/null; ls -A "$config/Kestrova"; } | sha256sum
}

# run <faketime time> <args...>: the program with the clock standing at the given time in New
# York, no display, no bus; exit code in $code, streams in $scratch/out and $scratch/err.
run() {
    local when=$1; shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DBUS_SESSION_BUS_ADDRESS \
        QT_QPA_PLATFORM=xcb TZ=America/New_York XDG_CONFIG_HOME="$config" \
        timeout 30 faketime -f "$when" "$program" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    code=$?
}

now='2024-03-08 15:30:00'  # a Friday afternoon, EST; the spring change comes on Sunday

# --remaining against the engine's worked examples: target | options | expected line.
while IFS='|' read -r target options expected; do
    [[ -z $target ]] && continue
    write_store Timer_3 "$target"
    before=$(fingerprint)
    # shellcheck disable=SC2086 # the options are words
    run "$now" --remaining $options
    what="--remaining $options to $target"
    expect "$what: exit code" 0 "$code"
    expect "$what: output" "$expected" "$(cat "$scratch/out")"
    expect "$what: stderr" "" "$(cat "$scratch/err")"
    expect "$what: store untouched" "$before" "$(fingerprint)"
done <<'ROWS'
03/10/2024 07:34:05 pm||2 days,  3 hours,  4 minutes,  5 seconds!
3/10/2024 7:34:05 PM|--form 1|2 days,  3 hours,  4 minutes,  5 seconds!
3/10/2024 7:34:05 PM|--form 2|51 hours,  4 minutes,  5 seconds!
3/10/2024 7:34:05 PM|--form=3|3064 minutes,  5 seconds!
3/10/2024 7:34:05 PM|--form 4|183845 seconds!
3/9/2024 3:29:59 PM||23 hours,  59 minutes,  59 seconds!
3/8/2024 4:30:00 PM|--form 1|0 days,  1 hour,  0 minutes,  0 seconds!
3/8/2024 3:31:00 PM||1 minute,  0 seconds!
3/8/2024 3:30:01 PM||1 second!
3/26/2092 7:44:07 PM|--form 4|2147483647 seconds!
1/1/2094|--form 2|596523 hours,  14 minutes,  7 seconds!
3/8/2024 3:30:00 PM||We have lift-off!
3/7/2024 3:30:00 PM|--form 4|We have lift-off!
3/8/2024 3:31:00 PM|--json|{"alarm_due":false,"alarm_text":"We have lift-off!","caption":"Launch","remaining_seconds":60,"target":"3/8/2024 3:31:00 PM","text":"1 minute,  0 seconds!","texts":["0 days,  0 hours,  1 minute,  0 seconds!","0 hours,  1 minute,  0 seconds!","1 minute,  0 seconds!","60 seconds!"],"title":"Time until lift-off"}
3/7/2024 3:30:00 PM|--json --form 4|{"alarm_due":true,"alarm_text":"We have lift-off!","caption":"Launch","remaining_seconds":-86400,"target":"3/7/2024 3:30:00 PM","text":"We have lift-off!","texts":["0 days,  0 hours,  0 minutes,  0 seconds!","0 hours,  0 minutes,  0 seconds!","0 minutes,  0 seconds!","0 seconds!"],"title":"Time until lift-off"}
ROWS

# No store at all: the start-up defaults, and still no store afterwards.
rm -f "$store"
run "$now" --remaining --form 4
expect "no store: exit code" 0 "$code"
expect "no store: output" "436005000 seconds!" "$(cat "$scratch/out")"
[[ -e $store ]] && fail "no store: --remaining created one"

# Errors: one line on stderr, nothing on stdout, status 1, the store as it was.
write_store Timer_3 "1/1/2030"
before=$(fingerprint)
for options in "--remaining --form 5" "--watch --form two" "--json" "--remaining --watch"; do
    # shellcheck disable=SC2086
    run "$now" $options
    expect "$options: exit code" 1 "$code"
    expect "$options: stdout" "" "$(cat "$scratch/out")"
    [[ -s $scratch/err ]] || fail "$options: nothing said on stderr"
done
expect "usage errors: store untouched" "$before" "$(fingerprint)"

rm -f "$store"
mkdir "$store"
for options in "--remaining" "--watch --json"; do
    # shellcheck disable=SC2086
    run "$now" $options
    expect "store is a folder, $options: exit code" 1 "$code"
    expect "store is a folder, $options: stdout" "" "$(cat "$scratch/out")"
    expect "store is a folder, $options: stderr" \
        "kestrova: cannot read the settings store $store: it is not a file" "$(cat "$scratch/err")"
done
rmdir "$store"

# --watch as a status bar runs it: a line a second, following a change of the store, ending
# when its input closes. The clock starts at 15:30:00 and runs; the target is 3 s away.
write_store Timer_3 "3/8/2024 3:30:03 PM"
before=$(fingerprint)
mkfifo "$scratch/in"
# The job's own redirection creates the file only once the job runs, which on a slow build
# comes after the first count below.
: >"$scratch/watch.out"
(
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DBUS_SESSION_BUS_ADDRESS \
        QT_QPA_PLATFORM=xcb TZ=America/New_York XDG_CONFIG_HOME="$config" \
        faketime -f "@$now" "$program" --watch --json --form 4 <"$scratch/in" 2>"$scratch/watch.err"
    echo $? >"$scratch/watch.status"
) | while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$scratch/watch.out" &
watcher=$!
exec 3>"$scratch/in"

# A count that cannot be read is 0 lines, so that the wait goes on instead of breaking the test.
lines() {
    local count
    count=$(wc -l <"$scratch/watch.out" 2>/dev/null)
    echo "${count:-0}"
}
wait_lines() { # wait_lines <count> <seconds>
    local deadline=$((SECONDS + $2))
    while (($(lines) < $1 && SECONDS < deadline)); do sleep 0.05; done
    (($(lines) >= $1))
}

wait_lines 4 15 || fail "--watch: fewer than 4 lines in 15 s: $(cat "$scratch/watch.out")"
expect "--watch: store untouched while watching" "$before" "$(fingerprint)"
tooltip='"tooltip":"Launch\nTime until lift-off\n3/8/2024 3:30:03 PM"'
expect "--watch: the first four lines" \
"{\"class\":\"counting\",\"text\":\"3 seconds!\",$tooltip}
{\"class\":\"counting\",\"text\":\"2 seconds!\",$tooltip}
{\"class\":\"counting\",\"text\":\"1 second!\",$tooltip}
{\"class\":\"alarm\",\"text\":\"We have lift-off!\",$tooltip}" \
    "$(head -n 4 "$scratch/watch.out" | cut -d' ' -f2-)"

# Another target saved while it runs: seen within a second, at the latest on the second line
# written after the change.
seen=$(lines)
write_store Timer_3 "3/8/2024 3:40:00 PM"
changed=$(fingerprint)
wait_lines $((seen + 2)) 5 || fail "--watch: stopped writing after the change"
followed=$(tail -n +$((seen + 1)) "$scratch/watch.out" | head -n 2 \
    | grep -c '"class":"counting","text":"59[0-9] seconds!","tooltip":"Launch\\nTime until lift-off\\n3/8/2024 3:40:00 PM"')
((followed >= 1)) || fail "--watch: did not follow the new target: $(cat "$scratch/watch.out")"
wait_lines $((seen + 3)) 5

# A line each second: the gaps between lines as they arrived.
gaps=$(awk 'NR > 1 { printf "%.3f\n", $1 - last } { last = $1 }' "$scratch/watch.out")
while read -r gap; do
    awk -v g="$gap" 'BEGIN { exit !(g >= 0.7 && g <= 1.3) }' \
        || fail "--watch: a gap of $gap s between lines (all: $(echo $gaps))"
done <<<"$gaps"

exec 3>&-
deadline=$((SECONDS + 5))
while [[ ! -s $scratch/watch.status ]] && ((SECONDS < deadline)); do sleep 0.05; done
expect "--watch: exit code when its input closed" 0 "$(cat "$scratch/watch.status" 2>/dev/null)"
expect "--watch: stderr" "" "$(cat "$scratch/watch.err")"
wait "$watcher" 2>/dev/null
watcher=
expect "--watch: store untouched after the change" "$changed" "$(fingerprint)"

# On the real clock, the lines come just after each second begins, also when the program
# starts in the middle of one; the watch ends when its reader leaves, with input /dev/null.
while [[ $EPOCHREALTIME != *.[4-5]* ]]; do sleep 0.01; done
( env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DBUS_SESSION_BUS_ADDRESS \
    QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" timeout 20 "$program" --watch </dev/null \
    2>"$scratch/head.err"; echo $? >"$scratch/head.status" ) \
    | while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done | head -n 4 >"$scratch/head.out"
expect "--watch into head: lines" 4 "$(wc -l <"$scratch/head.out")"
expect "--watch into head: exit code" 0 "$(cat "$scratch/head.status")"
expect "--watch into head: stderr" "" "$(cat "$scratch/head.err")"
fractions=$(tail -n +2 "$scratch/head.out" | cut -d' ' -f1 | cut -d. -f2 | cut -c1-3)
for fraction in $fractions; do
    ((10#$fraction < 250)) || fail "--watch: a line $fraction ms into its second (all: $(echo $fractions))"
done
# In a terminal, Ctrl+D at the start of a line ends the watch (the store's target has passed).
pty_status=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u DBUS_SESSION_BUS_ADDRESS \
    XDG_CONFIG_HOME="$config" python3 - "$program" <<'PY'
import os, pty, select, sys, time
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "--watch", "--form", "4"])
def read_line(deadline):
    data = b""
    while b"\n" not in data and time.monotonic() < deadline:
        if select.select([fd], [], [], 0.1)[0]:
            data += os.read(fd, 1024)
    return data
if b"lift-off" not in read_line(time.monotonic() + 10):
    print("no line"); os.kill(pid, 9); sys.exit()
os.write(fd, b"\x04")
deadline = time.monotonic() + 3
while time.monotonic() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        print(os.waitstatus_to_exitcode(status)); sys.exit()
    try:
        read_line(time.monotonic() + 0.1)
    except OSError:
        pass
print("still running"); os.kill(pid, 9)
PY
)
expect "--watch in a terminal, Ctrl+D: exit code" 0 "$pty_status"

expect "store untouched at the end" "$changed" "$(fingerprint)"

((failures == 0)) && echo "all checks passed"
exit $((failures > 0))
