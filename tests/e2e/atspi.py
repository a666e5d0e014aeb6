#!/usr/bin/python3
"""Reads the widgets of a running program through AT-SPI, for what xdotool
and xclip cannot see (label texts, button captions, text box contents).

    atspi.py PID dump
        every accessible object of the program, one a line, indented
    atspi.py PID find [--role ROLE] [--name NAME] [--name-re REGEX] [--strip]
                      [--id OBJECTNAME] [--window TITLE] [--showing] [--extents]
        the first match as "role<TAB>name<TAB>text<TAB>states<TAB>id", or
        with --extents as "X Y WIDTH HEIGHT" on the screen; status 1 when
        none matches. --name matches the accessible name exactly (--strip:
        after removing blanks at both ends), --name-re as a whole by a
        regular expression, --id the Qt object name where Qt reports one,
        --window limits the search to one top-level window.
    atspi.py PID dump-extents --window TITLE
        the window's showing controls (its children), one a line, as
        "NAME X Y WIDTH HEIGHT" on the screen, blanks in the name as "_"
    atspi.py PID apps
        every accessible application of the process, one a line, as
        "NAME<TAB>WINDOWS" (how many children it has)
    atspi.py PID unnamed --window TITLE
        the window's showing objects a screen reader could not tell, one a
        line: a control without a name, or a nameless leaf whose role says
        nothing (a picture or a line without a name is decoration)
    atspi.py PID listen --seconds S EVENT...
        the program's AT-SPI events of the kinds named (as pyatspi names
        them: object:state-changed:showing) for S seconds, one a line, as
        "TYPE<TAB>DETAIL1<TAB>ROLE<TAB>NAME"; "listening" first, once the
        listener is registered

The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Use
/usr/bin/python3: another python3 on PATH may lack the GObject bindings.
"""
import argparse
import re
import sys

import pyatspi


# Roles that read as decoration without a name, and roles that need one.
DECORATION = {"image", "separator"}
NAMED_ROLES = {"push button", "check box", "radio button", "slider", "text", "label", "link",
               "combo box", "spin button", "dialog", "frame", "notification", "alert"}


def applications(pid):
    found = []
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                found.append(app)
        except Exception:
            continue
    return found


def application(pid):
    found = applications(pid)
    return found[0] if found else None


def listen_events(pid, seconds, events):
    from gi.repository import GLib

    def heard(event):
        try:
            source = event.source
            if source.get_process_id() != pid:
                return
            print(f"{event.type}\t{event.detail1}\t{source.getRoleName()}\t{source.name or ''}",
                  flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(heard, *events)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def walk(node, depth=0):
    yield node, depth
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child, depth + 1)


def object_id(node):
    try:
        ident = node.accessible_id
        if ident:
            return ident
    except Exception:
        pass
    try:
        attributes = node.getAttributes() or []
    except Exception:
        attributes = []
    for attribute in attributes:
        key, _, value = attribute.partition(":")
        if key in ("id", "objectName", "object-name"):
            return value
    return ""


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except Exception:
        return ""


def states_of(node):
    try:
        state_set = node.getState()
        return ",".join(sorted(pyatspi.stateToString(s) for s in state_set.getStates()))
    except Exception:
        return ""


def describe(node):
    return "\t".join([node.getRoleName(), node.name or "", text_of(node),
                      states_of(node), object_id(node)])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pid", type=int)
    sub = parser.add_subparsers(dest="command", required=True)
    sub.add_parser("dump")
    find = sub.add_parser("find")
    find.add_argument("--role")
    find.add_argument("--name")
    find.add_argument("--name-re")
    find.add_argument("--strip", action="store_true")
    find.add_argument("--extents", action="store_true")
    find.add_argument("--id")
    find.add_argument("--window")
    find.add_argument("--showing", action="store_true")
    find.add_argument("--focused", action="store_true")
    extents = sub.add_parser("dump-extents")
    extents.add_argument("--window", required=True)
    sub.add_parser("apps")
    unnamed = sub.add_parser("unnamed")
    unnamed.add_argument("--window", required=True)
    listen = sub.add_parser("listen")
    listen.add_argument("--seconds", type=float, required=True)
    listen.add_argument("events", nargs="+")
    args = parser.parse_args()

    if args.command == "apps":
        for app in applications(args.pid):
            print(f"{app.name or ''}\t{app.childCount}")
        return 0
    if args.command == "listen":
        return listen_events(args.pid, args.seconds, args.events)

    app = application(args.pid)
    if app is None:
        print(f"no accessible application with process id {args.pid}", file=sys.stderr)
        return 2

    if args.command == "dump":
        for node, depth in walk(app):
            print("  " * depth + describe(node))
        return 0

    if args.command == "unnamed":
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        windows = [w for w in windows if w is not None and w.name == args.window]
        if not windows:
            print(f"no window '{args.window}'", file=sys.stderr)
            return 1
        for node, _ in walk(windows[0]):
            if node is windows[0] or "showing" not in states_of(node).split(","):
                continue
            role = node.getRoleName()
            name = (node.name or "").strip()
            if name or role in DECORATION:
                continue
            if role in NAMED_ROLES or node.childCount == 0:
                print(f"{role}\t{object_id(node)}")
        return 0

    if args.command == "dump-extents":
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        windows = [w for w in windows if w is not None and w.name == args.window]
        if not windows:
            return 1
        for i in range(windows[0].childCount):
            node = windows[0].getChildAtIndex(i)
            if node is None or "showing" not in states_of(node).split(","):
                continue
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            name = (node.name or node.getRoleName()).replace(" ", "_") or "unnamed"
            print(name, box.x, box.y, box.width, box.height)
        return 0

    roots = [app]
    if args.window is not None:
        roots = [app.getChildAtIndex(i) for i in range(app.childCount)]
        roots = [w for w in roots if w is not None and w.name == args.window]
    for root in roots:
        for node, _ in walk(root):
            if args.role and node.getRoleName() != args.role:
                continue
            name = node.name or ""
            if args.strip:
                name = name.strip(" ")
            if args.name is not None and name != args.name:
                continue
            if args.name_re is not None and not re.fullmatch(args.name_re, name):
                continue
            if args.id is not None and object_id(node) != args.id:
                continue
            if args.showing and "showing" not in states_of(node).split(","):
                continue
            if args.focused and "focused" not in states_of(node).split(","):
                continue
            if args.extents:
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print(box.x, box.y, box.width, box.height)
            else:
                print(describe(node))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
