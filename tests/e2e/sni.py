#!/usr/bin/python3
"""Reads a program's StatusNotifierItem on the session bus, as a tray host
(the XFCE or LXQt panel) sees it.

    sni.py item PID      "SERVICE PATH" of PID's item registered with the
                         StatusNotifierWatcher; status 1 when there is none
    sni.py tooltip PID   the title of the item's ToolTip property
    sni.py menu PID      the item's DBusMenu layout, one top-level entry a
                         line: "separator" or "item<TAB>label<TAB>enabled"
    sni.py click PID LABEL
                         chooses the menu item LABEL (access-key marks
                         left out) as a host does when the user clicks it:
                         DBusMenu's Event "clicked"; status 1 when there is
                         no such item
    sni.py call PID METHOD
                         calls METHOD (ContextMenu, Activate,
                         SecondaryActivate or Scroll) on the item as a host
                         does, then reads its ToolTip property; prints
                         "METHOD SECONDS READ-SECONDS", the time the call
                         took to be answered and the time of the read after
                         it; a call not answered within 3 s counts as 3 s

Use /usr/bin/python3 (GObject bindings).
"""
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"
TIMEOUT_MS = 3000


def bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def call(connection, service, path, iface, method, args=None, reply=None, timeout=TIMEOUT_MS):
    return connection.call_sync(service, path, iface, method, args,
                                GLib.VariantType(reply) if reply else None,
                                Gio.DBusCallFlags.NONE, timeout, None)


def get_property(connection, service, path, iface, name):
    value = call(connection, service, path, "org.freedesktop.DBus.Properties", "Get",
                 GLib.Variant("(ss)", (iface, name)), "(v)")
    return value.unpack()[0]


def pid_of(connection, service):
    return call(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                GLib.Variant("(s)", (service,)), "(u)").unpack()[0]


def find_item(connection, pid):
    """(service, path) of the item that process pid registered, or None."""
    items = get_property(connection, WATCHER, "/StatusNotifierWatcher", WATCHER,
                         "RegisteredStatusNotifierItems")
    for entry in items:
        # Entries are "service/path" (Qt: ":1.N/StatusNotifierItem") or a
        # bare service with the default path.
        slash = entry.find("/")
        service, path = (entry, "/StatusNotifierItem") if slash < 0 else (entry[:slash], entry[slash:])
        try:
            if pid_of(connection, service) == pid:
                return service, path
        except GLib.Error:
            continue
    return None


def menu_layout(connection, service, menu_path):
    """Top-level entries of the DBusMenu: ("separator",) or ("item", label, enabled)."""
    layout = call(connection, service, menu_path, MENU_IFACE, "GetLayout",
                  GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))").unpack()
    _revision, (_root_id, _root_props, children) = layout
    entries = []
    for child in children:
        ident, props, _grandchildren = child
        if not props.get("visible", True):
            continue
        if props.get("type") == "separator":
            entries.append(("separator", ident))
        else:
            entries.append(("item", ident, props.get("label", ""), props.get("enabled", True)))
    return entries


CALL_ARGS = {
    "ContextMenu": GLib.Variant("(ii)", (1200, 20)),
    "Activate": GLib.Variant("(ii)", (1200, 20)),
    "SecondaryActivate": GLib.Variant("(ii)", (1200, 20)),
    "Scroll": GLib.Variant("(is)", (1, "vertical")),
}


def timed(function):
    start = time.monotonic()
    try:
        function()
    except GLib.Error as error:
        print(f"  {error.message}", file=sys.stderr)
        return None
    return time.monotonic() - start


def plain_label(label):
    """A DBusMenu label without its access-key marks ("_" before a letter, "__" for "_")."""
    return label.replace("__", "\x01").replace("_", "").replace("\x01", "_")


def click_item(connection, service, path, label):
    menu_path = get_property(connection, service, path, ITEM_IFACE, "Menu")
    for entry in menu_layout(connection, service, menu_path):
        if entry[0] == "item" and plain_label(entry[2]) == label:
            call(connection, service, menu_path, MENU_IFACE, "Event",
                 GLib.Variant("(isvu)", (entry[1], "clicked", GLib.Variant("i", 0), 0)))
            return True
    return False


def main(argv):
    if len(argv) == 4 and argv[1] == "click":
        connection = bus()
        found = find_item(connection, int(argv[2]))
        if found is None:
            return 1
        return 0 if click_item(connection, found[0], found[1], argv[3]) else 1
    if len(argv) == 4 and argv[1] == "call" and argv[3] in CALL_ARGS:
        connection = bus()
        found = find_item(connection, int(argv[2]))
        if found is None:
            return 1
        service, path = found
        method = argv[3]
        took = timed(lambda: call(connection, service, path, ITEM_IFACE, method, CALL_ARGS[method]))
        read = timed(lambda: get_property(connection, service, path, ITEM_IFACE, "ToolTip"))
        print(method, f"{took if took is not None else TIMEOUT_MS / 1000:.3f}",
              f"{read if read is not None else TIMEOUT_MS / 1000:.3f}")
        return 0
    if len(argv) != 3 or argv[1] not in ("item", "tooltip", "menu"):
        print(__doc__, file=sys.stderr)
        return 2
    connection = bus()
    try:
        found = find_item(connection, int(argv[2]))
    except GLib.Error as error:
        print(f"no watcher: {error.message}", file=sys.stderr)
        return 1
    if found is None:
        return 1
    service, path = found
    if argv[1] == "item":
        print(service, path)
    elif argv[1] == "tooltip":
        _icon, _pixmaps, title, _text = get_property(connection, service, path, ITEM_IFACE, "ToolTip")
        print(title)
    else:
        menu_path = get_property(connection, service, path, ITEM_IFACE, "Menu")
        try:
            entries = menu_layout(connection, service, menu_path)
        except GLib.Error as error:
            print(f"the item's menu {menu_path}: {error.message}", file=sys.stderr)
            return 1
        for entry in entries:
            if entry[0] == "separator":
                print("separator")
            else:
                print(f"item\t{entry[2]}\t{str(entry[3]).lower()}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
