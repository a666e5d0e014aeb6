# Helpers for the end-to-end test scripts; session.sh sources this file in
# the private X session before it runs a test script.
#
# Set up for each test:
#   E2E_NAME    the test's name (script file name without .sh)
#   E2E_CONFIG  the program's XDG_CONFIG_HOME, empty at the start
#   E2E_WORK    the program's working folder, empty at the start
#   STORE       the program's settings store file
#   E2E_OUT     where screenshots and logs go
#   PROGRAM_PID set by start_program

E2E_NAME=$(basename "$E2E_SCRIPT" .sh)
E2E_CONFIG=$E2E_ROOT/config
E2E_WORK=$E2E_ROOT/work
STORE=$E2E_CONFIG/Kestrova/Kestrova.conf
E2E_OUT=$KESTROVA_E2E_OUT
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PROGRAM_PID=
PROGRAM_LOG=$E2E_OUT/$E2E_NAME.log
E2E_T0=$(date +%s%3N)
# How long waits on the program's reactions last, in seconds.
E2E_DEADLINE=${E2E_DEADLINE:-5}

log() {
    local ms=$(($(date +%s%3N) - E2E_T0))
    printf '[%3d.%03d] %s\n' $((ms / 1000)) $((ms % 1000)) "$*" >&2
}

# fail MESSAGE: report, keep a screenshot of the whole screen and the end of
# the program's log, and end the test.
fail() {
    log "FAIL: $*"
    import -window root "$E2E_OUT/$E2E_NAME-failure.png" 2>/dev/null \
        && log "screen at failure: $E2E_OUT/$E2E_NAME-failure.png"
    if [[ -n $PROGRAM_PID ]]; then
        local id
        log "program windows (id, map state, geometry, title):"
        for id in $(xdotool search --pid "$PROGRAM_PID" 2>/dev/null); do
            printf '  %s %s %s "%s"\n' "$id" \
                "$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')" \
                "$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*-geometry //p')" \
                "$(xdotool getwindowname "$id" 2>/dev/null)" >&2
        done
        log "pointer: $(xdotool getmouselocation 2>/dev/null)"
    fi
    if [[ -s $PROGRAM_LOG ]]; then
        log "program output ($PROGRAM_LOG):"
        tail -n 20 "$PROGRAM_LOG" >&2
    fi
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds (its
# output is passed on) or SECONDS have passed (status 1).
poll() {
    local seconds=$1; shift
    local end=$(($(date +%s%3N) + ${seconds%.*} * 1000))
    while :; do
        if "$@"; then return 0; fi
        (( $(date +%s%3N) > end )) && return 1
        sleep 0.05
    done
}

# ---- The program ----

# start_program [--a11y]: starts the program with its own configuration and
# working folder; --a11y makes its widgets readable through AT-SPI.
start_program() {
    local a11y=()
    [[ ${1:-} == --a11y ]] && a11y=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    mkdir -p "$E2E_CONFIG" "$E2E_WORK"
    (
        cd "$E2E_WORK" || exit 1
        exec env XDG_CONFIG_HOME="$E2E_CONFIG" "${a11y[@]}" "$KESTROVA_BIN"
    ) >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
    log "started $KESTROVA_BIN as $PROGRAM_PID (output in $PROGRAM_LOG)"
}

# end_program: ends the program if it still runs (at the end of every test).
end_program() {
    [[ -n $PROGRAM_PID ]] || return 0
    # Ended already (a crash included): collect it quietly.
    program_running || { wait "$PROGRAM_PID" 2>/dev/null; PROGRAM_PID=; return 0; }
    if program_running; then
        kill -TERM "$PROGRAM_PID" 2>/dev/null
        poll 2 program_ended || kill -KILL "$PROGRAM_PID" 2>/dev/null
    fi
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
}
trap end_program EXIT

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null && ! program_zombie; }
program_zombie() { [[ $(ps -o stat= -p "$PROGRAM_PID" 2>/dev/null) == Z* ]]; }
program_ended() { ! program_running; }

# wait_program_end [SECONDS]: waits until the program has ended and sets
# PROGRAM_STATUS to its exit status (not in a subshell: only this shell can
# collect it).
PROGRAM_STATUS=
wait_program_end() {
    poll "${1:-$E2E_DEADLINE}" program_ended || return 1
    PROGRAM_STATUS=0
    wait "$PROGRAM_PID" 2>/dev/null || PROGRAM_STATUS=$?
}

# ---- Windows ----

# Escapes a text for use in xdotool's (extended) regular expressions.
re_escape() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }

# Visible windows whose title is exactly TITLE.
windows_titled() {
    xdotool search --onlyvisible --name "^$(re_escape "$1")\$" 2>/dev/null
}

