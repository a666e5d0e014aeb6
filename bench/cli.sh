#!/usr/bin/env bash
# kestrova-cli remaining against a QtCore-only program that opens the same settings store and
# prints one line (bench/cli_floor), in CPU time (user + system, from the kernel's rusage of
# each run): 15 runs of each, alternating, and the ratio of the medians.
#
#   bench/cli.sh [--runs N] [--build-dir DIR] [--no-build]
#
# Budget: kestrova-cli remaining at most 1.3x the floor. Also prints kestrova --remaining
# for comparison. Wants a Release build (build-perf by default, configured here).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
runs=15 build=1 build_dir=$repo/build-perf
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs=$2; shift ;;
        --build-dir) build_dir=$2; shift ;;
        --no-build) build=0 ;;
        *) sed -n '2,10p' "$0" >&2; exit 2 ;;
    esac
    shift
done
if [[ $build == 1 ]]; then
    "$repo/scripts/install-deps.sh" run bench >/dev/null || exit 1
    cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BUILD_TESTS=OFF \
        >/dev/null || exit 1
    cmake --build "$build_dir" -j"$(nproc)" --target kestrova-cli kestrova kestrova_cli_floor \
        >/dev/null || exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME/Kestrova"
printf '[Options]\nTimer=Timer_0\n\n[Timer_0]\nTitlebarText=Bench\nDateThen=1/1/2038\n' \
    >"$XDG_CONFIG_HOME/Kestrova/Kestrova.conf"
# As a status bar runs it: no display and no bus in the way.
unset DISPLAY WAYLAND_DISPLAY

python3 - "$runs" "$build_dir/kestrova-cli" "$build_dir/kestrova_cli_floor" \
    "$build_dir/kestrova" <<'PY'
import os, statistics, subprocess, sys

runs, cli, floor, program = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {"kestrova-cli remaining": [cli, "remaining"], "floor": [floor],
            "kestrova --remaining": [program, "--remaining"]}
times = {name: [] for name in commands}

def cpu(argv):
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{argv[0]} failed with {status}")
    return (usage.ru_utime + usage.ru_stime) * 1000

for name, argv in commands.items():  # one unmeasured run each: the files in the cache
    cpu(argv)
for _ in range(runs):
    for name, argv in commands.items():
        times[name].append(cpu(argv))
for name, values in times.items():
    print(f"{name:26} median {statistics.median(values):6.2f} ms CPU "
          f"(min {min(values):.2f}, max {max(values):.2f}, {runs} runs)")
ratio = statistics.median(times["kestrova-cli remaining"]) / statistics.median(times["floor"])
print(f"ratio kestrova-cli remaining / floor: {ratio:.2f} (budget 1.30)")
sys.exit(0 if ratio <= 1.3 else 1)
PY
