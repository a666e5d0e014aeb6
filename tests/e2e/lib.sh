# Helpers for the end-to-end test scripts; session.sh sources this file in
# the private X session before it runs a test script.
#
# Set up for each test:
#   E2E_NAME    the test's name (script file name without .sh; with ".HOST"
#               for scripts that run on several tray hosts)
#   E2E_CONFIG  the program's XDG_CONFIG_HOME, empty at the start
#   E2E_WORK    the program's working folder, empty at the start
#   STORE       the program's settings store file
#   E2E_OUT     where screenshots and logs go
#   PROGRAM_PID set by start_program

E2E_NAME=$(basename "$E2E_SCRIPT" .sh)${E2E_NAME_SUFFIX:-}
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

# program_quiet: the program has written nothing on its output and error
# streams (Qt warnings about the tray land there).
program_quiet() {
    [[ ! -s $PROGRAM_LOG ]] && return 0
    log "program output:"
    head -n 20 "$PROGRAM_LOG" >&2
    return 1
}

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
# The same helpers on every tray host (see hosts.sh): on an XEmbed tray the
# icon is the program's own window inside the tray host and the program pops
# its own menu; on a StatusNotifierItem (SNI) host the icon is a D-Bus item
# that the host draws, with no X window of the program, and the host draws
# the menu from the item's DBusMenu.

trayer_window() { xdotool search --onlyvisible --class '^trayer$' 2>/dev/null | head -n 1; }

# find_xembed_icon PID: the program's window that sits inside the tray host
# (its _XEMBED_INFO is no help: every Qt top-level window has one).
find_xembed_icon() {
    local pid=${1:-$PROGRAM_PID} tray id
    tray=$(host_window) || return 1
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

# sni_item [PID]: "SERVICE PATH" of the program's item as registered with
# the host's StatusNotifierWatcher (Qt registers under its unique bus name).
sni_item() {
    local pid=${1:-$PROGRAM_PID}
    /usr/bin/python3 "$E2E_LIB_DIR/sni.py" item "$pid" 2>/dev/null
}

# sni_tooltip: the title of the item's ToolTip property (where Qt puts the
# tooltip text).
sni_tooltip() { /usr/bin/python3 "$E2E_LIB_DIR/sni.py" tooltip "$PROGRAM_PID"; }

# A screenshot of the panel, and the middle of the program's icon found in
# it by the icon's own navy blue (0,0,128), which nothing else on these
# panels shows: "X Y" on the screen. The panel's task list shows the same
# icon on the window's button, at the left; the tray sits at the right, so
# the rightmost group of navy pixels is the tray icon.
find_sni_icon_position() {
    local panel x y w h shot
    panel=$(host_window) || return 1
    read -r x y w h < <(inner_geometry "$panel") || return 1
    shot=$E2E_ROOT/panel.txt
    import -window "$panel" txt:- 2>/dev/null >"$shot" || return 1
    # Every host's tray sits on the right half of its panel. The left half holds the task
    # bar, whose buttons carry the program's own icon, and on Plasma launchers with dark
    # blue in them; while the alarm flashes, the tray icon is not blue half of the time.
    local from=$((w / 2))
    awk -v ox="$x" -v oy="$y" -v from="$from" -F'[ ,:()]+' '
        /^#/ { next }
        {   px = $1; py = $2; r = $3; g = $4; b = $5
            if (px >= from && r < 50 && g < 50 && b > 90 && b - r > 60) {
                n++; xs[n] = px; ys[n] = py
                if (n == 1 || px > right) right = px
            }
        }
        END {
            if (n < 4) exit 1
            # Grow the group leftwards from the rightmost pixel while the
            # columns stay within 3 px of each other.
            left = right
            do {
                grown = 0
                for (i = 1; i <= n; i++)
                    if (xs[i] < left && xs[i] >= left - 3) { left = xs[i]; grown = 1 }
            } while (grown)
            top = -1
            for (i = 1; i <= n; i++)
                if (xs[i] >= left) {
                    if (top < 0 || ys[i] < top) top = ys[i]
                    if (ys[i] > bottom) bottom = ys[i]
                }
            print ox + int((left + right) / 2), oy + int((top + bottom) / 2)
        }' "$shot"
}

# find_tray_icon: on XEmbed the icon's window id; on SNI "X Y" of the icon
# once the item is registered and drawn in the panel.
find_tray_icon() {
    case $(host_protocol) in
        xembed) find_xembed_icon "${1:-$PROGRAM_PID}" ;;
        *) sni_item "${1:-$PROGRAM_PID}" >/dev/null && find_sni_icon_position ;;
    esac
}

