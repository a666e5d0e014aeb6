# The alarm reaches the desktop's notification service once per target: a
# stand-in server on the private session bus records every Notify call. A past
# target notifies at start-up, titled with the caption and carrying the alarm
# text (escaped, since this server reads the body as markup); closing the
# options dialog raises the same alarm again without a second notification; a
# new past target saved with OK notifies again.

NOTIFY_LOG=$E2E_ROOT/notify.jsonl
: >"$NOTIFY_LOG"
/usr/bin/python3 - "$NOTIFY_LOG" "body,body-markup" "$E2E_ROOT/notify-ready" <<'PY' \
    >"$E2E_OUT/$E2E_NAME-server.log" 2>&1 &
import json
import sys

from gi.repository import Gio, GLib

log_path, capabilities, ready = sys.argv[1], sys.argv[2].split(","), sys.argv[3]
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
 </interface>
</node>""")
count = 0


def on_call(connection, sender, path, interface, method, parameters, invocation):
    global count
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (capabilities,)))
    elif method == "Notify":
        app, _, icon, summary, body, actions, hints, timeout = parameters.unpack()
        count += 1
        with open(log_path, "a") as log:
            log.write(json.dumps({"app": app, "summary": summary, "body": body,
                                  "actions": actions, "timeout": timeout}) + "\n")
        invocation.return_value(GLib.Variant("(u)", (count,)))
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("e2e", "Kestrova tests", "1", "1.2")))
    else:
        invocation.return_value(None)


def on_bus(connection, name):
    connection.register_object("/org/freedesktop/Notifications", node.interfaces[0],
                               on_call, None, None)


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

notifications() { grep -c . "$NOTIFY_LOG"; }
has_notifications() { [[ $(notifications) -ge $1 ]]; }
# notification N FIELD: one field of the N-th Notify call.
notification() {
    /usr/bin/python3 -c 'import json, sys
print(json.loads(open(sys.argv[1]).read().splitlines()[int(sys.argv[2]) - 1])[sys.argv[3]])' \
        "$NOTIFY_LOG" "$1" "$2"
}

write_store <<'STORE'
[Timer_0]
TitlebarText=E2E notify window
DateThen=1/1/2001
AlarmText="Up & away <now>"
STORE
start_program --a11y
win=$(wait_for_window "E2E notify window") || fail "no main window"
wait_tray_icon >/dev/null || fail "no tray icon"
poll "$E2E_DEADLINE" has_notifications 1 || fail "no notification for the past target"
[[ $(notification 1 app) == Kestrova ]] || fail "notification from '$(notification 1 app)'"
[[ $(notification 1 summary) == "E2E notify window" ]] \
    || fail "notification titled '$(notification 1 summary)'"
[[ $(notification 1 body) == "Up &amp; away &lt;now&gt;" ]] \
    || fail "notification text '$(notification 1 body)'"
wait_atspi --role "push button" --name Reset --window "E2E notify window" --showing >/dev/null \
    || fail "no alarm display besides the notification"

# Cancel hands the activation back: the alarm is raised again, silently.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "no Options window"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null \
    || { atspi dump >&2; fail "no 'Custom Date:' box"; }
keys_to "$opt" alt+c
wait_gone "Options" || fail "Cancel did not close the dialog"
wait_atspi --role "push button" --name Reset --window "E2E notify window" --showing >/dev/null \
    || fail "the alarm was not raised again after the dialog closed"

# A new target, also past: the activation after OK notifies again. Notify calls
# of one connection arrive in order, so a repeat of the first alarm would come
# before this one.
open_tray_menu || fail "no tray menu"
menu_choose "$MENU_CONFIGURE" || fail "could not choose Configure..."
opt=$(wait_for_window "Options") || fail "no Options window the second time"
wait_atspi --role text --name "Custom Date:" --window Options >/dev/null || fail "no 'Custom Date:' box"
set_text_box "Custom Date:" Options "1/1/2002" || fail "could not type the date"
set_text_box "Alarm Message:" Options "Second alarm" || fail "could not type the alarm text"
keys_to "$opt" alt+o
wait_gone "Options" || fail "OK did not close the dialog"
poll "$E2E_DEADLINE" has_notifications 2 || fail "no notification for the new target"
[[ $(notifications) -eq 2 ]] || fail "$(notifications) notifications: $(cat "$NOTIFY_LOG")"
[[ $(notification 2 summary) == "E2E notify window" && $(notification 2 body) == "Second alarm" ]] \
    || fail "second notification: $(sed -n 2p "$NOTIFY_LOG")"
log "notifications: $(cat "$NOTIFY_LOG")"
