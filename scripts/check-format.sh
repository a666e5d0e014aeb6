#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format makes of it with the tree's
# .clang-format, and names the files. Fix with:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find app core platform ui tests bench -name '*.cpp' -o -name '*.h' | sort)
fi
[[ ${#files[@]} -gt 0 ]] || { echo "check-format: no sources found" >&2; exit 1; }

drift=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || drift+=("$file")
done
if [[ ${#drift[@]} -gt 0 ]]; then
    echo "These files drift from .clang-format:" >&2
    printf '  %s\n' "${drift[@]}" >&2
    echo "Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
