# Sourced by session.sh (inner part, on the private bus): the desktops the
# end-to-end tests run on. E2E_HOST names one:
#   trayer  openbox + trayer, an XEmbed tray
#   xfce    xfwm4 + the XFCE panel, whose systray plugin is a
#           StatusNotifierItem (D-Bus) host
#   lxqt    openbox + the LXQt panel, whose statusnotifier plugin is a
#           StatusNotifierItem host
#   kde     KDE Plasma 5 on X11: kwin_x11 + plasmashell, whose system tray
#           (with kded5's StatusNotifierWatcher) is a StatusNotifierItem host
#           and which is the session's notification server
# Every process started here has its id written to $E2E_ROOT/started.pids,
# so that session.sh ends it by its id, also when a test script (a subshell)
# started the tray host late.
#
# The session's desktop configuration (openbox, xfconf, LXQt panel) is in
# $E2E_ROOT/desktop, the XDG_CONFIG_HOME of the bus daemon (xfconfd is
# started by the bus and reads the panel layout from there) and of the hosts.

E2E_DESKTOP=$E2E_ROOT/desktop

# desktop_environment: what a desktop's session tells its programs (outer part, before the bus).
desktop_environment() {
    case $E2E_HOST in
        kde)
            export KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_CURRENT_DESKTOP=KDE \
                XDG_SESSION_TYPE=x11 DESKTOP_SESSION=plasma KWIN_COMPOSE=N
            ;;
    esac
}

source "$(dirname "${BASH_SOURCE[0]}")/session_bus.sh"

# _desktop_service NAME: whether E2E_HOST's session starts the service named NAME. Plasma's
# services and its notification server only on Plasma, and there not KSplash, which only makes
# plasmashell wait for a splash screen; GNOME's nowhere.
_desktop_service() {
    case $1 in
        org.freedesktop.Notifications | org.kde.*) [[ $E2E_HOST == kde && $1 != org.kde.KSplash ]] ;;
        org.gnome.*) return 1 ;;
        *) return 0 ;;
    esac
}

# prepare_session_bus FOLDER: the session bus configuration of E2E_HOST's session in FOLDER.
prepare_session_bus() { session_bus_config "$1" _desktop_service; }

# host_protocol: "xembed" or "sni", the tray protocol the program meets.
host_protocol() {
    case $E2E_HOST in
        trayer) echo xembed ;;
        *) echo sni ;;
    esac
}

_remember_pid() { echo "$1" >>"$E2E_ROOT/started.pids"; }

# _wait_for SECONDS COMMAND...: polls every 50 ms.
_wait_for() {
    local seconds=$1 i; shift
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_window_manager() {
    case $E2E_HOST in
        kde)
            kwin_x11 --replace >"$E2E_ROOT/kwin.log" 2>&1 &
            _remember_pid $!
            _wait_for 20 _wm_ready \
                || { echo "kwin_x11 did not start" >&2; cat "$E2E_ROOT/kwin.log" >&2; return 1; }
            ;;
        xfce)
            xfwm4 --compositor=off >"$E2E_ROOT/xfwm4.log" 2>&1 &
            _remember_pid $!
            _wait_for 10 _wm_ready \
                || { echo "xfwm4 did not start" >&2; cat "$E2E_ROOT/xfwm4.log" >&2; return 1; }
            ;;
        *)
            # Openbox runs its startup command once it is fully up; a tray
            # host that maps its panel earlier is sometimes never mapped.
            openbox --config-file "$E2E_DESKTOP/openbox/rc.xml" \
                --startup "touch $E2E_ROOT/openbox-ready" >"$E2E_ROOT/openbox.log" 2>&1 &
            _remember_pid $!
            _wait_for 5 test -e "$E2E_ROOT/openbox-ready" \
                || { echo "openbox did not start" >&2; cat "$E2E_ROOT/openbox.log" >&2; return 1; }
            ;;
    esac
}

# sni_watcher_ready: a StatusNotifierWatcher is on the bus and a host has
# registered with it (Qt asks exactly this before it uses the D-Bus tray).
sni_watcher_ready() {
    busctl --user get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered 2>/dev/null | grep -q '^b true'
}

