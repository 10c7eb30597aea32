#!/usr/bin/python3
# What a screen reader finds in the running demonstration, through the session's AT-SPI
# registry: the dialog, its list of rows named by their labels with their values as text, OK
# and Cancel; focus events as the keyboard moves the focus; the first row's editor, typed into
# with the keyboard and read back; the colour and font dialogs' controls named by their labels;
# and Cancel pressed through its action. Prints one line per failure and "a11y: PASS" at the end.
# Usage: a11y_walk.py <program's process id>
import subprocess
import sys
import time

import pyatspi

from a11y_support import application, fail, failures, keys, pump

APP_TITLE = "Test app for CZelmorCtrl"


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=False)
    pump(0.5)


def find_all(node, predicate, depth=0, found=None):
    found = [] if found is None else found
    if depth > 12 or node is None:
        return found
    try:
        if predicate(node):
            found.append(node)
        for child in node:
            find_all(child, predicate, depth + 1, found)
    except Exception:  # an object that went away while walking
        pass
    return found


def find(node, role, name=None):
    hits = find_all(node, lambda n: n.getRole() == role and (name is None or n.name == name))
    return hits[0] if hits else None


def wait_for(what, probe, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        got = probe()
        if got:
            return got
        pump(0.2)
    fail(what)
    return None


def text(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        return None


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def press(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    fail("%s has no action %s" % (node.name, action_name))
    return False


def labelled_controls(dialog, roles):
    return [n for n in find_all(dialog, lambda n: n.getRole() in roles) if n.name]


def check_tree(app):
    dialog = wait_for("no dialog named %r" % APP_TITLE, lambda: find(app, pyatspi.ROLE_DIALOG, APP_TITLE))
    if not dialog:
        return None
    lists = find_all(dialog, lambda n: n.getRole() == pyatspi.ROLE_LIST)
    rows = [r for r in lists[0] if r.getRole() == pyatspi.ROLE_LIST_ITEM] if lists else []
    if len(rows) != 16:
        fail("the list has %d rows, not 16" % len(rows))
    expected = {0: ("Your First Name", "Your Name"), 1: ("Day of the Week", "Monday"), 2: ("Rating", "3"),
                13: ("An IP Address selector", "0.0.0.0")}
    for index, (name, value) in expected.items():
        if index < len(rows) and (rows[index].name, text(rows[index])) != (name, value):
            fail("row %d reads %r = %r, not %r = %r" % (index, rows[index].name, text(rows[index]), name, value))
    if any(not r.name for r in rows):
        fail("a row without a name")
    for button in ("OK", "Cancel"):
        if not find(dialog, pyatspi.ROLE_PUSH_BUTTON, button):
            fail("no %s button" % button)
    x, y, w, h = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        fail("the dialog has no extents")
    print("a11y: dialog with %d rows at %d,%d %dx%d" % (len(rows), x, y, w, h), flush=True)
    return dialog, lists[0] if lists else None, rows


def check_focus(app, dialog, rows):
    events = []

    def on_focus(event):
        if event.detail1 == 1:
            events.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(0.5)
    keys("Tab")
    keys("Tab")
    keys("Tab")
    pump(0.5)
    if not events:
        fail("Tab moved the focus without a focus event")
    print("a11y: focus events %s" % events, flush=True)
    # Into the list and onto its first row; Down moves to the second.
    the_list = rows[0].parent
    for _ in range(8):
        if focused(the_list) or any(focused(r) for r in rows):
            break
        keys("Tab")
    keys("Down")
    del events[:]
    keys("Down")
    now = [r for r in rows if focused(r)]
    if len(now) != 1 or ("list item", now[0].name) not in events:
        fail("Down gave no focus event for the row it focused: %s" % events)
    print("a11y: focus events in the list %s" % events, flush=True)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")


def check_editor(app, dialog, rows):
    keys("Up")
    keys("Right")
    entry = wait_for("the first row's editor never had the focus",
                     lambda: next(iter(find_all(dialog, lambda n: n.getRole() == pyatspi.ROLE_ENTRY and focused(n))),
                                  None))
    if not entry:
        return
    if entry.name != rows[0].name:
        fail("the editor is named %r, not %r" % (entry.name, rows[0].name))
    keys("ctrl+a")
    type_text("Grace")
    if text(entry) != "Grace":
        fail("the editor reads %r after typing" % text(entry))
    print("a11y: editor %r reads %r" % (entry.name, text(entry)), flush=True)
    keys("Tab")


def check_dialog(app, label, title, expect, by_keyboard):
    """Reaches a row with the keyboard or with its action, opens its dialog with the "..."
    button's action and checks the dialog's labelled controls."""
    row = find(app, pyatspi.ROLE_LIST_ITEM, label)
    if not row:
        return fail("no row %r" % label)
    if by_keyboard:
        for _ in range(16):
            if focused(row):
                break
            keys("Down")
    else:
        press(row, "activate")
    pump(0.5)
    button = wait_for("no ... button on %r" % row.name, lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "..."), 5)
    if not button:
        return
    press(button, "press")
    dialog = wait_for("no %s dialog" % title, lambda: find(app, pyatspi.ROLE_DIALOG, title))
    if not dialog:
        return print("a11y: windows %s" % [(w.getRoleName(), w.name) for w in app], flush=True)
    names = set(n.name for n in labelled_controls(dialog, {pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
                                                           pyatspi.ROLE_LIST, pyatspi.ROLE_CHECK_BOX,
                                                           pyatspi.ROLE_SPIN_BUTTON}))
    missing = [n for n in expect if n not in names]
    if missing:
        fail("the %s dialog lacks controls named %s (has %s)" % (title, missing, sorted(names)))
    print("a11y: %s dialog: %s" % (title, sorted(names)), flush=True)
    cancel = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel")
    if cancel:
        press(cancel, "press")
    wait_for("the %s dialog stayed open" % title, lambda: not find(app, pyatspi.ROLE_DIALOG, title))


def main():
    pid = int(sys.argv[1])
    app = wait_for("the program never showed on the accessibility bus", lambda: application(pid), 20)
    if not app:
        return 1
    found = check_tree(app)
    if found and len(found[2]) < 7:
        found = None
    if found:
        dialog, _, rows = found
        check_focus(app, dialog, rows)
        check_editor(app, dialog, rows)
        check_dialog(app, "A Color selector", "Color", ["Red:", "Green:", "Blue:"], True)
        check_dialog(app, "A Font selector", "Font", ["Font:", "Font style:", "Size:"], False)
        cancel = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel")
        if cancel:
            press(cancel, "press")
    print("a11y: %s" % ("PASS" if not failures else "%d failures" % len(failures)), flush=True)
    return 0 if not failures else 1


sys.exit(main())
