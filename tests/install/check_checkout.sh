#!/usr/bin/env bash
# What a run from the checkout leaves behind stays out of git, and nothing the project keeps
# is ignored by the same rules:
#   check_checkout.sh <source folder>
# Skipped (77) where the source is not a git checkout, as in an unpacked release.
set -uo pipefail
source=$1
command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    || { echo "not a git checkout: skipped"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# path, and whether git must ignore it
cases=(
    "countdown.kst ignored"                     # Export from ./run, which starts in the checkout
    "build/kestrova ignored"
    "tests/data/export-empty-store.kst kept"    # the tests' own settings files
    "tests/fuzz/corpus/settings_file/countdown.kst kept"
    "data/man/kestrova.1 kept"
)
for case in "${cases[@]}"; do
    read -r path want <<<"$case"
    # --no-index: the answer of the rules alone, whether or not the file exists or is tracked.
    if git -C "$source" check-ignore -q --no-index "$path"; then got=ignored; else got=kept; fi
    [[ $got == "$want" ]] || fail "$path: git would have it $got, expected $want"
done

[[ $failures -eq 0 ]] && echo "checkout ignore rules: ${#cases[@]} paths as expected"
exit $((failures > 0))