# wait_tray_icon [SECONDS]: prints the program's tray icon once it is there.
wait_tray_icon() { poll "${1:-$E2E_DEADLINE}" find_tray_icon "$PROGRAM_PID"; }

# tray_icon_gone: no icon of the program in the tray (on SNI: the item is
# no longer registered and the panel no longer draws it).
tray_icon_gone() {
    case $(host_protocol) in
        xembed) ! find_xembed_icon "$PROGRAM_PID" >/dev/null ;;
        *) ! sni_item "$PROGRAM_PID" >/dev/null && ! find_sni_icon_position >/dev/null ;;
    esac
}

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
    # An icon that flashes with the alarm is found in its blue phase, within a second.
    icon=$(wait_tray_icon 3) || { log "no tray icon to click"; return 1; }
    case $(host_protocol) in
        xembed) click_window "$icon" "$1" ;;
        *) click_at ${icon% *} ${icon#* } "$1" ;;
    esac
}

# hover_tray: rests the pointer on the middle of the tray icon.
hover_tray() {
    local icon x y
    icon=$(wait_tray_icon 3) || return 1
    if [[ $(host_protocol) == xembed ]]; then
        read -r x y _ _ < <(inner_geometry "$icon") || return 1
        x=$((x + 8)) y=$((y + 8))
    else
        read -r x y <<<"$icon"
    fi
    xdotool mousemove $((x + 20)) $((y + 20)) sleep 0.05 mousemove --sync "$x" "$y"
}

# The program's popup menu (XEmbed), once shown: an override-redirect window
# of the program that is neither its tray icon nor a tooltip (Qt marks the
# tray menu as a normal window, not as a popup menu).
find_program_popup() {
    local id icon
    icon=$(find_xembed_icon "$PROGRAM_PID")
    for id in $(program_windows); do
        [[ $id == "$icon" ]] && continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
        echo "$id"
        return 0
    done
    return 1
}

# The tray host's visible override-redirect windows that are no tooltips
# and are big enough to hold a menu: its menus (SNI). The XFCE panel runs
# its tray plugin in a child process, so the host's children count too.
popup_windows() {
    local id info host pid
    host=$(cat "$E2E_ROOT/host.pid" 2>/dev/null) || return 0
    for pid in "$host" $(pgrep -P "$host"); do
        xdotool search --onlyvisible --pid "$pid" 2>/dev/null
    done | while read -r id; do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q 'Override Redirect State: yes' <<<"$info" || continue
        awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {exit !(w >= 40 && h >= 40)}' <<<"$info" || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
        echo "$id"
    done
}

# find_popup_menu: the open tray menu, the program's own (XEmbed) or the
# host's (SNI; one that was not open before the right click).
E2E_POPUPS_BEFORE=
find_popup_menu() {
    if [[ $(host_protocol) == xembed ]]; then
        find_program_popup
        return
    fi
    local id
    for id in $(popup_windows); do
        grep -qx "$id" <<<"$E2E_POPUPS_BEFORE" && continue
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
    E2E_POPUPS_BEFORE=
    [[ $(host_protocol) == sni ]] && E2E_POPUPS_BEFORE=$(popup_windows)
    for attempt in 1 2; do
        click_tray 3 || return 1
        if poll 3 find_popup_menu >/dev/null; then
            # A host fills its menu from the item's DBusMenu after mapping
            # it; keys sent before it has its items are lost.
            _menu_settled() {
                local now
                now=$(inner_geometry "$(find_popup_menu)") || return 1
                [[ $now == "${_menu_was:-}" ]] && return 0
                _menu_was=$now
                return 1
            }
            _menu_was=
            poll 2 _menu_settled || true
            screenshot root "$E2E_OUT/$E2E_NAME-menu.png" 2>/dev/null
            return 0
        fi
        log "no popup menu after right click $attempt"
    done
    return 1
}

