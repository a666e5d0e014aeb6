#!/usr/bin/env bash
# Runs a program's command line as a user would, with no display at all:
#   check_command_line.sh <program> <version>
# --help and --version answer on stdout with 0, an unknown option on stderr with 1, and a
# plain start without a display says plainly that a desktop is needed and ends with 1.
set -uo pipefail
program=$1 version=$2
name=$(basename "$program")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run <args...>: leaves the exit code in $code and the streams in $scratch/out and $scratch/err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$scratch/out" 2>"$scratch/err" </dev/null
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

[[ $failures -eq 0 ]] && echo "command line of $name: all checks passed"
exit $((failures > 0))
