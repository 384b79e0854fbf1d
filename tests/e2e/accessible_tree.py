#!/usr/bin/python3
"""Starts the program with the toolkit's accessibility on, on the session bus this runs
under, and prints what a screen reader meets once the main window shows, as a line "TREE "
and JSON:

  {"windows": [{"role", "name", "showing", "width", "height"}, ...],   # the program's top level
   "buttons": [{"name", "showing"}, ...],                              # every push button inside them
   "pages": [name, ...]}                                               # the web documents inside them

    accessible_tree.py PROGRAM [SECONDS]

Ends the program before it exits; exits 1, saying why, if the program never shows its
main window on the accessibility bus."""
import json
import os
import signal
import subprocess
import sys
import time

import pyatspi

from atspi_program import application


def states(acc):
    return acc.getState()


def extents(acc):
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.width, box.height
    except Exception:
        return 0, 0


def windows(app):
    found = []
    for i in range(app.childCount):
        try:
            top = app.getChildAtIndex(i)
            if top is None:
                continue
            width, height = extents(top)
            found.append({"role": top.getRoleName(), "name": top.name,
                          "showing": states(top).contains(pyatspi.STATE_SHOWING),
                          "width": width, "height": height, "node": top})
        except Exception:  # a window going away as it is asked (the splash)
            continue
    return found


def walk(acc, out, pages, depth=0):
    if depth > 40:
        return
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
            if child is None:
                continue
            role = child.getRole()
            if role == pyatspi.ROLE_PUSH_BUTTON:
                out.append({"name": child.name, "showing": states(child).contains(pyatspi.STATE_SHOWING)})
            # A page's own content is the engine's, not the program's.
            if role in (pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_DOCUMENT_FRAME):
                pages.append(child.name)
                continue
        except Exception:  # gone as it is asked
            continue
        walk(child, out, pages, depth + 1)


def main():
    program = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)
    # Ended from outside, the program goes with this script.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            time.sleep(0.5)
            if proc.poll() is not None:
                print("the program ended with status %d" % proc.returncode, file=sys.stderr)
                return 1
            app = application(proc.pid)
            if app is None:
                continue
            tops = windows(app)
            if any(t["showing"] and t["width"] >= 640 for t in tops):
                time.sleep(1)  # the page settles
                tops = windows(app)
                found, pages = [], []
                for t in tops:
                    walk(t.pop("node"), found, pages)
                print("TREE " + json.dumps({"windows": tops, "buttons": found, "pages": pages}))
                return 0
        print("the main window never showed on the accessibility bus", file=sys.stderr)
        return 1
    finally:
        proc.kill()
        proc.wait()


if __name__ == "__main__":
    sys.exit(main())
