#!/usr/bin/env bash
# A smoke run of the real program on Wayland: headless sway with waybar as the tray host, on a
# private session bus. The program runs through XWayland (its default where an X server
# answers) and natively (QT_QPA_PLATFORM=wayland), natively once more with waybar coming 3 s
# after the program. Each time it starts hidden in the tray, its
# item registers with waybar's watcher, a D-Bus Activate brings its window (through the shell
# expected), Copy from its D-Bus menu while the window is still hidden reaches Wayland programs
# (wl-paste, both runs) and X programs (xclip, XWayland run), Exit from that menu ends it with 0
# and the copied text stays on the Wayland clipboard, and it writes nothing on stderr (no Qt
# warning). There is no pointer or
# keyboard in this session: the tray is driven through D-Bus as the host would drive it.
#
#   bash tests/e2e/wayland/smoke.sh
# Needs KESTROVA_BIN (the program) and KESTROVA_E2E_OUT (logs). sway refuses to run as root,
# so as root the whole session runs as the unprivileged user nobody.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ -z ${SMOKE_INNER:-} ]]; then
    # ---- Outer part: a folder the session's user owns, then the session. ----
    : "${KESTROVA_BIN:?KESTROVA_BIN must name the program}"
    : "${KESTROVA_E2E_OUT:?KESTROVA_E2E_OUT must name the output folder}"
    [[ -x $KESTROVA_BIN ]] || { echo "not executable: $KESTROVA_BIN" >&2; exit 2; }
    for tool in sway swaymsg waybar Xwayland busctl jq xclip wl-copy wl-paste dbus-run-session setpriv; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    mkdir -p "$KESTROVA_E2E_OUT"

    # The session's user may not be able to reach the build folder: it gets its own copies.
    source "$here/../private_session.sh"
    session_folder kestrova-wayland "$here" smoke.sh sway.config waybar.config waybar.css
    session_own
    session_run "${AS_USER[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$ROOT/home" \
        XDG_RUNTIME_DIR="$ROOT/runtime" XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8 \
        SMOKE_INNER=1 SMOKE_ROOT="$ROOT" \
        dbus-run-session -- bash "$ROOT/smoke.sh"
fi

# ---- Inner part: the session's user, on the private bus. ----
ROOT=$SMOKE_ROOT
source "$ROOT/private_session.sh"
on_failure() {
    if [[ -n ${SWAYSOCK:-} ]]; then
        swaymsg -t get_tree >"$ROOT/wayland-tree-at-failure.log" 2>&1 \
            && log "sway's tree: wayland-tree-at-failure.log"
    fi
}
trap end_started EXIT

# ---- The compositor and the tray host ----
cd "$ROOT/home" || exit 1
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$ROOT/sway.config" >"$ROOT/wayland-sway.log" 2>&1 &
STARTED+=($!)
poll 10 test -s "$XDG_RUNTIME_DIR/sway.env" || fail "sway did not start (see wayland-sway.log)"
for name in WAYLAND_DISPLAY DISPLAY SWAYSOCK; do
    value=$(sed -n "s/^$name=//p" "$XDG_RUNTIME_DIR/sway.env")
    [[ -n $value ]] || fail "sway's environment has no $name"
    export "$name=$value"
done
log "sway: WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"

WAYBAR_PID=
_watcher() { busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1; }
start_waybar() {
    waybar -c "$ROOT/waybar.config" -s "$ROOT/waybar.css" >>"$ROOT/wayland-waybar.log" 2>&1 &
    WAYBAR_PID=$!
    STARTED+=($!)
    poll 10 _watcher || fail "waybar's StatusNotifierWatcher did not appear"
    log "waybar owns org.kde.StatusNotifierWatcher"
}
stop_waybar() {
    kill -TERM "$WAYBAR_PID" 2>/dev/null
    poll 5 bash -c '! busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1' \
        || fail "waybar's watcher did not go away"
    log "waybar ended"
}
start_waybar

# ---- Reading the bus and the compositor ----

