#!/usr/bin/env bash
# Builds the timer core's libFuzzer targets with clang (address and
# undefined-behaviour sanitizers) in a build folder of their own and runs each
# for a fixed number of inputs, starting from the seed corpus in
# tests/fuzz/corpus/<target>/. Exits non-zero when a target crashes or breaks
# one of its checks; the input that did it is kept in <build>/artifacts/.
#   scripts/fuzz.sh                     every target, 100000 runs each
#   scripts/fuzz.sh --runs 5000000      long runs, by hand
#   scripts/fuzz.sh --target dates      one target (settings_file, dates, conversions)
#   scripts/fuzz.sh --build-dir DIR     build somewhere else than build-fuzz/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=100000
build=$root/build-fuzz
targets=(settings_file dates conversions)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --build-dir) build=$2; shift 2 ;;
        --target) targets=("$2"); shift 2 ;;
        *) echo "usage: scripts/fuzz.sh [--runs N] [--target NAME] [--build-dir DIR]" >&2; exit 2 ;;
    esac
done

clang=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $clang ]]; then
    echo "fuzz.sh: clang++ not found (scripts/install-deps.sh test installs it)" >&2
    exit 1
fi

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
cmake --build "$build" -j2 >/dev/null

# Longest input each target is given: a settings file of a few kilobytes
# covers every rule; numbers and dates stop being read long before 512.
declare -A max_len=([settings_file]=8192 [dates]=128 [conversions]=512)

# Runs in a scratch folder, so nothing the targets might write lands in the tree.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export TZ=America/New_York
mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus"
    log=$build/$target.log
    # New inputs go to the build folder's corpus; the seeds in the tree are only read.
    if (cd "$build" && "./fuzz_$target" -runs="$runs" -max_len="${max_len[$target]:-4096}" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$target-" \
            "$corpus" "$root/tests/fuzz/corpus/$target") >"$log" 2>&1; then
        executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
        echo "fuzz $target: ${executed:-?} inputs in ${seconds:-?} s, no crash"
    else
        echo "fuzz $target: FAILED, see $log and $build/artifacts/" >&2
        grep -E 'ERROR|check failed|runtime error|Test unit written' "$log" | head -n 10 >&2 || true
        status=1
    fi
done
exit $status