# wait_for_window TITLE [SECONDS]: prints the id of the visible window titled
# exactly TITLE once it is there.
wait_for_window() {
    local ids
    _one_titled() { ids=$(windows_titled "$1") && [[ -n $ids ]]; }
    poll "${2:-$E2E_DEADLINE}" _one_titled "$1" || return 1
    head -n 1 <<<"$ids"
}

# wait_gone TITLE [SECONDS]: succeeds once no visible window is titled TITLE.
wait_gone() {
    _none_titled() { [[ -z $(windows_titled "$1") ]]; }
    poll "${2:-$E2E_DEADLINE}" _none_titled "$1"
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Visible top-level windows of the program that the window manager manages.
program_windows() {
    xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null
}

# inner_geometry W: "X Y WIDTH HEIGHT" of the window's client area on screen.
inner_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END { if (w != "") print x, y, w, h; else exit 1 }'
}

# frame_extents W: "LEFT RIGHT TOP BOTTOM" of the window manager's frame;
# fails while the window manager has not set them.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p' | grep .
}

# frame_geometry W: "X Y WIDTH HEIGHT" of the window's outer frame, since the
# program centres by its outer size.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(inner_geometry "$1") || return 1
    read -r l r t b < <(frame_extents "$1") || return 1
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

screen_size() {
    xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'
}