# The host's panel window, once mapped.
host_window() {
    local class
    case $E2E_HOST in
        trayer) class='^trayer$' ;;
        xfce) class='^xfce4-panel$' ;;
        lxqt) class='^lxqt-panel$' ;;
        kde)
            _plasma_panel
            return
            ;;
        *) return 1 ;;
    esac
    xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1 | grep .
}

# Plasma's panel: of plasmashell's windows (desktop, panel, popups) the visible one that spans
# the screen's width and is at most 80 px high.
_plasma_panel() {
    local id w h
    for id in $(xdotool search --onlyvisible --class '^plasmashell$' 2>/dev/null); do
        read -r w h < <(xwininfo -id "$id" 2>/dev/null \
            | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
        if [[ -n $w && -n $h ]] && ((w >= 1000 && h > 0 && h <= 80)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}

_host_ready() {
    host_window >/dev/null || return 1
    case $(host_protocol) in
        sni) sni_watcher_ready ;;
        *) return 0 ;;
    esac
}

# start_tray_host: starts E2E_HOST's panel and waits until it is ready.
start_tray_host() {
    case $E2E_HOST in
        trayer)
            trayer --edge top --align right --widthtype request --height 32 --transparent false \
                >>"$E2E_ROOT/host.log" 2>&1 &
            ;;
        xfce)
            xfce4-panel >>"$E2E_ROOT/host.log" 2>&1 &
            ;;
        lxqt)
            lxqt-panel >>"$E2E_ROOT/host.log" 2>&1 &
            ;;
        kde)
            plasmashell --no-respawn >>"$E2E_ROOT/host.log" 2>&1 &
            ;;
        *)
            echo "unknown tray host '$E2E_HOST'" >&2
            return 1
            ;;
    esac
    local pid=$!
    _remember_pid "$pid"
    echo "$pid" >"$E2E_ROOT/host.pid"
    local seconds=15
    [[ $E2E_HOST == kde ]] && seconds=60
    _wait_for "$seconds" _host_ready || {
        echo "tray host $E2E_HOST did not come up" >&2
        cat "$E2E_ROOT/host.log" >&2
        return 1
    }
    # Trayer takes the tray selection right after it maps.
    [[ $E2E_HOST == trayer ]] && sleep 0.3
    return 0
}

# prepare_desktop_config: the configuration folder the hosts read.
prepare_desktop_config() {
    local from=$1
    mkdir -p "$E2E_DESKTOP/openbox" "$E2E_DESKTOP/xfce4/xfconf/xfce-perchannel-xml" "$E2E_DESKTOP/lxqt"
    # Openbox centres new windows by default; with that off, a centred window
    # was centred by the program.
    sed 's|<center>yes</center>|<center>no</center>|' /etc/xdg/openbox/rc.xml \
        >"$E2E_DESKTOP/openbox/rc.xml"
    cp "$from/xfce4-panel.xml" "$from/xfwm4.xml" "$E2E_DESKTOP/xfce4/xfconf/xfce-perchannel-xml/"
    cp "$from/lxqt-panel.conf" "$E2E_DESKTOP/lxqt/panel.conf"
}

# stop_tray_host: ends the tray host started last and waits until its panel
# is gone (the host going away while the program runs).
stop_tray_host() {
    local pid
    pid=$(cat "$E2E_ROOT/host.pid" 2>/dev/null) || return 1
    kill -TERM "$pid" 2>/dev/null
    if [[ $E2E_HOST == kde ]]; then
        # Plasma's StatusNotifierWatcher lives in kded5, which the bus started for plasmashell.
        local kded
        kded=$(busctl --user --json=short call org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus GetConnectionUnixProcessID s org.kde.kded5 2>/dev/null \
            | sed -n 's/.*"data":\[\([0-9]*\)\].*/\1/p')
        [[ -n $kded ]] && kill -TERM "$kded" 2>/dev/null
        _host_gone() {
            ! kill -0 "$pid" 2>/dev/null && ! host_window >/dev/null \
                && ! busctl --user status org.kde.StatusNotifierWatcher >/dev/null 2>&1
        }
        _wait_for 10 _host_gone
        return
    fi
    _host_gone() { ! kill -0 "$pid" 2>/dev/null && ! host_window >/dev/null; }
    _wait_for 5 _host_gone
}
