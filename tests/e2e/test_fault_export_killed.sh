# An export killed with SIGKILL half-way leaves the earlier countdown.kst
# whole. The store holds some 18 MB of values, so the export takes long enough
# to be caught while it writes. One export runs to its end and times itself;
# then the program is started afresh for each kill, exports over an earlier,
# different countdown.kst and is killed at moments spread over that time, and
# as soon as it is seen writing the new file. After every kill countdown.kst
# must be exactly the earlier file or exactly the complete new export, never a
# cut-off one; and at least one kill must have landed while the new file was
# being written, or the test proved nothing.

BIG=$((1024 * 1024))

now_ms() { date +%s%3N; }

# big_value SEED: a megabyte of letters and digits, the same for the same seed
# (nothing in it that the store's format would quote or escape).
big_value() { yes "$1" | tr -d '\n' | head -c "$BIG"; }

# The store: profile 0, the one shown, stays small; 1 to 9 carry the bulk.
make_store() {
    printf '[Options]\nTimer=Timer_0\nStartup=0\n\n'
    local n
    for n in 0 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%d]\nTitlebarText=E2E kill %d\nTitleText=' "$n" "$n"
        if ((n)); then big_value "Title${n}x"; else printf 'Small title'; fi
        printf '\nUpdateTime=1000\nDateThen=12/31/2080\nAlarmText='
        if ((n)); then big_value "Alarm${n}y"; else printf 'Small alarm'; fi
        printf '\n\n'
    done
}

# What a complete export of that store is, byte for byte: 74 CR LF lines.
make_expected_export() {
    printf '[Options]\r\nTimer="Timer_0"\r\nStartup="0"\r\n\r\n'
    local n
    for n in 0 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%d]\r\nTitlebarText="E2E kill %d"\r\nTitleText="' "$n" "$n"
        if ((n)); then big_value "Title${n}x"; else printf 'Small title'; fi
        printf '"\r\nUpdateTime="1000"\r\nDateThen="12/31/2080"\r\nAlarmText="'
        if ((n)); then big_value "Alarm${n}y"; else printf 'Small alarm'; fi
        printf '"\r\n\r\n'
    done
}

# An earlier export with other values, which every kill must leave whole.
make_earlier_file() {
    printf '[Options]\r\nTimer="Timer_3"\r\nStartup="1"\r\n\r\n'
    local n
    for n in 0 1 2 3 4 5 6 7 8 9; do
        printf '[Timer_%d]\r\nTitlebarText="Earlier %d"\r\nTitleText="Earlier title %d"\r\n' "$n" "$n" "$n"
        printf 'UpdateTime="2000"\r\nDateThen="6/1/2040"\r\nAlarmText="Earlier alarm %d"\r\n\r\n' "$n"
    done
}

DATA=$E2E_ROOT/kill-data
mkdir -p "$DATA"
make_store >"$DATA/store.conf"
make_expected_export >"$DATA/expected.kst"
make_earlier_file >"$DATA/earlier.kst"
KST=$E2E_WORK/countdown.kst
log "store $(stat -c %s "$DATA/store.conf") bytes, full export $(stat -c %s "$DATA/expected.kst") bytes, earlier file $(stat -c %s "$DATA/earlier.kst") bytes ($(sha256sum <"$DATA/earlier.kst" | cut -c1-16))"

# describe_file: what countdown.kst looks like, for a failure report.
describe_file() {
    [[ -e $KST ]] || { echo "it is missing"; return; }
    local size lines tail
    size=$(stat -c %s "$KST")
    lines=$(grep -c $'\r$' "$KST")
    tail=$(tail -c 8 "$KST" | od -An -c | tr -s ' ')
    echo "$size bytes, $lines CR LF lines, ends with '$tail'," \
        "Timer_9 AlarmText line $(grep -q '^AlarmText="Alarm9y' "$KST" && echo present || echo absent);" \
        "against the new export: $(cmp "$KST" "$DATA/expected.kst" 2>&1 | head -n 1)"
}

# Other files beside countdown.kst (a save file's leftovers are allowed).
leftovers() { find "$E2E_WORK" -mindepth 1 ! -name countdown.kst -printf '%f (%s bytes) ' 2>/dev/null; }