# is_centred W: the outer frame sits in the middle of the screen, within 2 px.
is_centred() {
    local x y w h sw sh
    read -r x y w h < <(frame_geometry "$1") || return 1
    read -r sw sh < <(screen_size)
    local dx=$((x - (sw - w) / 2)) dy=$((y - (sh - h) / 2))
    (( ${dx#-} <= 2 && ${dy#-} <= 2 ))
}

# wait_centred W [SECONDS]: waits until W is centred (the frame is known only
# after mapping); on a timeout it reports where the window is.
wait_centred() {
    poll "${2:-3}" is_centred "$1" && return 0
    log "window $1 frame (x y w h): $(frame_geometry "$1" || echo unknown), inner: $(inner_geometry "$1"), screen: $(screen_size)"
    return 1
}

# wait_active W [SECONDS]: waits until W is the active window.
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
wait_active() { poll "${2:-$E2E_DEADLINE}" is_active "$1"; }

window_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# screenshot W FILE
screenshot() {
    import -window "$1" "$2" 2>/dev/null || xwd -silent -id "$1" | convert xwd:- "$2"
}

# ---- Tray ----

trayer_window() { xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | head -n 1; }

# find_tray_icon PID: the program's window that sits inside the tray host
# (its _XEMBED_INFO is no help: every Qt top-level window has one).
find_tray_icon() {
    local pid=${1:-$PROGRAM_PID} tray id
    tray=$(trayer_window) || return 1
    [[ -n $tray ]] || return 1
    local inside
    inside=$(xwininfo -tree -id "$tray" 2>/dev/null | grep -o '0x[0-9a-f]\+' | sort -u)
    for id in $(xdotool search --pid "$pid" 2>/dev/null); do
        if grep -qx "$(printf '0x%x' "$id")" <<<"$inside" && window_viewable "$id"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_tray_icon [SECONDS]: prints the program's tray icon once embedded.
wait_tray_icon() { poll "${1:-$E2E_DEADLINE}" find_tray_icon "$PROGRAM_PID"; }
tray_icon_gone() { ! find_tray_icon "$PROGRAM_PID" >/dev/null; }

# click_at X Y BUTTON: steps the pointer off first, since "mousemove --sync"
# hangs for seconds when the pointer is already at the target.
click_at() {
    local x=$1 y=$2 button=$3
    local ox=$((x > 40 ? x - 30 : x + 30)) oy=$((y > 40 ? y - 30 : y + 30))
    xdotool mousemove "$ox" "$oy" sleep 0.05 mousemove --sync "$x" "$y" click "$button"
}

# click_window W BUTTON [DX DY]: clicks W's client area at DX,DY (the centre
# by default).
click_window() {
    local x y w h
    read -r x y w h < <(inner_geometry "$1") || return 1
    click_at "$((x + ${3:-$((w / 2))}))" "$((y + ${4:-$((h / 2))}))" "$2"
}

# click_tray BUTTON: clicks the middle of the program's tray icon.
click_tray() {
    local icon
    icon=$(find_tray_icon "$PROGRAM_PID") || { log "no tray icon to click"; return 1; }
    click_window "$icon" "$1"
}

# The program's popup menu, once shown: an override-redirect window of the
# program that is neither its tray icon nor a tooltip (Qt marks the tray
# menu as a normal window, not as a popup menu).
find_popup_menu() {
    local id icon
    icon=$(find_tray_icon "$PROGRAM_PID")
    for id in $(program_windows); do
        [[ $id == "$icon" ]] && continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
        echo "$id"
        return 0
    done
    return 1
}
popup_menu_gone() { ! find_popup_menu >/dev/null; }

# open_tray_menu: right click on the tray icon, wait for the menu.
# A right click that lands while the X server is still handing a grab back
# can be lost on a busy machine; one more click tells a lost click from a
# program that no longer answers.
open_tray_menu() {
    local attempt
    for attempt in 1 2; do
        click_tray 3 || return 1
        poll 3 find_popup_menu >/dev/null && return 0
        log "no popup menu after right click $attempt"
    done
    return 1
}

# menu_choose N: the N-th command item of the open menu (separators do not
# count), by keyboard; waits until the menu has closed.
menu_choose() {
    local keys=() i
    for ((i = 0; i < $1; i++)); do keys+=(Down); done
    xdotool key --delay 30 "${keys[@]}" Return
    poll "$E2E_DEADLINE" popup_menu_gone || { log "the menu stayed open"; return 1; }
}

# The tray menu's items, in order.
MENU_OPEN=1 MENU_COPY=2 MENU_CONFIGURE=3 MENU_ABOUT=4 MENU_EXIT=5

# ---- Clipboard ----

read_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# wait_clipboard REGEX [SECONDS]: prints the clipboard text once it matches
# the (extended) REGEX as a whole.
wait_clipboard() {
    local text
    _clip_matches() { text=$(read_clipboard) && [[ $text =~ ^($1)$ ]]; }
    if poll "${2:-$E2E_DEADLINE}" _clip_matches "$1"; then
        printf '%s\n' "$text"
        return 0
    fi
    log "clipboard: '$(read_clipboard)'"
    return 1
}

# ---- Settings store ----

# write_store: the store file from standard input (a heredoc).
write_store() {
    mkdir -p "$(dirname "$STORE")"
    cat >"$STORE"
}

# store_value SECTION KEY: the value as written in the store file (surrounding
# double quotes of QSettings removed); fails when the key is absent.
store_value() {
    [[ -f $STORE ]] || return 1
    awk -v section="[$1]" -v key="$2" '
        /^\[/ { in_section = ($0 == section); next }
        in_section {
            eq = index($0, "=")
            if (eq && substr($0, 1, eq - 1) == key) {
                v = substr($0, eq + 1)
                if (v ~ /^".*"$/) v = substr(v, 2, length(v) - 2)
                print v; found = 1; exit
            }
        }
        END { exit !found }' "$STORE"
}

# store_has SECTION KEY VALUE
store_has() { [[ $(store_value "$1" "$2") == "$3" ]]; }

# ---- Accessibility ----

# atspi ARGS...: see atspi.py; the program must run with start_program --a11y.
atspi() { /usr/bin/python3 "$E2E_LIB_DIR/atspi.py" "$PROGRAM_PID" "$@"; }

# ---- Keyboard ----

# keys_to W KEYS...: activates W and sends it the keys.
keys_to() {
    local w=$1; shift
    timeout 3 xdotool windowactivate --sync "$w" 2>/dev/null || true
    # Keys go to the focused window: events sent to a window directly are
    # marked synthetic and Qt ignores them.
    xdotool key --delay 30 "$@"
}

# type_into_focus TEXT: replaces the text of the focused text box.
type_into_focus() {
    xdotool key ctrl+a BackSpace
    xdotool type --delay 10 -- "$1"
}

# wait_atspi FIND-ARGS...: waits until "atspi.py find" finds a match; prints it.
# (The program registers with AT-SPI a moment after it starts.)
wait_atspi() { poll "$E2E_DEADLINE" atspi find "$@" 2>/dev/null; }

# text_box_text LABEL [WINDOW]: the contents of the text box named by LABEL.
text_box_text() {
    local found
    found=$(atspi find --role text --name "$1" ${2:+--window "$2"}) || return 1
    cut -f3 <<<"$found"
}

# click_widget FIND-ARGS...: clicks the middle of the widget that
# "atspi.py find" finds.
click_widget() {
    local x y w h
    read -r x y w h < <(atspi find --extents "$@") || { log "no widget: $*"; return 1; }
    click_at "$((x + w / 2))" "$((y + h / 2))" 1
}

# set_text_box LABEL WINDOW TEXT: clicks into the text box and replaces its text.
set_text_box() {
    click_widget --role text --name "$1" --window "$2" || return 1
    poll "$E2E_DEADLINE" atspi find --role text --name "$1" --window "$2" --showing >/dev/null
    _focused() { atspi find --role text --name "$1" --window "$2" | cut -f4 | grep -qw focused; }
    poll "$E2E_DEADLINE" _focused "$1" "$2" || { log "text box '$1' did not take the focus"; return 1; }
    type_into_focus "$3"
    _holds() { [[ $(text_box_text "$1" "$2") == "$3" ]]; }
    poll "$E2E_DEADLINE" _holds "$1" "$2" "$3" || { log "text box '$1' holds '$(text_box_text "$1" "$2")'"; return 1; }
}
