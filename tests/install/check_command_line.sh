#!/usr/bin/env bash
# Runs a program's command line as a user would, with no display at all:
#   check_command_line.sh <program> <version>
# --help and --version answer on stdout with 0, an unknown option on stderr with 1, and a
# plain start without a display, or with one that does not answer, says plainly that a
# desktop is needed and ends with 1.
set -uo pipefail
program=$1 version=$2
name=$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run [NAME=VALUE...] [--] <args...>: leaves the exit code in $code and the streams in
# $scratch/out and $scratch/err. The display variables are unset unless given.
run() {
    local settings=()
    while [[ $# -gt 0 && $1 == *=* && $1 != -* ]]; do settings+=("$1"); shift; done
    [[ ${1:-} == -- ]] && shift
    # A display that hangs would hang Qt as well; the limit only keeps the test from waiting.
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM "${settings[@]}" \
        timeout 30 "$program" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    code=$?
}

expect() { # expect <what> <expected> <actual>
    [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}

for option in --version -v; do
    run "$option"
    expect "$option exit code" 0 "$code"
    expect "$option stdout" "Kestrova $version" "$(cat "$scratch/out")"
    expect "$option stderr" "" "$(cat "$scratch/err")"
done

for option in --help -h; do
    run "$option"
    expect "$option exit code" 0 "$code"
    expect "$option first line" "Usage: $name [options]" "$(head -n 1 "$scratch/out")"
    grep -q -- '-v, --version' "$scratch/out" || fail "$option lists no --version"
    expect "$option stderr" "" "$(cat "$scratch/err")"
done

# An answer that cannot be written is no answer: a full device, and a stdout closed by the caller.
for option in --version -v --help -h; do
    for target in full closed; do
        if [[ $target == full ]]; then
            env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
                timeout 30 "$program" "$option" >/dev/full 2>"$scratch/err" </dev/null
        else
            env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
                timeout 30 "$program" "$option" >&- 2>"$scratch/err" </dev/null
        fi
        code=$?
        expect "$option to a $target stdout: exit code" 1 "$code"
        expect "$option to a $target stdout: stderr" "$name: could not write the output." \
            "$(cat "$scratch/err")"
    done
done

run --no-such-option
expect "unknown option exit code" 1 "$code"
expect "unknown option stdout" "" "$(cat "$scratch/out")"
expect "unknown option stderr" \
    "$name: Unknown option 'no-such-option'.
Try '$name --help' for more information." "$(cat "$scratch/err")"

run
expect "exit code without arguments" 1 "$code"
expect "stdout without arguments" "" "$(cat "$scratch/out")"
expect "stderr without arguments" "Kestrova needs a desktop: no display was found." \
    "$(cat "$scratch/err")"

# Displays that are named but do not answer: an X display number nobody serves (no socket in
# /tmp/.X11-unix nor in the abstract namespace), a Wayland socket name that is not there, and
# a Wayland socket left behind by a compositor that is gone (it refuses connections).
dead_x=
for n in $(seq 79 199); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] \
        && ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; then
        dead_x=:$n
        break
    fi
done
[[ -n $dead_x ]] || fail "found no free X display number"
runtime=$scratch/runtime
mkdir -m 700 "$runtime"
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' \
    "$runtime/wayland-stale" || fail "could not leave a stale Wayland socket"

desktop_needed() { # desktop_needed <what> [NAME=VALUE...] [-- args...]
    local what=$1; shift
    run XDG_RUNTIME_DIR="$runtime" "$@"
    expect "$what: exit code" 1 "$code"
    expect "$what: stdout" "" "$(cat "$scratch/out")"
    expect "$what: stderr" "Kestrova needs a desktop: no display was found." \
        "$(cat "$scratch/err")"
}
desktop_needed "X display that does not answer" DISPLAY="$dead_x"
desktop_needed "Wayland display that is not there" WAYLAND_DISPLAY=wayland-gone
desktop_needed "Wayland socket left behind" WAYLAND_DISPLAY=wayland-stale
desktop_needed "absolute Wayland socket left behind" WAYLAND_DISPLAY="$runtime/wayland-stale"
desktop_needed "both displays dead" DISPLAY="$dead_x" WAYLAND_DISPLAY=wayland-stale
desktop_needed "QT_QPA_PLATFORM=xcb, X dead" QT_QPA_PLATFORM=xcb DISPLAY="$dead_x"
desktop_needed "QT_QPA_PLATFORM=xcb, no DISPLAY" QT_QPA_PLATFORM=xcb
desktop_needed "QT_QPA_PLATFORM=wayland, Wayland dead" QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=wayland-gone
desktop_needed "-platform xcb, X dead" DISPLAY="$dead_x" -- -platform xcb
desktop_needed "-display naming a dead X" -- -display "$dead_x"

[[ $failures -eq 0 ]] && echo "command line of $name: all checks passed"
exit $((failures > 0))
