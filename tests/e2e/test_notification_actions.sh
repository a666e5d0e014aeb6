# The alarm's notification on a server that shows actions: a stand-in server on
# the private session bus records the Notify call and then acts as the user
# would. It asks for critical urgency and names the desktop entry and icon;
# "Reset" clears the alarm as the Reset button does; a click on the
# notification brings the hidden window up as a left click on the icon does.

NOTIFY_LOG=$E2E_ROOT/notify.jsonl
INVOKE=$E2E_ROOT/notify-invoke
: >"$NOTIFY_LOG"
/usr/bin/python3 - "$NOTIFY_LOG" "$INVOKE" "$E2E_ROOT/notify-ready" <<'PY' \
    >"$E2E_OUT/$E2E_NAME-server.log" 2>&1 &
import json
import os
import sys

from gi.repository import Gio, GLib

log_path, invoke_path, ready = sys.argv[1:4]
node = Gio.DBusNodeInfo.new_for_xml("""<node>
 <interface name="org.freedesktop.Notifications">
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="Notify">
   <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
   <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
   <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
   <arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <method name="GetServerInformation">
   <arg type="s" direction="out"/><arg type="s" direction="out"/>
   <arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
 </interface>
</node>""")
count = 0
bus = None


def on_call(connection, sender, path, interface, method, parameters, invocation):
    global count
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
    elif method == "Notify":
        app, _, icon, summary, body, actions, hints, timeout = parameters.unpack()
        count += 1
        with open(log_path, "a") as log:
            log.write(json.dumps({"id": count, "app": app, "icon": icon, "summary": summary,
                                  "body": body, "actions": actions,
                                  "urgency": hints.get("urgency"),
                                  "desktop-entry": hints.get("desktop-entry")}) + "\n")
        invocation.return_value(GLib.Variant("(u)", (count,)))
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("e2e", "Kestrova tests", "1", "1.2")))
    else:
        invocation.return_value(None)


def invoke():
    # "ID ACTION" in the file: the user chose that action on that notification.
    if os.path.exists(invoke_path):
        words = open(invoke_path).read().split()
        os.remove(invoke_path)
        if len(words) == 2:
            bus.emit_signal(None, "/org/freedesktop/Notifications",
                            "org.freedesktop.Notifications", "ActionInvoked",
                            GLib.Variant("(us)", (int(words[0]), words[1])))
    return True


def on_bus(connection, name):
    global bus
    bus = connection
    connection.register_object("/org/freedesktop/Notifications", node.interfaces[0],
                               on_call, None, None)
    GLib.timeout_add(50, invoke)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications",
                 Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda connection, name: open(ready, "w").close(),
                 lambda connection, name: sys.exit(3))
GLib.MainLoop().run()
PY
server_pid=$!
trap 'end_program; kill "$server_pid" 2>/dev/null' EXIT
poll "$E2E_DEADLINE" test -e "$E2E_ROOT/notify-ready" \
    || fail "the stand-in notification server did not start: $(cat "$E2E_OUT/$E2E_NAME-server.log")"

notification() {
    /usr/bin/python3 -c 'import json, sys
print(json.loads(open(sys.argv[1]).read().splitlines()[int(sys.argv[2]) - 1])[sys.argv[3]])' \
        "$NOTIFY_LOG" "$1" "$2"
}
has_notification() { [[ $(grep -c . "$NOTIFY_LOG") -ge 1 ]]; }
user_chooses() { echo "$1 $2" >"$INVOKE.tmp" && mv "$INVOKE.tmp" "$INVOKE"; }

# Started in the tray, so that only the notification can bring the window up.
write_store <<'STORE'
[Options]
Startup=1
[Timer_0]
TitlebarText=E2E actions window
DateThen=1/1/2001
AlarmText=Time is up
STORE
start_program --a11y
wait_tray_icon >/dev/null || fail "no tray icon"
poll "$E2E_DEADLINE" has_notification || fail "no notification for the past target"
[[ $(notification 1 urgency) == 2 ]] || fail "urgency '$(notification 1 urgency)', not critical"
[[ $(notification 1 desktop-entry) == org.kestrova.Kestrova ]] \
    || fail "desktop entry '$(notification 1 desktop-entry)'"
[[ $(notification 1 icon) == org.kestrova.Kestrova ]] || fail "icon '$(notification 1 icon)'"
[[ $(notification 1 actions) == "['default', 'Open', 'reset', 'Reset']" ]] \
    || fail "actions $(notification 1 actions)"
[[ -z $(windows_titled "E2E actions window") ]] || fail "the window showed before anything asked"

# Another program's notification: its actions are not ours.
user_chooses 99 default
sleep 0.5
[[ -z $(windows_titled "E2E actions window") ]] || fail "another notification's click brought the window up"

id=$(notification 1 id)
user_chooses "$id" default
win=$(wait_for_window "E2E actions window") || fail "a click on the notification did not bring the window up"
wait_centred "$win" || fail "the window is not centred"
# The window's activation raised the alarm again; Reset clears it.
wait_atspi --role "push button" --name Reset --window "E2E actions window" --showing >/dev/null \
    || fail "no alarm on the window"
# The tick a second after an activation raises a reached alarm once more, so a Reset within that
# second does not hold (the Reset button behaves the same); the user's Reset comes after it.
sleep 1.5
user_chooses "$id" reset
wait_atspi --role "push button" --name Configure --window "E2E actions window" --showing >/dev/null \
    || fail "Reset on the notification did not clear the alarm"
[[ -z $(windows_titled "Options") ]] || fail "Reset opened the options"
log "notification: $(cat "$NOTIFY_LOG")"
