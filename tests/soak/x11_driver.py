#!/usr/bin/env python3
"""Seeded random input to the real demonstration program, on a display of its own.

    x11_driver.py DEMO PROBE [--wm openbox|none] [--seed N] [--runs N] [--steps N] [--extended]

Starts Xvfb (with -displayfd, so that parallel runs never collide) and, if asked, openbox; then
runs the program once a seed, seeds N, N+1, ..., and drives it with xdotool and xclip: clicks
anywhere on its windows (double and triple ones too), keys, typed and pasted text (control
characters, text beyond ASCII, thousands of characters), drags, resizing, minimising and
restoring, the wheel. Every step it checks that the program runs and its main window is on the
screen; every 25 steps that the screen can be read through PROBE. A run ends when the program
ends by itself (OK, Cancel, Escape) or after STEPS steps. It prints one line a run, and the
status is 1 when a run died by a signal, printed to stderr (the sanitizers' reports), or lost
its window while running. The steps of each run are in driver_SEED.log in the working folder.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

KEYS = ["Tab", "shift+Tab", "Up", "Down", "Left", "Right", "Prior", "Next", "Home", "End", "Delete",
        "BackSpace", "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+x", "ctrl+z", "ctrl+y", "F4", "alt+Down", "F2",
        "shift+End", "alt+i", "alt+n", "alt+t", "Return", "Escape", "space", "alt+F4", "alt+o", "alt+c"]
# Keys that end the dialog more often than not: mostly replaced, so that runs last.
ENDERS = {"Return", "Escape", "space", "alt+F4", "alt+o", "alt+c"}
PASTE_PIECES = ["\x01", "\x1b", "\t", "\r", "\x7f", "é", "日", "\u202e", "9", ".", "-", "x", "\U0001F389", " "]
TYPED = "abcXYZ0123456789.,-+éß日"  # no space: it would press the button that has the focus
TITLE = "Test app for CZelmorCtrl"


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=20).stdout


def start_display(folder, wm):
    fd_file = os.path.join(folder, "display")
    with open(fd_file, "w") as out:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[out.fileno()], stderr=subprocess.DEVNULL)
    for _ in range(300):
        number = open(fd_file).read().strip()
        if number.isdigit():
            break
        time.sleep(0.1)
    os.environ["DISPLAY"] = ":" + number
    processes = [xvfb]
    if wm == "openbox":
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        for _ in range(150):
            if subprocess.run(["xdotool", "get_desktop"], capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
    return processes


def viewable(window):
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    return "IsViewable" in info


def wait_for(condition, seconds):
    for _ in range(int(seconds * 10)):
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def window_size(window):
    shell = dict(line.split("=", 1) for line in xdo("getwindowgeometry", "--shell", window).split() if "=" in line)
    return max(1, int(shell.get("WIDTH", 400))), max(1, int(shell.get("HEIGHT", 300)))


def step(rnd, pid, main, log):
    windows = xdo("search", "--onlyvisible", "--pid", pid).split() or [main]
    target = rnd.choice(windows)
    w, h = window_size(target)
    a = rnd.random()
    if a < 0.35:
        x, y = rnd.randrange(w), rnd.randrange(h)
        if target == main and h > 64 and y > h - 32 and x > w - 190 and rnd.random() < 0.9:
            y = rnd.randrange(h - 32)  # mostly spare the OK and Cancel buttons
        clicks = rnd.choice([1, 1, 1, 2, 3])
        act = ("click", target, x, y, clicks)
        xdo("mousemove", "--window", target, x, y)
        xdo("click", "--repeat", clicks, "--delay", 40, 1)
    elif a < 0.72:
        key = rnd.choice(KEYS)
        if key in ENDERS and rnd.random() < 0.9:
            key = "Tab"
        act = ("key", key)
        xdo("key", "--clearmodifiers", key)
    elif a < 0.8:
        text = "".join(rnd.choice(PASTE_PIECES) for _ in range(rnd.choice([1, 10, 300, 5000])))
        act = ("paste", len(text))
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), stderr=subprocess.DEVNULL,
                       timeout=10)
        xdo("key", "--clearmodifiers", "ctrl+v")
    elif a < 0.87:
        text = "".join(rnd.choice(TYPED) for _ in range(rnd.randrange(1, 30)))
        act = ("type", text)
        xdo("type", "--delay", 5, text)
    elif a < 0.92:
        x, y = rnd.randrange(w), rnd.randrange(h)
        to_x, to_y = rnd.randrange(-50, w + 200), rnd.randrange(-50, h + 50)
        act = ("drag", target, x, y, to_x, to_y)
        xdo("mousemove", "--window", target, x, y)
        xdo("mousedown", 1)
        xdo("mousemove", "--window", target, to_x, to_y)
        xdo("mouseup", 1)
    elif a < 0.95:
        act = ("resize", target)
        xdo("windowsize", target, rnd.randrange(50, 1300), rnd.randrange(50, 1100))
    elif a < 0.97:
        act = ("minimise", target)
        xdo("windowminimize", target)
        # The window manager acts on the requests in its own time: the window is asked back
        # only once it has gone, and again until it is back.
        wait_for(lambda: not viewable(target), 2)
        for _ in range(3):
            xdo("windowactivate", target)
            if wait_for(lambda: viewable(target), 2):
                break
    else:
        act = ("wheel", target)
        xdo("mousemove", "--window", target, rnd.randrange(w), rnd.randrange(h))
        xdo("click", rnd.choice([4, 5]))
    print(act, file=log, flush=True)


def main_window(pid):
    for _ in range(12):  # a window the driver minimised may take a moment to come back
        found = xdo("search", "--onlyvisible", "--pid", pid, "--name", TITLE).split()
        if found:
            return found[0]
        time.sleep(0.5)
    return None


def run(args, seed):
    rnd = random.Random(seed)
    err = tempfile.TemporaryFile()
    demo = subprocess.Popen([args.demo] + (["--extended"] if args.extended else []), stdout=subprocess.DEVNULL,
                            stderr=err, env=dict(os.environ, LC_ALL="C.UTF-8"))
    problem = None
    i = 0
    with open(f"driver_{seed}.log", "w") as log:
        for i in range(args.steps):
            if demo.poll() is not None:
                break
            main = main_window(demo.pid)
            if demo.poll() is not None:
                break
            if not main:
                problem = f"the main window went away at step {i}"
                break
            step(rnd, demo.pid, main, log)
            time.sleep(0.03)
            # The screen, not the window: a window partly off the screen cannot be read alone.
            if i % 25 == 0 and subprocess.run([args.probe, "root", "--pixel", "1,1"], capture_output=True,
                                              timeout=20).returncode != 0 and demo.poll() is None:
                problem = f"no screenshot at step {i}"
                break
    if demo.poll() is None:
        demo.terminate()
    status = demo.wait()
    err.seek(0)
    report = err.read().decode(errors="replace")
    if status < 0 and status != -15:
        problem = problem or f"ended by signal {-status}"
    if "ERROR: " in report or "runtime error" in report:
        problem = problem or "a sanitizer report"
    print(f"seed {seed}: {problem or 'ok'} (status {status}, {i + 1} steps)", flush=True)
    if problem and report:
        print(report[-3000:])
    return problem is None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("demo")
    parser.add_argument("probe")
    parser.add_argument("--wm", default="none", choices=["openbox", "none"])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--steps", type=int, default=400)
    parser.add_argument("--extended", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        processes = start_display(folder, args.wm)
        try:
            good = all([run(args, args.seed + r) for r in range(args.runs)])
        finally:
            for p in reversed(processes):
                p.terminate()
                p.wait()
    sys.exit(0 if good else 1)


if __name__ == "__main__":
    main()
