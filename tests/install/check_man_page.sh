#!/usr/bin/env bash
# Checks the manual page against the program it describes:
#   check_man_page.sh <program> <manual page>
# man shows it without a warning, and every option that --help lists is in it.
set -uo pipefail
program=$1 page=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$scratch/page.txt" \
        2>"$scratch/warnings"; then
    fail "man could not show $page"
fi
[[ -s "$scratch/warnings" ]] && fail "man warns about $page:
$(cat "$scratch/warnings")"
grep -q '^NAME' "$scratch/page.txt" || fail "no NAME section"
grep -q '^SYNOPSIS' "$scratch/page.txt" || fail "no SYNOPSIS section"

if ! "$program" --help >"$scratch/help.txt" 2>"$scratch/help.err"; then
    fail "$program --help failed: $(cat "$scratch/help.err")"
fi
# Option names as --help lists them: "-h, --help", "  --json" and the like.
mapfile -t options < <(grep -oE '(^|[ ,])--?[A-Za-z][A-Za-z0-9-]*' "$scratch/help.txt" \
    | sed -E 's/^[ ,]*//' | sort -u)
[[ ${#options[@]} -gt 0 ]] || fail "found no option in the --help output"
for option in "${options[@]}"; do
    grep -qE -- "(^|[^A-Za-z0-9-])${option}([^A-Za-z0-9-]|$)" "$scratch/page.txt" \
        || fail "the manual page does not describe $option"
done

[[ $failures -eq 0 ]] && echo "$(basename "$page"): shown without warnings, ${#options[@]} options described"
exit $((failures > 0))
