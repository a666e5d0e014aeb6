# Sourced by session.sh (inner part, on the private bus): the desktops the
# end-to-end tests run on. E2E_HOST names one:
#   trayer  openbox + trayer, an XEmbed tray
#   xfce    xfwm4 + the XFCE panel, whose systray plugin is a
#           StatusNotifierItem (D-Bus) host
#   lxqt    openbox + the LXQt panel, whose statusnotifier plugin is a
#           StatusNotifierItem host
# Every process started here has its id written to $E2E_ROOT/started.pids,
# so that session.sh ends it by its id, also when a test script (a subshell)
# started the tray host late.
#
# The session's desktop configuration (openbox, xfconf, LXQt panel) is in
# $E2E_ROOT/desktop, the XDG_CONFIG_HOME of the bus daemon (xfconfd is
# started by the bus and reads the panel layout from there) and of the hosts.

E2E_DESKTOP=$E2E_ROOT/desktop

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
        *) return 1 ;;
    esac
    xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1 | grep .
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
        *)
            echo "unknown tray host '$E2E_HOST'" >&2
            return 1
            ;;
    esac
    local pid=$!
    _remember_pid "$pid"
    echo "$pid" >"$E2E_ROOT/host.pid"
    _wait_for 15 _host_ready || {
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
    _host_gone() { ! kill -0 "$pid" 2>/dev/null && ! host_window >/dev/null; }
    _wait_for 5 _host_gone
}
