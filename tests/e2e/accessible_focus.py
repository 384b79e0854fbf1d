#!/usr/bin/python3
"""Starts the program with the toolkit's accessibility on, on the session bus this runs
under, and prints what a screen reader hears of the focus: once the main window shows it
prints "READY", then for SECONDS a line "FOCUS role name" for every object that takes
the focus, as a screen reader follows it.

    accessible_focus.py PROGRAM SECONDS

Ends the program before it exits; exits 1, saying why, if the main window never shows."""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_program import application
from gi.repository import GLib


def shown(app):
    for i in range(app.childCount):
        try:
            top = app.getChildAtIndex(i)
            box = top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if top.getState().contains(pyatspi.STATE_SHOWING) and box.width >= 640:
                return True
        except Exception:
            continue
    return False


def main():
    program, seconds = sys.argv[1], float(sys.argv[2])
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while True:
            if time.monotonic() > deadline:
                print("the main window never showed on the accessibility bus", file=sys.stderr)
                return 1
            if proc.poll() is not None:
                print("the program ended with status %d" % proc.returncode, file=sys.stderr)
                return 1
            app = application(proc.pid)
            if app is not None and shown(app):
                break
            time.sleep(0.5)

        def focused(event):
            if event.detail1 != 1:
                return
            try:
                print("FOCUS %s %s" % (event.source.getRoleName(), event.source.name), flush=True)
            except Exception:
                pass

        pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
        GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
        GLib.timeout_add(300, lambda: print("READY", flush=True) and False)
        pyatspi.Registry.start()
        return 0
    finally:
        proc.kill()
        proc.wait()


if __name__ == "__main__":
    sys.exit(main())
