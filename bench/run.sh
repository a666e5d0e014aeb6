#!/usr/bin/env bash
# Whole-program benchmark: Kestrova against the floor program (one window, one
# label refreshed each second, one tray icon) in a private X session, side by side.
#
#   bench/run.sh            full run: 5 start-up/memory runs, 3 CPU minutes,
#                           a 10-minute soak at 1 ms refresh, 5 minutes of seconds check
#   bench/run.sh --quick    3 start-up/memory runs, 1 CPU minute, 2-minute soak,
#                           1 minute of seconds check
#   bench/run.sh --timers   Kestrova with ten timers counting against Kestrova with one,
#                           in the same runs; budgets CPU <= 1.1x, start-up <= 1.05x
#   options: --no-build (use build-perf as it is), --build-dir DIR,
#            --before PROGRAM (an earlier build's kestrova, measured in the same runs),
#            --no-soak (the figures beside the floor only)
#
# Figures, each the median of its runs, and the ratio Kestrova / floor:
#   start-up      from exec to the first main window mapped (polled every ~10 ms)
#   RSS, PSS      /proc/PID/smaps_rollup 5 s after start
#   CPU           utime+stime (/proc/PID/stat) over 60 s of counting at the 1 s
#                 refresh; the scheduler's own count (/proc/PID/task/*/schedstat)
#                 alongside, because clock ticks are 10 ms coarse
#   soak          Kestrova with UpdateTime = 1 ms (the fastest refresh the tick
#                 allows; a stress case, the options dialog offers 0 to 30 s):
#                 memory at 5 s, each minute and at the end
#   seconds       Kestrova's total-seconds label read through AT-SPI every 100 ms;
#                 skipped and repeated seconds must both be 0
#   tick          kestrova_tick_bench: one tick of the main window (four counters,
#                 title, tray tip, painted) beside one tick of the floor, in one process
# Budgets: start-up <= 1.0x, PSS <= 1.05x, RSS and USS <= 1.2x, CPU <= 1.1x, one tick <=
# the tick bench's own budget, no memory growth in the soak.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)

if [[ -z ${BENCH_INNER:-} ]]; then
    quick=0 build=1 build_dir=$repo/build-perf before= soak=1 timers=0
    while [[ $# -gt 0 ]]; do
        case "$1" in
            --quick) quick=1 ;;
            --timers) timers=1 ;;
            --no-build) build=0 ;;
            --build-dir) build_dir=$2; shift ;;
            --before) before=$(realpath "$2"); shift ;;
            --no-soak) soak=0 ;;
            *) sed -n '2,14p' "$0" >&2; exit 2 ;;
        esac
        shift
    done
    # The build and the session tools it uses, once; a machine that has them is not touched.
    "$repo/scripts/install-deps.sh" run bench || exit 1
    if [[ $build -eq 1 ]]; then
        cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
        cmake --build "$build_dir" -j2 --target kestrova kestrova_floor kestrova_tick_bench \
            >/dev/null || exit 1
    fi
    [[ -z $before || -x $before ]] || { echo "not a program: $before" >&2; exit 1; }
    for b in kestrova kestrova_floor kestrova_tick_bench; do
        [[ -x $build_dir/$b ]] || { echo "missing $build_dir/$b (a Release build)" >&2; exit 1; }
    done

    root=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-bench.XXXXXX")
    xvfb_pid= inner_pid=
    cleanup() {
        if [[ -n $inner_pid ]]; then
            kill -TERM -- "-$inner_pid" 2>/dev/null
            for _ in $(seq 40); do ps -o stat= -g "$inner_pid" 2>/dev/null | grep -qv '^Z' || break; sleep 0.05; done
            kill -KILL -- "-$inner_pid" 2>/dev/null
        fi
        [[ -n $xvfb_pid ]] && { kill -TERM "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
        rm -rf "$root"
    }
    trap cleanup EXIT
    trap 'exit 130' INT TERM

    source "$repo/tests/e2e/xvfb.sh"
    start_xvfb "$root" || exit 1

    mkdir -p "$root/runtime" "$root/home"
    chmod 700 "$root/runtime"
    export DISPLAY=$display XDG_RUNTIME_DIR=$root/runtime HOME=$root/home LC_ALL=C.UTF-8
    export BENCH_INNER=1 BENCH_ROOT=$root BENCH_QUICK=$quick BENCH_BUILD=$build_dir
    export BENCH_BEFORE=$before BENCH_SOAK=$soak BENCH_TIMERS=$timers
    unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE WAYLAND_DISPLAY
    setsid dbus-run-session -- bash "$0" &
    inner_pid=$!
    wait "$inner_pid"
    exit $?
fi

# ---- Inner part: private bus, window manager, tray host, measurements. ----
root=$BENCH_ROOT
started=()
inner_cleanup() {
    local pid
    for pid in "${started[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
}
trap inner_cleanup EXIT

if [[ $BENCH_QUICK -eq 1 ]]; then
    runs=3 cpu_runs=1 soak_s=120 check_s=60 mode="quick"
else
    runs=5 cpu_runs=3 soak_s=600 check_s=300 mode="full"
fi
cpu_s=60
clk_tck=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }
log() { printf '  %s\n' "$*" >&2; }

