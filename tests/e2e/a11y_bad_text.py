#!/usr/bin/python3
# A screen reader reads text that is not UTF-8: the user pastes bytes that are none into the
# first row's editor, commits it, and rests the pointer on the row's value until its cell tip
# shows the whole text. The program must answer every name and text over the bus, which takes
# only UTF-8, and go on running; Cancel's action then ends it.
# Usage: a11y_bad_text.py <program's process id>
import subprocess
import sys

import pyatspi

from a11y_support import application, fail, failures, keys, pump

PASTED = b"ab\xff\xfe\xc3(z" * 40  # far wider than the value column


def nodes(node, depth=0):
    """Every node below node, each asked for its name and text as a reader does."""
    if node is None or depth > 12:
        return []
    node.name
    try:
        node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    found = [node]
    for child in node:
        found += nodes(child, depth + 1)
    return found


def alive(pid):
    return subprocess.run(["kill", "-0", str(pid)], stderr=subprocess.DEVNULL).returncode == 0


def main():
    pid = int(sys.argv[1])
    app = None
    for _ in range(100):
        app = application(pid)
        if app:
            break
        pump(0.2)
    if not app:
        fail("the program never showed on the accessibility bus")
        return 1
    rows = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_LIST_ITEM]
    if len(rows) < 2:
        fail("the list has %d rows" % len(rows))
        return 1
    # The selection moves onto the first row, which opens its editor, and the focus goes into it.
    rows[1].queryComponent().grabFocus()
    pump(0.5)
    keys("Up", delay=80)
    keys("Right", delay=80)
    # xclip holds the clipboard in the foreground until it is ended.
    clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING", "-i"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    clipboard.stdin.write(PASTED)
    clipboard.stdin.close()
    pump(0.5)
    keys("ctrl+a", "ctrl+v", "Tab", delay=80)
    clipboard.terminate()
    clipboard.wait()
    extents = rows[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width * 3 // 4, extents.y + extents.height // 2
    for dx in (0, 2):
        subprocess.run(["xdotool", "mousemove", str(x + dx), str(y)], check=False)
        pump(0.3)
    pump(2)
    try:
        everything = nodes(app)
        tips = [n for n in everything if n.getRole() == pyatspi.ROLE_TOOL_TIP and n.name]
        if not tips:
            fail("no cell tip showed the pasted text")
        value = rows[0].queryText().getText(0, -1)
        if "\ufffd" not in value or not value.startswith("ab"):
            fail("the first row reads %r, not the pasted text with its bad bytes replaced" % value[:20])
    except Exception as error:
        fail("the tree could not be read: %s" % error)
    pump(0.5)
    if not alive(pid):
        fail("the program ended while its tree was read")
        return 1
    cancel = [n for n in nodes(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Cancel"]
    if cancel:
        cancel[0].queryAction().doAction(0)
    print("a11y bad text: %s" % ("PASS" if not failures else "%d failures" % len(failures)), flush=True)
    return 0 if not failures else 1


sys.exit(main())