# writer_fd: the program's open file in the working folder, if it has one:
# the new file while the export writes it.
writer_fd() {
    local fd link out=
    while read -r fd; do
        link=$(readlink "/proc/$PROGRAM_PID/fd/$fd") || link="(closed by now)"
        out+="${out:+, }fd $fd on ${link#"$E2E_WORK"/}"
    done < <(find "/proc/$PROGRAM_PID/fd" -lname "$E2E_WORK/*" -printf '%f\n' 2>/dev/null)
    [[ -n $out ]] && echo "$out"
}

# start_export: a fresh store and the earlier file, the program started with
# its start-up offer declined, the Options dialog opened and Export pressed;
# stops at the question whether to overwrite, whose id goes to QUESTION.
QUESTION=
start_export() {
    rm -rf "$E2E_CONFIG" "$E2E_WORK"
    mkdir -p "$(dirname "$STORE")" "$E2E_WORK"
    cp "$DATA/store.conf" "$STORE"
    cp "$DATA/earlier.kst" "$KST"
    start_program
    local q win opt
    q=$(wait_for_window "Are you sure?" 10) || fail "no start-up offer for the existing countdown.kst"
    keys_to "$q" Escape
    wait_gone "Are you sure?" || fail "Escape did not answer the start-up offer"
    win=$(wait_for_window "E2E kill 0" 10) || fail "no main window on the stored profile"
    keys_to "$win" alt+c
    opt=$(wait_for_window "Options") || fail "Configure did not open the Options window"
    keys_to "$opt" alt+e
    QUESTION=$(wait_for_window "Are you sure?") || fail "Export did not ask before overwriting countdown.kst"
}

# ---- One export to its end, which also times it ----
start_export
keys_to "$QUESTION" Return
t0=$(now_ms)
done_box=$(wait_for_window "Exported!" 20) || fail "the export did not report 'Exported!'; countdown.kst: $(describe_file)"
export_ms=$(($(now_ms) - t0))
cmp -s "$KST" "$DATA/expected.kst" || fail "a complete export is not the expected file: $(describe_file)"
log "a whole export took about $export_ms ms from the Return to 'Exported!'; leftovers: $(leftovers)"
keys_to "$done_box" Return
wait_gone "Exported!" || fail "the report did not close"
end_program

# ---- The kills ----
# kill_export after DELAY_MS | kill_export writing: one export, killed that
# long after the Return or as soon as the program is seen writing the new file.
caught=0 kept=0 replaced=0
kill_export() {
    local how=$1 delay=${2:-0}
    start_export
    cmp -s "$KST" "$DATA/earlier.kst" || fail "countdown.kst changed before the export"
    keys_to "$QUESTION" Return
    local t0 end writing=
    t0=$(now_ms)
    if [[ $how == writing ]]; then
        end=$((t0 + 3 * export_ms + 2000))
        until writing=$(writer_fd); do
            (($(now_ms) > end)) && break
        done
    else
        ((delay > 0)) && sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
        writing=$(writer_fd)
    fi
    kill -KILL "$PROGRAM_PID" 2>/dev/null
    local at=$(($(now_ms) - t0))
    wait_program_end || fail "the program outlived SIGKILL"
    [[ $PROGRAM_STATUS == 137 ]] || fail "the program ended with status $PROGRAM_STATUS before the kill at $at ms"
    PROGRAM_PID=
    wait_gone "Options" || fail "the killed program's windows stayed"

    local state="not writing"
    [[ -n $writing ]] && state="writing: $writing"
    local label="kill $how${2:+ $delay ms} (at $at ms, $state)"
    local outcome
    if cmp -s "$KST" "$DATA/earlier.kst"; then
        outcome="earlier file kept"
        kept=$((kept + 1))
        # The new file was open just before the kill and never replaced the
        # earlier one, so the kill landed while it was unfinished.
        [[ -n $writing ]] && caught=$((caught + 1))
    elif cmp -s "$KST" "$DATA/expected.kst"; then
        outcome="complete new export"
        replaced=$((replaced + 1))
    else
        fail "$label left countdown.kst neither the earlier file nor a complete export: $(describe_file); leftovers: $(leftovers)"
    fi
    local left
    left=$(leftovers)
    log "$label: $outcome${left:+; leftovers: $left}"
}

for fraction in 0 25 50 75 150; do
    kill_export after $((export_ms * fraction / 100))
done
# The moment of writing is short; a kill that just missed it gets another go.
for _ in 1 2 3; do
    kill_export writing
    ((caught > 0)) && break
done

log "outcomes: $kept with the earlier file kept ($caught of them killed while writing), $replaced with the complete new export"
((caught > 0)) || fail "no kill landed while the new file was being written; the values must be bigger"