openbox --startup "touch $root/openbox-ready" >"$root/openbox.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do [[ -e $root/openbox-ready ]] && break; sleep 0.05; done
trayer --edge top --align right --widthtype request --height 32 --transparent false \
    >"$root/trayer.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
    xdotool search --onlyvisible --class '^trayer$' >/dev/null 2>&1 && break
    sleep 0.05
done
sleep 0.3

declare -A bin=([kestrova]=$BENCH_BUILD/kestrova [floor]=$BENCH_BUILD/kestrova_floor)
names=(kestrova floor)
declare -A bus=()
if [[ -n $BENCH_BEFORE ]]; then
    bin[before]=$BENCH_BEFORE
    names+=(before)
    # One running copy per session bus: the earlier build gets a bus of its own, or it would
    # hand over to the other and end.
    read -r bus[before] bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
    started+=("$bus_pid")
fi
# Who is measured against whom: Kestrova against the floor, or with ten timers against one.
subject=kestrova reference=floor
declare -A store=()
if [[ ${BENCH_TIMERS:-0} -eq 1 ]]; then
    # The same program twice: one timer counting (the other nine past, as a store left by
    # earlier alarms has them) and all ten counting, to targets years ahead.
    subject=ten reference=one names=(ten one)
    bin[ten]=$BENCH_BUILD/kestrova bin[one]=$BENCH_BUILD/kestrova
    # Both are the same program: the second gets a bus of its own, or it would hand over to the
    # first and end.
    read -r bus[one] bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
    started+=("$bus_pid")
    for t in 0 1 2 3 4 5 6 7 8 9; do
        store[ten]+=$'[Timer_'$t$']\nDateThen=1/1/2030\n'
        if [[ $t -eq 0 ]]; then
            store[one]+=$'[Timer_0]\nDateThen=1/1/2030\n'
        else
            store[one]+=$'[Timer_'$t$']\nDateThen=1/1/2020\nAnnounced=1/1/2020\n'
        fi
    done
fi

# launch NAME TAG [ENV=VALUE...]: starts the program with its own configuration
# and working folder; sets PID and T0 (ms).
launch() {
    local name=$1 tag=$2; shift 2
    local dir=$root/$tag
    mkdir -p "$dir/config" "$dir/work"
    local text=${STORE_TEXT:-${store[$name]:-}}
    [[ -n $text ]] && { mkdir -p "$dir/config/Kestrova"; printf '%s\n' "$text" >"$dir/config/Kestrova/Kestrova.conf"; }
    T0=$(now_ms)
    local session=()
    [[ -n ${bus[$name]:-} ]] && session=(DBUS_SESSION_BUS_ADDRESS="${bus[$name]}")
    (cd "$dir/work" && exec env XDG_CONFIG_HOME="$dir/config" "${session[@]}" "$@" "${bin[$name]}") >"$dir/log" 2>&1 &
    PID=$!
}

