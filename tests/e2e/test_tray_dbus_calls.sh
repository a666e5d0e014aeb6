# e2e: hosts xfce lxqt
# Every call a StatusNotifierItem host makes on the item is answered at
# once, and the program still answers afterwards: a host waits for the
# reply, so a menu or dialog run inside the call would hold the whole panel.

start_program
win=$(wait_for_window "Default timer!") || fail "no main window"
item=$(poll "$E2E_DEADLINE" sni_item) || fail "the program registered no item with the host"
log "item: $item"

limit_ms=500
for method in ContextMenu SecondaryActivate Scroll Activate; do
    read -r _ took read_took < <(/usr/bin/python3 "$E2E_LIB_DIR/sni.py" call "$PROGRAM_PID" "$method") \
        || fail "could not call $method"
    log "$method answered in $took s, a read after it in $read_took s"
    took_ms=$(awk -v s="$took" 'BEGIN {printf "%d", s * 1000}')
    read_ms=$(awk -v s="$read_took" 'BEGIN {printf "%d", s * 1000}')
    (( took_ms < limit_ms )) || fail "$method took $took s to be answered"
    (( read_ms < limit_ms )) || fail "the program took $read_took s to answer after $method"
    program_running || fail "the program ended after $method"
    # A menu that the call opened is closed again; the next call must not
    # depend on it.
    if [[ $method == ContextMenu ]]; then
        xdotool key Escape
    fi
    # Activate (a left click) is to bring the window back: hide it first.
    if [[ $method == Scroll ]]; then
        xdotool windowminimize "$win"
        _hidden() { ! window_viewable "$win"; }
        poll "$E2E_DEADLINE" _hidden || fail "minimising did not hide the window"
    fi
done

win=$(wait_for_window "Default timer!") || fail "Activate did not bring the window back"
wait_centred "$win" || fail "the window is not centred after Activate"
