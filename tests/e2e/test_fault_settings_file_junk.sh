# A countdown.kst of binary junk, and one of 20 MB, offered at start-up:
# answered Yes (Return), the program takes the few lines it recognises, starts
# on them, and the store then holds those values and nothing else; the file
# itself is left as it was.

# store_entries: every "section/key" in the store file, sorted.
store_entries() {
    awk '/^\[/ { section = substr($0, 2, length($0) - 2); next }
         /=/ { print section "/" substr($0, 1, index($0, "=") - 1) }' "$STORE" | sort
}

# run_with_file NAME TITLE: starts the program on the prepared countdown.kst,
# answers its question with Return and checks what reached the store.
run_with_file() {
    local name=$1 title=$2 before
    before=$(sha256sum <"$E2E_WORK/countdown.kst")
    rm -rf "$E2E_CONFIG"
    start_program
    local question
    question=$(wait_for_window "Are you sure?" 10) || fail "$name: no start-up question"
    keys_to "$question" Return
    wait_for_window "$title" 10 >/dev/null || fail "$name: the program did not start on the file's caption"
    program_running || fail "$name: the program ended"
    local entries
    entries=$(store_entries | tr '\n' ' ')
    [[ $entries == "Timer_0/TitlebarText Timer_0/UpdateTime " ]] \
        || fail "$name: the store holds '$entries'"
    store_has Timer_0 UpdateTime 2000 || fail "$name: UpdateTime is '$(store_value Timer_0 UpdateTime)'"
    [[ $(sha256sum <"$E2E_WORK/countdown.kst") == "$before" ]] || fail "$name: countdown.kst changed"
    end_program
    log "$name: started on '$title' with only the recognised lines stored"
}

recognised() {
    printf '\r\n[Timer_0]\r\nTitlebarText="%s"\r\nUpdateTime="2000"\r\n' "$1"
}

mkdir -p "$E2E_WORK"
# Junk without line ends, so no stray "[" starts a section of its own.
{ head -c 65536 /dev/urandom | tr -d '\n\r'; recognised "E2E junk file"; \
  head -c 4096 /dev/urandom | tr -d '\n\r['; } >"$E2E_WORK/countdown.kst"
run_with_file "junk" "E2E junk file"

{ head -c $((20 * 1024 * 1024)) /dev/urandom | tr '\n\r[' 'xyz'; recognised "E2E large file"; } \
    >"$E2E_WORK/countdown.kst"
run_with_file "20 MB" "E2E large file"
