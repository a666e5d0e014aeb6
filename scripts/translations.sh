#!/usr/bin/env bash
# Reads the program's texts out of the code into the translation files (translations/*.ts).
#   scripts/translations.sh update LUPDATE   refreshes the files: new texts come in unfinished,
#                                            texts gone from the code go out
#   scripts/translations.sh check LUPDATE    fails when a file lacks a text of the code, keeps
#                                            one the code no longer has, or leaves one
#                                            untranslated; changes nothing
# The build's update_translations target and the tests run it with Qt's lupdate.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -eq 2 && ( $1 == update || $1 == check ) ]] || {
    echo "usage: scripts/translations.sh update|check LUPDATE" >&2
    exit 2
}
mode=$1 lupdate=$2

# Where texts live: every layer's sources. Without line numbers in the files, moving code
# changes no translation file.
extract() { "$lupdate" -silent -locations none -no-obsolete -I . core platform ui app -ts "$@"; }

files=(translations/kestrova_*.ts)
if [[ $mode == update ]]; then
    extract "${files[@]}"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
copies=()
for file in "${files[@]}"; do
    cp "$file" "$scratch/"
    copies+=("$scratch/$(basename "$file")")
done
extract "${copies[@]}" >/dev/null
for file in "${files[@]}"; do
    copy=$scratch/$(basename "$file")
    if ! diff -u "$file" "$copy" >"$scratch/diff"; then
        echo "$file is not up to date with the code's texts (build the update_translations target):"
        grep '^[-+] *<source>' "$scratch/diff" | head -20
        status=1
    fi
    unfinished=$(grep -c 'type="unfinished"' "$file" || true)
    if [[ $unfinished -gt 0 ]]; then
        echo "$file: $unfinished texts are not translated:"
        grep -B3 'type="unfinished"' "$file" | grep '<source>' | head -10
        status=1
    fi
    left=$(grep -cE 'type="(obsolete|vanished)"' "$file" || true)
    if [[ $left -gt 0 ]]; then
        echo "$file: $left texts the code no longer has"
        status=1
    fi
done
exit $status