# The registered items, one "service path" a line.
registered_items() {
    busctl --user --json=short get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null \
        | jq -r '.data[]' | while IFS= read -r item; do
            if [[ $item == */* ]]; then
                echo "${item%%/*} /${item#*/}"
            else
                echo "$item /StatusNotifierItem"
            fi
        done
}

# The program's item: "service path" of the registered item whose bus name belongs to it.
ITEM_SERVICE= ITEM_PATH=
_program_item() {
    local service path pid
    while read -r service path; do
        pid=$(busctl --user --json=short call org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus GetConnectionUnixProcessID s "$service" 2>/dev/null \
            | jq -r '.data[0]')
        if [[ $pid == "$PROGRAM_PID" ]]; then
            ITEM_SERVICE=$service ITEM_PATH=$path
            return 0
        fi
    done < <(registered_items)
    return 1
}

# The program's window in sway's tree as "shell visible x y width height", if any.
program_window() {
    swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$PROGRAM_PID" '
        .. | objects | select(.pid? == $pid and (.type == "con" or .type == "floating_con"))
        | "\(.shell) \(.visible) \(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"' \
        | head -n 1
}
_window_visible() { [[ $(program_window) == *" true "* ]]; }

# menu_click RUN LABEL: sends "clicked" for the item of the program's menu whose label, without
# its access-key mark, is LABEL.
menu_click() {
    local layout id
    layout=$(busctl --user --timeout=5 --json=short -- call "$ITEM_SERVICE" "$MENU" \
        com.canonical.dbusmenu GetLayout iias 0 -1 0) || fail "$1: GetLayout failed"
    id=$(jq -r --arg want "$2" '[.. | arrays | select(length == 3 and (.[1] | type) == "object")
        | select((.[1].label.data? // "") | gsub("[_&]"; "") == $want) | .[0]] | first // empty' \
        <<<"$layout")
    [[ -n $id ]] || fail "$1: no $2 item in the tray menu: $layout"
    busctl --user --timeout=5 call "$ITEM_SERVICE" "$MENU" com.canonical.dbusmenu Event isvu \
        "$id" clicked i 0 0 || fail "$1: the clicked event for $2 failed"
    log "$1: clicked $2 in the tray menu"
}

# ---- One run of the program ----

# smoke_run NAME EXPECTED_SHELL [NAME=VALUE...]: starts the program hidden in the tray with
# the given environment and checks it from start to end.
# With SMOKE_LATE_HOST=1 waybar is ended first and started again 3 s after the program, as at a
# login where the program comes before the panel.
smoke_run() {
    local name=$1 shell=$2; shift 2
    local late=${SMOKE_LATE_HOST:-}
    [[ -n $late ]] && stop_waybar
    local config=$ROOT/config-$name work=$ROOT/work-$name
    mkdir -p "$config/Kestrova" "$work"
    printf '[Options]\nStartup=1\n' >"$config/Kestrova/Kestrova.conf"
    PROGRAM_ERR=$ROOT/wayland-$name-stderr.log
    (cd "$work" && exec env XDG_CONFIG_HOME="$config" "$@" "$ROOT/kestrova") \
        >"$ROOT/wayland-$name-stdout.log" 2>"$PROGRAM_ERR" &
    PROGRAM_PID=$!
    log "$name: started the program as $PROGRAM_PID ($*)"
    if [[ -n $late ]]; then
        sleep 3
        [[ -z $(program_window) ]] || fail "$name: a window was shown while waiting for a tray host"
        start_waybar
    fi

    poll 10 _program_item || fail "$name: the program registered no tray item with waybar"
    log "$name: tray item $ITEM_SERVICE $ITEM_PATH"
    [[ -z $(program_window) ]] || fail "$name: a window was shown although it starts in the tray"

    # The menu that the host draws from the item's DBusMenu.
    MENU=$(busctl --user --json=short get-property "$ITEM_SERVICE" "$ITEM_PATH" \
        org.kde.StatusNotifierItem Menu | jq -r '.data')
    [[ -n $MENU && $MENU != /NO_DBUSMENU ]] || fail "$name: the tray item publishes no menu ($MENU)"

    # Copy with the window hidden, as from the tray while counting: no Kestrova window has the
    # keyboard focus, yet Wayland programs get the text (through data control).
    local pattern='[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!'
    _wayland_copied() { [[ $(timeout 2 wl-paste -n 2>/dev/null) =~ ^$pattern$ ]]; }
    # Started in the tray, the program fills the tray text at its first tick, about a second
    # after the start; a Copy before it copies the empty text. A person sees the time in the
    # tooltip first.
    _tip_counts() { [[ $(item_tip "$ITEM_SERVICE" "$ITEM_PATH") =~ ^$pattern$ ]]; }
    poll 5 _tip_counts \
        || fail "$name: the tooltip does not show the remaining time ('$(item_tip "$ITEM_SERVICE" "$ITEM_PATH")')"
    printf 'before the copy' | wl-copy
    menu_click "$name" Copy
    poll 5 _wayland_copied \
        || fail "$name: Copy with the window hidden did not reach the Wayland clipboard ($(timeout 2 wl-paste -n 2>&1))"
    local copied
    copied=$(timeout 2 wl-paste -n)
    log "$name: Copy with the window hidden put '$copied' on the Wayland clipboard"
    if [[ $shell == xwayland ]]; then
        # Through XWayland the X clipboard is Kestrova's own: X programs read it from there.
        _copied() { [[ $(timeout 2 xclip -o -selection clipboard 2>/dev/null) =~ ^$pattern$ ]]; }
        poll 5 _copied || fail "$name: Copy did not put the remaining time on the X clipboard"
        log "$name: Copy put '$(timeout 2 xclip -o -selection clipboard)' on the X clipboard"
    fi

    # Hosts wait for the answer; it must come at once.
    local t=$(date +%s%3N)
    busctl --user --timeout=5 call "$ITEM_SERVICE" "$ITEM_PATH" org.kde.StatusNotifierItem \
        Activate ii 0 0 || fail "$name: Activate failed"
    log "$name: Activate answered in $(($(date +%s%3N) - t)) ms"
    poll 5 _window_visible || fail "$name: Activate did not show the window"
    local window
    window=$(program_window)
    log "$name: window (shell visible x y width height): $window"
    [[ ${window%% *} == "$shell" ]] \
        || fail "$name: the window runs through '${window%% *}', expected '$shell'"

    # Copy once more with the window shown and focused: the time Exit takes after it is logged.
    printf 'before the second copy' | wl-copy
    menu_click "$name" Copy
    _changed() { [[ $(timeout 2 wl-paste -n 2>/dev/null) =~ ^$pattern$ ]]; }
    poll 5 _changed || fail "$name: Copy with the window shown did not reach the Wayland clipboard"
    copied=$(timeout 2 wl-paste -n)

    menu_click "$name" Exit
    t=$(date +%s%3N)
    local status=0
    _ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null || [[ $(ps -o stat= -p "$PROGRAM_PID") == Z* ]]; }
    poll 5 _ended || fail "$name: Exit from the tray menu did not end the program"
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [[ $status -eq 0 ]] || fail "$name: the program ended with status $status"
    log "$name: Exit from the tray menu ended the program in $(($(date +%s%3N) - t)) ms"
    # wl-copy serves the text on after the program has gone.
    [[ $(timeout 2 wl-paste -n 2>/dev/null) == "$copied" ]] \
        || fail "$name: the copied text left the Wayland clipboard with the program ($(timeout 2 wl-paste -n 2>&1))"

    if [[ -s $PROGRAM_ERR ]]; then
        log "$name: the program wrote on stderr:"
        cat "$PROGRAM_ERR" >&2
        fail "$name: stderr is not empty"
    fi
}

# No QT_QPA_PLATFORM in a session that says it is Wayland (XDG_SESSION_TYPE, which Qt alone
# would follow): the program takes XWayland, since DISPLAY answers.
smoke_run xwayland xwayland
# Natively, Qt 6.4's Wayland clipboard keeps every text it is given (its data, the formats and
# the text itself) past the end of the program. Its stacks end inside Qt, so the sanitizer build's
# leak check cannot tell those blocks from ours: it is left to the XWayland run above, which takes
# the same paths through the program. (A build without sanitizers ignores the setting.)
native_env=(QT_QPA_PLATFORM=wayland ASAN_OPTIONS=detect_leaks=0)
smoke_run native xdg_shell "${native_env[@]}"
SMOKE_LATE_HOST=1 smoke_run native-late-host xdg_shell "${native_env[@]}"
log "all runs passed"
