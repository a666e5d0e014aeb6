#!/usr/bin/env bash
# The tray and the alarm on GNOME Shell 43 with the AppIndicator extension: a headless GNOME
# Shell (Wayland, with XWayland) on a private session bus, as a user would meet it. The
# program runs through XWayland (its default there). Checked: the icon in the top bar, a
# click on it opens the program's menu (the extension's design: no activation on a click)
# with its five items, Copy from that menu reaches Wayland and X programs, Exit ends the
# program; started in the tray before the extension comes, it stays hidden and its icon
# comes with the extension; the alarm's notification is GNOME's own banner with Reset.
# Real input comes from virtual devices of the shell's seat, driven through the shell's Eval
# (which the harness extension opens to the test).
#
#   bash tests/e2e/gnome/gnome.sh
# Needs KESTROVA_BIN and KESTROVA_E2E_OUT. As root the session runs as the user nobody.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ -z ${GNOME_INNER:-} ]]; then
    : "${KESTROVA_BIN:?KESTROVA_BIN must name the program}"
    : "${KESTROVA_E2E_OUT:?KESTROVA_E2E_OUT must name the output folder}"
    [[ -x $KESTROVA_BIN ]] || { echo "not executable: $KESTROVA_BIN" >&2; exit 2; }
    for tool in gnome-shell gdbus gsettings busctl jq xclip wl-paste dbus-run-session setpriv; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    [[ -d /usr/share/gnome-shell/extensions/ubuntu-appindicators@ubuntu.com ]] \
        || { echo "missing the AppIndicator extension" >&2; exit 2; }
    mkdir -p "$KESTROVA_E2E_OUT"

    source "$here/../private_session.sh"
    session_folder kestrova-gnome "$here" gnome.sh
    mkdir -p "$ROOT/config" "$ROOT/data" "$ROOT/cache" "$ROOT/bus/services"
    # The session's bus starts GNOME's services, not those of other desktops on the machine
    # (Plasma's notification server would race GNOME's for the name).
    source "$here/../session_bus.sh"
    _gnome_service() { case $1 in org.kde.* | org.freedesktop.Notifications) return 1 ;; esac; }
    session_bus_config "$ROOT/bus" _gnome_service
    # The harness extension opens the shell's Eval and screenshots to the test driver.
    ext=$ROOT/data/gnome-shell/extensions/harness@local
    mkdir -p "$ext"
    printf '{"uuid": "harness@local", "name": "harness", "description": "test harness", "shell-version": ["43"]}\n' \
        >"$ext/metadata.json"
    printf 'function init() {}\nfunction enable() { global.context.unsafe_mode = true; }\nfunction disable() {}\n' \
        >"$ext/extension.js"
    session_own
    session_run "${AS_USER[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$ROOT/home" \
        XDG_RUNTIME_DIR="$ROOT/runtime" XDG_CONFIG_HOME="$ROOT/config" XDG_DATA_HOME="$ROOT/data" \
        XDG_CACHE_HOME="$ROOT/cache" LC_ALL=C.UTF-8 GNOME_INNER=1 GNOME_ROOT="$ROOT" \
        dbus-run-session --config-file="$ROOT/bus/session.conf" -- bash "$ROOT/gnome.sh"
fi

# ---- Inner part: the session's user, on the private bus. ----
ROOT=$GNOME_ROOT
source "$ROOT/private_session.sh"
on_failure() { shot "$ROOT/gnome-failure.png" && log "screen at failure: gnome-failure.png"; }
trap end_started EXIT

