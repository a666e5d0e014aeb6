#!/usr/bin/env bash
# The command line in the user's language, with no display and no session bus:
#   check_command_line_language.sh <kestrova-cli> <kestrova>
# Under a German locale both programs say their errors in German, while their help and the JSON
# that scripts read keep their written English form byte for byte; under English and the C locale every
# message is the written one.
set -uo pipefail
cli=$1
program=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect() { [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"; }

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS LANGUAGE LC_ALL LC_MESSAGES LANG
export XDG_RUNTIME_DIR=$scratch/runtime TZ=UTC QT_QPA_PLATFORM=
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME=$scratch/config
store=$XDG_CONFIG_HOME/Kestrova/Kestrova.conf
mkdir -p "$(dirname "$store")"
printf '[Options]\nTimer=Timer_2\n\n[Timer_2]\nTitlebarText=Launch\nDateThen=1/1/2030\nAlarmText=Lift-off!\n' >"$store"

# in LOCALE-VARIABLES... -- COMMAND...: stdout and stderr of a command under those variables.
in_locale() {
    local vars=()
    while [[ $1 != -- ]]; do vars+=("$1"); shift; done
    shift
    env "${vars[@]}" "$@" >"$scratch/out" 2>"$scratch/err"
    echo $? >"$scratch/status"
}

# Usage errors: German under LANG, LANGUAGE and LC_MESSAGES; the written English otherwise.
german="kestrova-cli: Unbekannter Befehl „frobnicate“.
„kestrova-cli --help“ zeigt mehr Informationen."
english="kestrova-cli: Unknown command 'frobnicate'.
Try 'kestrova-cli --help' for more information."
for vars in "LANG=de_DE.UTF-8" "LANGUAGE=de LANG=fr_FR.UTF-8" "LC_MESSAGES=de_DE.UTF-8 LANG=en_US.UTF-8"; do
    in_locale $vars -- "$cli" frobnicate
    expect "unknown command under $vars" "$german" "$(cat "$scratch/err")"
    expect "status under $vars" 2 "$(cat "$scratch/status")"
done
for vars in "LANG=en_US.UTF-8" "LC_ALL=C LANGUAGE=de" "LANG=C.UTF-8" "LANGUAGE=en:de LANG=de_DE.UTF-8"; do
    in_locale $vars -- "$cli" frobnicate
    expect "unknown command under $vars" "$english" "$(cat "$scratch/err")"
done

# A refused value, from the core's table of refusals.
in_locale LANG=ru_RU.UTF-8 -- "$cli" set "not a date"
expect "refused date in Russian" "Неверная дата: введите её заново в правильном формате." "$(cat "$scratch/err")"
in_locale LANG=pl_PL.UTF-8 -- "$program" --form 7 --remaining
expect "kestrova's own usage error in Polish" "kestrova: Błędna wartość „7” dla --form: podaj 1, 2, 3 lub 4.
Więcej informacji: „kestrova --help”." "$(cat "$scratch/err")"

# The help is written in English, Qt's part of it (the parser's headings) as well.
for binary in "$cli" "$program"; do
    in_locale LC_ALL=C -- "$binary" --help
    cp "$scratch/out" "$scratch/written"
    in_locale LANG=de_DE.UTF-8 -- "$binary" --help
    cmp -s "$scratch/written" "$scratch/out" \
        || fail "$(basename "$binary") --help under German: $(diff "$scratch/written" "$scratch/out")"
done

# What scripts read is the same in every language: the JSON of both programs.
for command in "remaining --json" "list --json"; do
    in_locale LC_ALL=C -- faketime -f "@2026-03-01 12:00:00" "$cli" $command
    cp "$scratch/out" "$scratch/written"
    for vars in "LANG=de_DE.UTF-8" "LANG=ru_RU.UTF-8" "LANGUAGE=pt_BR LANG=pt_BR.UTF-8"; do
        in_locale $vars -- faketime -f "@2026-03-01 12:00:00" "$cli" $command
        cmp -s "$scratch/written" "$scratch/out" \
            || fail "kestrova-cli $command under $vars: $(diff "$scratch/written" "$scratch/out")"
    done
done
in_locale LC_ALL=C -- faketime -f "@2026-03-01 12:00:00" "$program" --remaining --json
cp "$scratch/out" "$scratch/written"
in_locale LANG=de_DE.UTF-8 -- faketime -f "@2026-03-01 12:00:00" "$program" --remaining --json
expect "kestrova --remaining --json under German" "$(cat "$scratch/written")" "$(cat "$scratch/out")"
[[ $(cat "$scratch/written") == *'"text":"'*days* ]] || fail "the count reads [$(cat "$scratch/written")]"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "command line: German, Russian and Polish messages; JSON unchanged"