stop() {
    kill -TERM "$1" 2>/dev/null
    for _ in $(seq 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# The program's main window is mapped: a visible window of the process taller
# than a tray icon (the tray icon's window is visible too, inside the tray host).
main_window_mapped() {
    local w h
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        h=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: [0-9]*x//p')
        [[ -n $h && $h -gt 48 ]] && return 0
    done
    return 1
}

# Milliseconds from T0 to the main window mapped; empty after 20 s.
startup_ms() {
    local end=$(($(now_ms) + 20000))
    while [[ $(now_ms) -lt $end ]]; do
        main_window_mapped "$1" && { echo $(($(now_ms) - T0)); return; }
        sleep 0.01
    done
}

# RSS, PSS and USS (the pages of this process alone) in KiB.
memory_kib() {
    [[ -r /proc/$1/smaps_rollup ]] || { echo "process $1 ended before its memory was read" >&2; return 1; }
    awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2} END {print r, p, u}' \
        "/proc/$1/smaps_rollup"
}
# Both fail, printing nothing, once the process has gone: an empty reading inside an
# arithmetic expression would be a syntax error or, after a minus, a wrong figure.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    awk '{print $12 + $13}' <<<"${stat##*) }"
}
sched_ns() {
    local files=(/proc/"$1"/task/*/schedstat)
    [[ -e ${files[0]} ]] || return 1
    cat "${files[@]}" 2>/dev/null | awk '{s += $1} END {printf "%d", s}'
}
# ticks_and_ns PID NAME: "TICKS NS" of a program that must still run.
ticks_and_ns() {
    local t n
    t=$(cpu_ticks "$1") && n=$(sched_ns "$1") || { echo "$2: the program ended while measured" >&2; exit 1; }
    echo "$t $n"
}
sleep_until_ms() { local left=$(($1 - $(now_ms))); [[ $left -gt 0 ]] && sleep "$(awk -v l="$left" 'BEGIN {print l / 1000}')"; }

median() { grep -v '^$' | sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "NA"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "NA"}'; }
verdict() { awk -v r="$1" -v m="$2" 'BEGIN {print (r != "NA" && r <= m) ? "holds" : "FAILS"}'; }

declare -A series
add() { series[$1]+="$2"$'\n'; }


if [[ ${BENCH_TIMERS:-0} -eq 1 ]]; then
    echo "Kestrova with ten timers counting against one ($mode run: $runs start-ups, $cpu_runs CPU runs of ${cpu_s} s)"
else
echo "Kestrova whole-program benchmark ($mode run: $runs start-up/memory runs, $cpu_runs CPU runs of ${cpu_s} s, ${soak_s} s soak, ${check_s} s seconds check)"
fi
echo "machine: $(nproc) cores, load at start $(cut -d' ' -f1-3 /proc/loadavg)"

# One unmeasured start of each, so that font and icon caches are warm for all runs.
for name in "${names[@]}"; do
    launch "$name" "warm-$name"; startup_ms "$PID" >/dev/null; sleep 1; stop "$PID"
done

# Each run starts both programs one after the other (the order alternating), so
# that their memory is read at the same moment: PSS shares each library page
# among all processes mapping it, and other programs come and go on the machine.
for ((i = 1; i <= runs; i++)); do
    # Each program in turn goes first.
    order=("${names[@]:$((i % ${#names[@]}))}" "${names[@]:0:$((i % ${#names[@]}))}")
    declare -A pid=()
    for name in "${order[@]}"; do
        launch "$name" "run-$name-$i"
        pid[$name]=$PID
        s=$(startup_ms "$PID")
        [[ -n $s ]] || { echo "$name: no window after 20 s (log: $(tail -n 3 "$root/run-$name-$i/log"))" >&2; exit 1; }
        add "$name.start" "$s"
    done
    sleep_until_ms $((T0 + 5000))
    for name in "${names[@]}"; do
        read -r rss pss uss < <(memory_kib "${pid[$name]}") || exit 1
        add "$name.rss" "$rss"; add "$name.pss" "$pss"; add "$name.uss" "$uss"
    done
    if ((i <= cpu_runs)); then
        declare -A c0=() n0=()
        for name in "${names[@]}"; do
            read -r "c0[$name]" "n0[$name]" < <(ticks_and_ns "${pid[$name]}" "$name") || exit 1
        done
        sleep "$cpu_s"
        for name in "${names[@]}"; do
            read -r c1 n1 < <(ticks_and_ns "${pid[$name]}" "$name") || exit 1
            add "$name.cpu" $(((c1 - c0[$name]) * 1000 / clk_tck))
            add "$name.sched" $(((n1 - n0[$name]) / 1000000))
        done
    fi
    for name in "${names[@]}"; do
        log "run $i $name: start-up $(tail -n 1 <<<"${series[$name.start]%$'\n'}") ms," \
            "RSS/PSS/USS $(tail -n 1 <<<"${series[$name.rss]%$'\n'}")/$(tail -n 1 <<<"${series[$name.pss]%$'\n'}")/$(tail -n 1 <<<"${series[$name.uss]%$'\n'}") KiB" \
            "$( ((i <= cpu_runs)) && echo ", CPU over ${cpu_s} s $(tail -n 1 <<<"${series[$name.cpu]%$'\n'}") ms (scheduler $(tail -n 1 <<<"${series[$name.sched]%$'\n'}") ms)")"
        stop "${pid[$name]}"
    done
done

echo
if [[ -n $BENCH_BEFORE ]]; then
    printf '%-34s %10s %10s %10s %7s %7s %8s  %s\n' "figure (median)" "before" "Kestrova" "floor" \
        "before" "ratio" "budget" "verdict"
else
    printf '%-34s %12s %12s %7s %8s  %s\n' "figure (median)" "$subject" "$reference" "ratio" "budget" "verdict"
fi
verdicts=()
row() { # label key budget
    local k f r b v=
    k=$(median <<<"${series[$subject.$2]}") f=$(median <<<"${series[$reference.$2]}")
    r=$(ratio "$k" "$f")
    [[ -n $3 ]] && { v=$(verdict "$r" "$3"); verdicts+=("$v"); }
    if [[ -n $BENCH_BEFORE ]]; then
        b=$(median <<<"${series[before.$2]}")
        printf '%-34s %10s %10s %10s %7s %7s %8s  %s\n' "$1" "$b" "$k" "$f" "$(ratio "$b" "$f")" "$r" \
            "${3:+<= $3}" "$v"
    else
        printf '%-34s %12s %12s %7s %8s  %s\n' "$1" "$k" "$f" "$r" "${3:+<= $3}" "$v"
    fi
}
if [[ ${BENCH_TIMERS:-0} -eq 1 ]]; then
    row "start-up to window mapped (ms)" start 1.05
    row "CPU over ${cpu_s} s, utime+stime (ms)" cpu 1.1
    row "CPU over ${cpu_s} s, scheduler (ms)" sched 1.1
    [[ " ${verdicts[*]} " == *" FAILS "* ]] && exit 1
    exit 0
fi
row "start-up to window mapped (ms)" start 1.0
row "RSS at 5 s (KiB)" rss 1.2
row "PSS at 5 s (KiB)" pss 1.05
row "USS at 5 s (KiB)" uss 1.2
row "CPU over ${cpu_s} s, utime+stime (ms)" cpu 1.1
row "CPU over ${cpu_s} s, scheduler (ms)" sched ""
[[ -n $BENCH_BEFORE ]] && echo "(before: $BENCH_BEFORE; its ratio is to the floor as well)"

echo
"$BENCH_BUILD/kestrova_tick_bench" 2>/dev/null || verdicts+=(FAILS)
# Instructions do not change with the machine's load: one tick of each, counted by callgrind.
if command -v valgrind >/dev/null; then
    tick_ir() {
        valgrind --tool=callgrind --callgrind-out-file=/dev/null --collect-atstart=no \
            --toggle-collect="*$1*" "$BENCH_BUILD/kestrova_tick_bench" --batches 1 --ticks 200 2>&1 |
            sed -n 's/.*Collected : //p'
    }
    window_ir=$(tick_ir windowTicks) floor_ir=$(tick_ir floorTicks)
    tick_ratio=$(ratio "$window_ir" "$floor_ir")
    echo "one tick, instructions: main window $((window_ir / 200)), floor $((floor_ir / 200)), ratio $tick_ratio, budget <= 7.0: $(verdict "$tick_ratio" 7.0)"
    verdicts+=("$(verdict "$tick_ratio" 7.0)")
fi

if [[ $BENCH_SOAK -eq 1 ]]; then
# Soak at 1 ms and the seconds check at the default 1 s, side by side.
STORE_TEXT=$'[Timer_0]\nUpdateTime=1' launch kestrova soak
soak_pid=$PID soak_t0=$T0
launch kestrova check QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
check_pid=$PID
startup_ms "$soak_pid" >/dev/null
startup_ms "$check_pid" >/dev/null
/usr/bin/python3 "$here/sample_seconds.py" "$check_pid" "$check_s" >"$root/check.out" 2>&1 &
sampler=$!
sleep_until_ms $((soak_t0 + 5000))
read -r soak_rss0 soak_pss0 soak_uss0 < <(memory_kib "$soak_pid") || exit 1
soak_c0=$(cpu_ticks "$soak_pid") || { echo "soak: the program ended" >&2; exit 1; }
log "soak at 5 s: RSS $soak_rss0 KiB, PSS $soak_pss0 KiB, USS $soak_uss0 KiB"
for ((m = 60; m < soak_s; m += 60)); do
    sleep_until_ms $((soak_t0 + 5000 + m * 1000))
    kill -0 "$soak_pid" 2>/dev/null || { echo "soak: the program ended" >&2; exit 1; }
    read -r r p u < <(memory_kib "$soak_pid") || exit 1
    log "soak at $((m / 60)) min: RSS $r KiB, PSS $p KiB, USS $u KiB"
done
sleep_until_ms $((soak_t0 + 5000 + soak_s * 1000))
read -r soak_rss1 soak_pss1 soak_uss1 < <(memory_kib "$soak_pid") || exit 1
soak_c1=$(cpu_ticks "$soak_pid") || { echo "soak: the program ended" >&2; exit 1; }
log "soak at end: RSS $soak_rss1 KiB, PSS $soak_pss1 KiB, USS $soak_uss1 KiB"
wait "$sampler"
stop "$soak_pid"; stop "$check_pid"

growth_rss=$((soak_rss1 - soak_rss0)) growth_uss=$((soak_uss1 - soak_uss0))
# Growth is judged on RSS and USS: PSS moves whenever other processes map or
# unmap the same libraries. Noise: the larger of 512 KiB and 1% of the RSS.
noise=$(awk -v a="$soak_rss0" 'BEGIN {n = a / 100; print (n > 512) ? int(n) : 512}')
soak_cpu=$(((soak_c1 - soak_c0) * 1000 / clk_tck))
echo
echo "soak at UpdateTime = 1 ms (stress case), $((soak_s / 60)) min:"
echo "  RSS $soak_rss0 -> $soak_rss1 KiB ($growth_rss), USS $soak_uss0 -> $soak_uss1 KiB ($growth_uss), PSS $soak_pss0 -> $soak_pss1 KiB"
echo "  growth within the noise allowance of $noise KiB: $( ((growth_uss <= noise && growth_rss <= noise)) && echo holds || echo FAILS)"
echo "  memory after the soak / floor at 5 s: RSS $(ratio "$soak_rss1" "$(median <<<"${series[floor.rss]}")"), USS $(ratio "$soak_uss1" "$(median <<<"${series[floor.uss]}")")"
echo "  CPU while soaking: $soak_cpu ms in $soak_s s"
echo
echo "seconds check at UpdateTime = 1000 ms, ${check_s} s:"
sed 's/^/  /' "$root/check.out"
grep -q 'skipped=0 repeated=0' "$root/check.out" && echo "  holds" || echo "  FAILS"
fi