# shell_eval JS: runs JS in the shell; prints its result (a JSON text) and fails when the
# shell reports an error.
shell_eval() {
    local out
    out=$(timeout 10 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
    [[ $out == "(true, "* ]] || { log "Eval failed: $out"; return 1; }
    out=${out#(true, \'}
    printf '%s\n' "${out%\')}"
}

shot() {
    timeout 10 gdbus call --session --dest org.gnome.Shell.Screenshot \
        --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
        false false "$1" >/dev/null 2>&1
}

# ---- The shell ----
cd "$ROOT/home" || exit 1
# A second bus stands in for the system bus, which the shell asks about logins and power.
dbus-daemon --config-file="$ROOT/bus/session.conf" --nofork --print-address=3 \
    3>"$ROOT/system-bus.address" >/dev/null 2>&1 &
STARTED+=($!)
poll 5 test -s "$ROOT/system-bus.address" || fail "no stand-in system bus"
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$ROOT/system-bus.address")

gsettings set org.gnome.shell enabled-extensions "['ubuntu-appindicators@ubuntu.com', 'harness@local']"
gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell welcome-dialog-last-shown-version '99'

XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME gnome-shell --headless --wayland \
    --virtual-monitor 1280x800 --sm-disable >"$ROOT/gnome-shell.log" 2>&1 &
SHELL_PID=$!
STARTED+=($!)
_shell_up() { [[ $(shell_eval 'Main.layoutManager._startingUp' 2>/dev/null) == false ]]; }
poll 60 _shell_up || fail "GNOME Shell did not come up (see gnome-shell.log)"
log "GNOME Shell is up"
shell_eval 'Main.overview.hide(); true' >/dev/null || fail "could not leave the overview"

export WAYLAND_DISPLAY=wayland-0
[[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || fail "no Wayland socket $WAYLAND_DISPLAY"
display=$(shell_eval 'GLib.getenv("DISPLAY")') || fail "the shell names no X display"
display=${display//\"/}
export DISPLAY=$display
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
export XAUTHORITY
log "Wayland $WAYLAND_DISPLAY, XWayland $DISPLAY"

# Virtual devices on the shell's seat: a pointer for clicks and a keyboard, which wl-paste
# needs to find on the seat.
shell_eval 'const {Clutter} = imports.gi;
    const seat = Clutter.get_default_backend().get_default_seat();
    global._testPointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    global._testKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    true' >/dev/null || fail "no virtual input devices"

# click X Y: a left click at X,Y on the screen.
click() {
    shell_eval "const {Clutter, GLib} = imports.gi;
        const t = GLib.get_monotonic_time();
        global._testPointer.notify_absolute_motion(t, $1, $2);
        global._testPointer.notify_button(t + 1000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
        global._testPointer.notify_button(t + 2000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
        true" >/dev/null
}

# ---- The program and its indicator ----

registered_items() {
    busctl --user --json=short get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null \
        | jq -r '.data[]'
}
bus_pid() {
    busctl --user --json=short call org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus GetConnectionUnixProcessID s "$1" 2>/dev/null | jq -r '.data[0]'
}
# The program's item as registered with the extension's watcher.
ITEM=
_program_item() {
    local item
    for item in $(registered_items); do
        # The extension writes "SERVICE@PATH", other hosts "SERVICE/PATH".
        if [[ $(bus_pid "${item%%[@/]*}") == "$PROGRAM_PID" ]]; then
            ITEM=$item
            return 0
        fi
    done
    return 1
}

# start_program NAME [NAME=VALUE...]: the program with its own settings (from stdin).
start_program() {
    local name=$1; shift
    local config=$ROOT/config-$name work=$ROOT/work-$name
    mkdir -p "$config/Kestrova" "$work"
    cat >"$config/Kestrova/Kestrova.conf"
    PROGRAM_ERR=$ROOT/gnome-$name-stderr.log
    (cd "$work" && exec env XDG_CONFIG_HOME="$config" "$@" "$ROOT/kestrova") \
        >"$ROOT/gnome-$name-stdout.log" 2>"$PROGRAM_ERR" &
    PROGRAM_PID=$!
    log "$name: started the program as $PROGRAM_PID"
}

# JS for the program's indicator in the top bar.
indicator() { echo "Main.panel.statusArea[\"appindicator-$ITEM\"]"; }

# The indicator's box on the screen, "X Y WIDTH HEIGHT", once it is shown.
icon_box() {
    local box
    box=$(shell_eval "const a = $(indicator);
        a && a.visible && a.mapped ? [...a.get_transformed_position(), ...a.get_transformed_size()].map(Math.round).join(\" \") : \"\"") \
        || return 1
    box=${box//\"/}
    [[ -n $box ]] && echo "$box"
}

# icon_drawn X Y W H: the screen shows the program's navy icon inside the box.
icon_drawn() {
    shot "$ROOT/screen.png" || return 1
    local count
    count=$(convert "$ROOT/screen.png" -crop "$3x$4+$1+$2" +repage txt:- 2>/dev/null | awk -F'[ ,:()]+' '
        /^#/ { next } { r = $3; g = $4; b = $5; if (r < 50 && g < 50 && b > 90 && b - r > 60) n++ }
        END { print n + 0 }')
    ((count >= 4))
}

program_window_shown() {
    [[ $(shell_eval "global.get_window_actors().some(a => a.meta_window.get_pid() === $PROGRAM_PID)") == true ]]
}

menu_open() { [[ $(shell_eval "$(indicator).menu.isOpen") == true ]]; }

# The menu's items as the extension draws them, "-" for a separator, one a line.
menu_labels() {
    shell_eval "const PopupMenu = imports.ui.popupMenu;
        $(indicator).menu._getMenuItems().map(i => i instanceof PopupMenu.PopupSeparatorMenuItem
            ? \"-\" : i.label.text).join(\"|\")" | tr -d '"' | tr '|' '\n'
}

# open_menu NAME: a left click on the icon, as a user would; the extension opens the menu.
open_menu() {
    local x y w h
    read -r x y w h < <(icon_box) || fail "$1: the icon is not in the top bar"
    click $((x + w / 2)) $((y + h / 2)) || fail "$1: could not click the icon"
    poll 5 menu_open || fail "$1: a click on the icon opened no menu"
}

# choose NAME LABEL: clicks the item LABEL of the open menu; the menu closes.
choose() {
    local box
    box=$(shell_eval "const PopupMenu = imports.ui.popupMenu;
        const i = $(indicator).menu._getMenuItems().find(i =>
            !(i instanceof PopupMenu.PopupSeparatorMenuItem) && i.label.text.replace(/_/g, \"\") === \"$2\");
        i ? [...i.get_transformed_position(), ...i.get_transformed_size()].map(Math.round).join(\" \") : \"\"")
    box=${box//\"/}
    [[ -n $box ]] || fail "$1: no $2 in the menu: $(menu_labels | paste -sd '|')"
    local x y w h
    read -r x y w h <<<"$box"
    click $((x + w / 2)) $((y + h / 2)) || fail "$1: could not click $2"
    _menu_closed() { ! menu_open; }
    poll 5 _menu_closed || fail "$1: the menu stayed open after $2"
    log "$1: chose $2 in the menu"
}

# exit_program NAME: Exit from the menu ends the program with 0.
exit_program() {
    open_menu "$1"
    choose "$1" Exit
    _ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null || [[ $(ps -o stat= -p "$PROGRAM_PID") == Z* ]]; }
    poll 5 _ended || fail "$1: Exit did not end the program"
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [[ $status -eq 0 ]] || fail "$1: the program ended with status $status"
    log "$1: Exit ended the program"
}

pattern='[0-9]+ days?,  [0-9]+ hours?,  [0-9]+ minutes?,  [0-9]+ seconds?!'

# ---- Through XWayland, started in the tray ----
start_program tray <<'STORE'
[Options]
Startup=1
STORE
poll 15 _program_item || fail "tray: the program registered no item with the extension"
log "tray: item $ITEM"
box=$(poll 10 icon_box) || fail "tray: the extension shows no icon for the item"
read -r x y w h <<<"$box"
poll 5 icon_drawn "$x" "$y" "$w" "$h" || fail "tray: the icon is not drawn at $box"
cp "$ROOT/screen.png" "$ROOT/gnome-icon.png"
log "tray: icon at $box"
program_window_shown && fail "tray: a window was shown although the program starts in the tray"

# A left click opens the menu (the extension does not activate on a click).
open_menu tray
shot "$ROOT/gnome-menu.png"
labels=$(menu_labels | sed 's/_//g')
expected=$'Open...\nCopy\n-\nConfigure...\n-\nAbout...\nExit'
[[ $labels == "$expected" ]] || fail "tray: the menu is"$'\n'"$labels"$'\n'"instead of"$'\n'"$expected"
program_window_shown && fail "tray: the click on the icon showed the window"

# Copy with the window hidden: GNOME offers no data control, and its XWayland bridge hands the
# X clipboard to Wayland programs. The tray text comes with the first tick, about a second after
# a start in the tray (before it Copy copies the empty text): the tooltip shows it first.
item_path=${ITEM#*[@/]}
item_path=/${item_path#/}
_tip_counts() { [[ $(item_tip "${ITEM%%[@/]*}" "$item_path") =~ ^$pattern$ ]]; }
poll 5 _tip_counts || fail "tray: the tooltip does not show the remaining time"
choose tray Copy
_x_copied() { [[ $(timeout 2 xclip -o -selection clipboard 2>/dev/null) =~ ^$pattern$ ]]; }
_wayland_copied() { [[ $(timeout 2 wl-paste -n 2>/dev/null) =~ ^$pattern$ ]]; }
poll 5 _x_copied || fail "tray: Copy did not reach the X clipboard"
poll 5 _wayland_copied || fail "tray: Copy did not reach Wayland programs ($(timeout 2 wl-paste -n 2>&1))"
log "tray: Copy put '$(timeout 2 wl-paste -n)' on the clipboard (X and Wayland)"
program_window_shown && fail "tray: Copy showed the window"
# GNOME offers no data control: wl-copy, which would wait there for keyboard focus on a
# surface of its own, is not run.
pgrep -x wl-copy >/dev/null && fail "tray: wl-copy runs although GNOME offers no data control"

# Open... (the first item) brings the window up.
open_menu tray
choose tray Open...
poll 5 program_window_shown || fail "tray: Open... did not show the window"
exit_program tray

# ---- A late host: the program starts before the extension ----
gdbus call --session --dest org.gnome.Shell.Extensions --object-path /org/gnome/Shell/Extensions \
    --method org.gnome.Shell.Extensions.DisableExtension ubuntu-appindicators@ubuntu.com >/dev/null \
    || fail "late: could not disable the extension"
_no_watcher() { ! busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1; }
poll 10 _no_watcher || fail "late: the watcher stayed with the extension disabled"
start_program late <<'STORE'
[Options]
Startup=1
STORE
sleep 3
program_window_shown && fail "late: a window was shown while waiting for a tray host"
gdbus call --session --dest org.gnome.Shell.Extensions --object-path /org/gnome/Shell/Extensions \
    --method org.gnome.Shell.Extensions.EnableExtension ubuntu-appindicators@ubuntu.com >/dev/null \
    || fail "late: could not enable the extension"
t=$(date +%s%3N)
poll 10 _program_item || fail "late: no item registered with the late extension"
poll 10 icon_box >/dev/null || fail "late: no icon in the top bar"
log "late: icon $(( $(date +%s%3N) - t )) ms after the extension came"
program_window_shown && fail "late: the window was shown although the icon came"
exit_program late

# ---- The alarm's notification ----
start_program alarm <<'STORE'
[Timer_0]
TitlebarText=E2E desktop alarm
DateThen=1/1/2001
AlarmText=Time is up
STORE
_server() { [[ -n $(bus_pid org.freedesktop.Notifications) && $(bus_pid org.freedesktop.Notifications) != null ]]; }
poll 10 _server || fail "alarm: no notification server"
server=$(bus_pid org.freedesktop.Notifications)
log "alarm: notification server $(ps -o args= -p "$server")"
# The notification in GNOME's message tray, with its actions' labels.
_notified() {
    local found
    found=$(shell_eval 'Main.messageTray.getSources().flatMap(s => s.notifications)
        .filter(n => n.title === "E2E desktop alarm")
        .map(n => n.bannerBodyText + "|" + n.actions.map(a => a.label).join(",")).join(";")') || return 1
    found=${found//\"/}
    [[ -n $found ]] && NOTIFIED=$found
}
poll 10 _notified || fail "alarm: GNOME shows no notification titled with the caption"
log "alarm: notification (text|actions): $NOTIFIED"
[[ $NOTIFIED == "Time is up|"*Reset* ]] || fail "alarm: the notification is '$NOTIFIED'"
_banner() { [[ $(shell_eval 'Main.messageTray._banner !== null && Main.messageTray._banner.visible') == true ]]; }
poll 5 _banner || fail "alarm: no banner on the screen"
sleep 1
shot "$ROOT/gnome-notification.png"
poll 15 _program_item || fail "alarm: the program registered no item"
poll 10 icon_box >/dev/null || fail "alarm: no icon in the top bar"
exit_program alarm
log "all runs passed"
