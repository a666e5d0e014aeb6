# e2e: hosts trayer xfce lxqt
# Every way in from outside while a real message box waits for its answer: the
# tray host's menu items and Activate (D-Bus hosts, whose menu stays reachable
# while a box is open), the notification's actions, a second start, and the
# signals a session sends at logout. One program run a modal loop: the ways in
# that leave the box open are tried one after another, each checked to leave
# the box waiting (in front, when the way asks for a window) with no second
# dialog; then one way out ends the run, which must end with status 0 and
# leave the store and countdown.kst whole. Ways in and ways out take turns
# over the loops, so that each is met on every host where it applies.

INVOKE=$E2E_ROOT/notify-invoke
start_notification_server "actions,body" "$INVOKE"
user_chooses() { echo "$1 $2" >"$INVOKE.tmp" && mv "$INVOKE.tmp" "$INVOKE"; }
sni=$([[ $(host_protocol) == sni ]] && echo 1)
CAPTION="E2E ways in"

# store_with UPDATE_MS: a timer whose alarm is due, so that a notification comes.
store_with() {
    write_store <<STORE
[Options]
Startup=0
[Timer_0]
TitlebarText=$CAPTION
DateThen=1/1/2001
AlarmText=Time is up
UpdateTime=$1
STORE
}

write_settings_file() {
    printf '[Timer_0]\r\nTitlebarText="%s"\r\nDateThen="1/1/2001"\r\nAlarmText="Time is up"\r\n' \
        "$CAPTION" >"$E2E_WORK/countdown.kst"
}

fingerprint() { cat "$STORE" 2>/dev/null | md5sum; cat "$E2E_WORK/countdown.kst" 2>/dev/null | md5sum; }

# tray_item LABEL: the tray menu's item, chosen as the host does when the user clicks it.
tray_item() { /usr/bin/python3 "$E2E_LIB_DIR/sni.py" click "$PROGRAM_PID" "$1"; }

dialog_count() {
    local n=0 id
    for id in $(program_windows); do
        case $(window_title "$id") in Options | About...) n=$((n + 1)) ;; esac
    done
    echo "$n"
}

# open_dialog ITEM TITLE: opens the options dialog or the About box from the tray menu.
open_dialog() {
    if [[ -n $sni ]]; then
        tray_item "$1" || fail "no tray item '$1'"
    else
        open_tray_menu || fail "no tray menu"
        case $1 in Configure...) menu_choose "$MENU_CONFIGURE" ;; *) menu_choose "$MENU_ABOUT" ;; esac \
            || fail "could not choose $1"
    fi
    DIALOG=$(wait_for_window "$2") || fail "$1 did not open '$2'"
    wait_active "$DIALOG" || fail "'$2' is not active"
}

# open_loop LOOP: starts the program and opens the box; sets BOX (its window) and BOX_TITLE.
open_loop() {
    rm -f "$E2E_WORK/countdown.kst"
    store_with "$([[ $1 == Error! ]] && echo 31000 || echo 1000)"
    [[ $1 == "start-up question" ]] && write_settings_file
    start_program
    BOX_TITLE="Are you sure?"
    if [[ $1 != "start-up question" ]]; then
        wait_for_window "$CAPTION" >/dev/null || fail "no main window"
        wait_tray_icon >/dev/null || fail "no tray icon"
        [[ -n $sni ]] && { poll "$E2E_DEADLINE" sni_item >/dev/null || fail "no tray item"; }
        poll "$E2E_DEADLINE" has_notification || fail "no notification for the alarm"
        NOTIFICATION=$(notification "$(notifications)" id)
        case $1 in
            "Are you sure?" | Imported! | Uhoh...) write_settings_file ;;
        esac
        case $1 in
            "System Info")
                open_dialog "About..." "About..."
                keys_to "$DIALOG" alt+s
                BOX_TITLE=Kestrova
                ;;
            *)
                open_dialog "Configure..." Options
                case $1 in
                    "Are you sure?") keys_to "$DIALOG" alt+e ;;
                    Exported!) keys_to "$DIALOG" alt+e; BOX_TITLE=Exported! ;;
                    Imported!)
                        keys_to "$DIALOG" alt+i
                        local question
                        question=$(wait_for_window "Are you sure?") || fail "Import asked nothing"
                        keys_to "$question" Return
                        wait_gone "Are you sure?" || fail "the import question stayed"
                        BOX_TITLE=Imported!
                        ;;
                    Uhoh...) rm -f "$E2E_WORK/countdown.kst"; keys_to "$DIALOG" alt+i; BOX_TITLE=Uhoh... ;;
                    Error!) keys_to "$DIALOG" alt+a; BOX_TITLE=Error! ;;
                esac
                ;;
        esac
    fi
    BOX=$(wait_for_window "$BOX_TITLE") || fail "$1: no box titled '$BOX_TITLE'"
    DIALOGS=$(dialog_count)
    screenshot root "$E2E_OUT/$E2E_NAME-${1//[^A-Za-z]/}.png"
}

