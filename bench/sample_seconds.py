#!/usr/bin/python3
"""Samples the total-seconds label of a running Kestrova through AT-SPI and
counts the seconds it skipped or showed twice.

    sample_seconds.py PID SECONDS [INTERVAL]

Reads the label whose text is "N seconds!" (the fourth timer label) every
INTERVAL seconds (0.1 by default) for SECONDS seconds. A count that falls by
more than one between two readings skipped seconds; a count that stays on screen
for more than 1.5 s was shown by two ticks (a repeat). Prints
"samples=.. changes=.. skipped=.. repeated=.." and, for each fault, a line.
The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; use /usr/bin/python3.
"""
import re
import sys
import time

import pyatspi

SECONDS_TEXT = re.compile(r"^(\d+) seconds?!$")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def find_label(node):
    try:
        if node.getRoleName() == "label" and SECONDS_TEXT.match(node.name or ""):
            return node
        for i in range(node.childCount):
            found = find_label(node.getChildAtIndex(i))
            if found is not None:
                return found
    except Exception:
        pass
    return None


def main():
    pid, duration = int(sys.argv[1]), float(sys.argv[2])
    interval = float(sys.argv[3]) if len(sys.argv) > 3 else 0.1
    label = None
    deadline = time.monotonic() + 10
    while label is None and time.monotonic() < deadline:
        app = application(pid)
        label = find_label(app) if app is not None else None
        if label is None:
            time.sleep(0.2)
    if label is None:
        print("no seconds label found", file=sys.stderr)
        return 2

    samples = changes = skipped = repeated = 0
    last = None
    since = None
    end = time.monotonic() + duration
    while time.monotonic() < end:
        match = SECONDS_TEXT.match(label.name or "")
        now = time.monotonic()
        samples += 1
        if match:
            value = int(match.group(1))
            if last is None:
                last, since = value, None  # the first value may have been up a while
            elif value != last:
                changes += 1
                if last - value > 1:
                    skipped += last - value - 1
                    print(f"skip: {last} -> {value}")
                elif value > last:
                    print(f"went back: {last} -> {value}")
                    repeated += 1
                if since is not None and now - since > 1.5:
                    repeated += 1
                    print(f"repeat: {last} shown {now - since:.2f} s")
                last, since = value, now
        time.sleep(max(0.0, interval - (time.monotonic() - now)))
    print(f"samples={samples} changes={changes} skipped={skipped} repeated={repeated}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
