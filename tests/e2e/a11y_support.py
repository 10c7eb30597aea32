# What the screen-reader scripts share: failures kept and printed, the main loop run for a
# while so that events arrive, keys pressed through xdotool, and the program's application
# object on the session's AT-SPI registry.
import subprocess
import time

import pyatspi
from gi.repository import GLib

failures = []


def fail(what):
    print("FAIL:", what, flush=True)
    failures.append(what)


def pump(seconds):
    """Runs the main loop for a while so that events arrive."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def keys(*names, delay=60):
    subprocess.run(["xdotool", "key", "--delay", str(delay), *names], check=False)
    pump(0.5)


def application(pid):
    """The program's application object, or None while it has not shown on the bus."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None