# menu_choose N: the N-th command item of the open menu (separators do not
# count), by keyboard (the host's menu or the program's, whichever is open);
# waits until the menu has closed.
menu_choose() {
    local keys=() i
    for ((i = 0; i < $1; i++)); do keys+=(Down); done
    xdotool key --delay 30 "${keys[@]}" Return
    poll "$E2E_DEADLINE" popup_menu_gone || { log "the menu stayed open"; return 1; }
}

# The tray menu's items, in order.
MENU_OPEN=1 MENU_TIMERS=2 MENU_COPY=3 MENU_CONFIGURE=4 MENU_ABOUT=5 MENU_EXIT=6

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

# ---- Notification server ----

# start_notification_server CAPABILITIES [INVOKE]: a stand-in desktop notification server
# (notify_server.py) on the private bus, answering with the comma-separated CAPABILITIES and
# logging each Notify call to $NOTIFY_LOG; "ID ACTION" written to the file INVOKE makes it
# invoke that action. Stopped with the program at exit.
start_notification_server() {
    NOTIFY_LOG=$E2E_ROOT/notify.jsonl
    : >"$NOTIFY_LOG"
    /usr/bin/python3 "$E2E_LIB_DIR/notify_server.py" "$NOTIFY_LOG" "$1" "$E2E_ROOT/notify-ready" \
        ${2:+"$2"} >"$E2E_OUT/$E2E_NAME-server.log" 2>&1 &
    NOTIFY_SERVER_PID=$!
    trap 'end_program; kill "$NOTIFY_SERVER_PID" 2>/dev/null' EXIT
    poll "$E2E_DEADLINE" test -e "$E2E_ROOT/notify-ready" \
        || fail "the stand-in notification server did not start: $(cat "$E2E_OUT/$E2E_NAME-server.log")"
}

notifications() { grep -c . "$NOTIFY_LOG"; }

# notification_closed ID: the program has asked the server to take notification ID away.
notification_closed() {
    grep -q "^{\"id\": $1," "$NOTIFY_LOG.closed" 2>/dev/null
}

# open_notifications: the ids the server shows now ("[1]", "[]").
open_notifications() { cat "$NOTIFY_LOG.open" 2>/dev/null || echo "[]"; }

# notification N FIELD: one field of the N-th Notify call.
notification() {
    /usr/bin/python3 -c 'import json, sys
print(json.loads(open(sys.argv[1]).read().splitlines()[int(sys.argv[2]) - 1])[sys.argv[3]])' \
        "$NOTIFY_LOG" "$1" "$2"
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

# stored_date_seconds SECTION KEY: a stored date ("M/D/YYYY h:mm:ss AM") in seconds since the
# epoch; fails when it does not read as a date.
stored_date_seconds() {
    local stored
    stored=$(store_value "$1" "$2") || return 1
    date -d "$(sed 's|\([0-9]*\)/\([0-9]*\)/\([0-9]*\)|\3-\1-\2|' <<<"$stored")" +%s 2>/dev/null
}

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

# ---- Tooltip ----

# tray_tooltip: the tooltip text of the program's tray icon. SNI: the item's
# ToolTip property, which the host shows. XEmbed: the program draws its own
# tooltip when the pointer rests on the icon; it is read through AT-SPI
# (start_program --a11y). A tooltip already showing keeps its text, so the
# pointer leaves the icon first.
tray_tooltip() {
    if [[ $(host_protocol) == sni ]]; then
        sni_tooltip
        return
    fi
    xdotool mousemove 600 400
    hover_tray || return 1
    poll 3 atspi find --role "tool tip" --showing 2>/dev/null | cut -f2 | grep .
}

# wait_tray_tooltip REGEX [SECONDS]: prints the tooltip once it matches REGEX
# as a whole.
wait_tray_tooltip() {
    local text
    _tip_matches() { text=$(tray_tooltip) && [[ $text =~ ^($1)$ ]]; }
    if poll "${2:-$E2E_DEADLINE}" _tip_matches "$1"; then
        printf '%s\n' "$text"
        return 0
    fi
    log "tooltip: '$(tray_tooltip)'"
    return 1
}
