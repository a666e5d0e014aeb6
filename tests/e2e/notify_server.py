"""A stand-in desktop notification server on the private session bus.

    notify_server.py LOG CAPABILITIES READY [INVOKE]

Answers GetCapabilities with the comma-separated CAPABILITIES, appends each Notify call to LOG
as one JSON object a line, and touches READY once it owns the name. With INVOKE, a file holding
"ID ACTION" makes it emit ActionInvoked for that notification, as a user choosing the action
would; the file is removed when read.

As a real server does, a Notify whose replaces_id names a notification still open replaces it and
keeps its id, and CloseNotification takes one away and emits NotificationClosed (reason 3). Each
CloseNotification is appended to LOG.closed as {"id": ID, "open": [...]}, LOG.open holds the ids
open now, and every Notify record carries "replaces", "timeout", the "image-data" hint as
"image" ("WxH" when its fields agree with its pixels, "bad" when not, null when absent) and
"open", the ids open after it.
"""
import json
import os
import sys

from gi.repository import Gio, GLib

log_path, capabilities, ready = sys.argv[1], sys.argv[2].split(","), sys.argv[3]
invoke_path = sys.argv[4] if len(sys.argv) > 4 else None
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
shown = []


def write_open():
    with open(log_path + ".open.tmp", "w") as state:
        state.write(json.dumps(shown) + "\n")
    os.replace(log_path + ".open.tmp", log_path + ".open")


def image_text(image):
    if image is None:
        return None
    width, height, stride, alpha, bits, channels, data = image
    row = width * channels
    fits = len(data) in (stride * height, stride * (height - 1) + row)
    ok = width > 0 and height > 0 and bits == 8 and channels == (4 if alpha else 3) \
        and stride >= row and fits
    return f"{width}x{height}" if ok else "bad"


def on_call(connection, sender, path, interface, method, parameters, invocation):
    global count
    if method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (capabilities,)))
    elif method == "Notify":
        app, replaces, icon, summary, body, actions, hints, timeout = parameters.unpack()
        if replaces in shown:
            id = replaces
        else:
            count += 1
            id = count
            shown.append(id)
        with open(log_path, "a") as log:
            log.write(json.dumps({"id": id, "app": app, "icon": icon, "summary": summary,
                                  "body": body, "actions": actions, "timeout": timeout,
                                  "replaces": replaces,
                                  "urgency": hints.get("urgency"),
                                  "desktop-entry": hints.get("desktop-entry"),
                                  "image": image_text(hints.get("image-data")),
                                  "open": shown}) + "\n")
        write_open()
        invocation.return_value(GLib.Variant("(u)", (id,)))
    elif method == "CloseNotification":
        (id,) = parameters.unpack()
        if id in shown:
            shown.remove(id)
            connection.emit_signal(None, "/org/freedesktop/Notifications",
                                   "org.freedesktop.Notifications", "NotificationClosed",
                                   GLib.Variant("(uu)", (id, 3)))
        write_open()
        with open(log_path + ".closed", "a") as log:
            log.write(json.dumps({"id": id, "open": shown}) + "\n")
        invocation.return_value(None)
    elif method == "GetServerInformation":
        invocation.return_value(GLib.Variant("(ssss)", ("e2e", "Kestrova tests", "1", "1.2")))
    else:
        invocation.return_value(None)


def invoke():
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
    if invoke_path:
        GLib.timeout_add(50, invoke)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications",
                 Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda connection, name: open(ready, "w").close(),
                 lambda connection, name: sys.exit(3))
GLib.MainLoop().run()