has_notification() { [[ $(notifications) -ge 1 && $(notifications) -gt ${NOTES_BEFORE:-0} ]]; }

# way_in WAY: one way in that leaves the box waiting.
way_in() {
    case $1 in
        "second start")
            (cd "$E2E_WORK" && XDG_CONFIG_HOME="$E2E_CONFIG" timeout 10 "$KESTROVA_BIN") \
                >>"$E2E_OUT/$E2E_NAME-second.log" 2>&1
            local status=$?
            [[ $status == 0 ]] || fail "the second start ended with $status"
            ;;
        "notification Open") user_chooses "$NOTIFICATION" default ;;
        "notification Reset") user_chooses "$NOTIFICATION" reset ;;
        "tray Activate") /usr/bin/python3 "$E2E_LIB_DIR/sni.py" call "$PROGRAM_PID" Activate >/dev/null ;;
        tray\ *) tray_item "${1#tray }" || fail "no tray item '${1#tray }'" ;;
    esac
}

# try_way LOOP WAY: the way in while the box waits; the box stays, and comes to the
# front when the way asks for a window.
try_way() {
    local front=
    case $2 in "tray Open..." | "tray Configure..." | "tray About..." | "tray Activate" | "notification Open" | "second start") front=1 ;; esac
    # Out of sight first, so that coming to the front shows.
    [[ -n $front ]] && xdotool windowminimize "$BOX" 2>/dev/null
    way_in "$2"
    sleep 0.3
    program_running || fail "$1, $2: the program ended"
    [[ -n $(windows_titled "$BOX_TITLE") ]] || fail "$1, $2: the box '$BOX_TITLE' went"
    if [[ -n $front ]]; then
        poll "$E2E_DEADLINE" window_viewable "$BOX" || fail "$1, $2: the box did not come back"
        wait_active "$BOX" \
            || fail "$1, $2: the active window is '$(window_title "$(xdotool getactivewindow)")', not the box"
    fi
    [[ $(dialog_count) == "$DIALOGS" ]] || fail "$1, $2: $(dialog_count) dialogs open, not $DIALOGS"
    log "$1, $2: the box waits"
}

# way_out LOOP WAY: ends the program while the box waits.
way_out() {
    local before
    before=$(fingerprint)
    case $2 in
        "tray Exit") tray_item Exit || fail "no tray item Exit" ;;
        "panel menu Exit")
            open_tray_menu || fail "no tray menu"
            menu_choose "$MENU_EXIT" || fail "could not choose Exit"
            ;;
        SIG*) kill -"${2#SIG}" "$PROGRAM_PID" ;;
    esac
    wait_program_end || fail "$1, $2: the program did not end"
    [[ $PROGRAM_STATUS == 0 ]] || fail "$1, $2: the program ended with status $PROGRAM_STATUS"
    PROGRAM_PID=
    [[ $(fingerprint) == "$before" ]] || fail "$1, $2: the store or countdown.kst changed"
    grep -qi "double free\|segmentation\|abort" "$PROGRAM_LOG" && fail "$1, $2: $(cat "$PROGRAM_LOG")"
    log "$1, $2: ended with status 0, store and file whole"
}

if [[ -n $sni ]]; then
    ways=("tray Open..." "tray Copy" "tray Configure..." "tray About..." "tray Activate"
        "notification Open" "notification Reset" "second start")
    outs=("tray Exit" SIGINT "tray Exit" SIGHUP "tray Exit" "panel menu Exit")
    loops=("start-up question" "Are you sure?" "Exported!" "Imported!" "Uhoh..." "Error!" "System Info")
else
    # The program's own tray menu cannot open while a box is modal.
    ways=("notification Open" "notification Reset" "second start")
    outs=(SIGINT SIGHUP)
    loops=("start-up question" "Exported!" "System Info")
fi
# The whole table of loops by ways runs in the widget tests; here every way in meets a box on
# every host, two ways a loop, taking turns, so that a run stays short.
w=0
o=0
for loop in "${loops[@]}"; do
    NOTES_BEFORE=$(notifications)
    open_loop "$loop"
    if [[ $loop == "start-up question" ]]; then
        # Before the answer there is no tray icon and no alarm yet.
        try_way "$loop" "second start"
        # What a session sends at logout.
        way_out "$loop" SIGTERM
        continue
    fi
    for _ in 1 2; do
        way=${ways[$((w % ${#ways[@]}))]}
        w=$((w + 1))
        try_way "$loop" "$way"
        if [[ $way == "tray Copy" ]]; then
            wait_clipboard "Time is up" >/dev/null || fail "$loop: Copy put '$(read_clipboard)' on the clipboard"
        fi
    done
    # The panel's own menu is opened as a person does, over the box; the reported crash.
    [[ $loop == "System Info" && -n $sni ]] && out="panel menu Exit" || out=${outs[$((o % ${#outs[@]}))]}
    o=$((o + 1))
    way_out "$loop" "$out"
done
