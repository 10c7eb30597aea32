#!/usr/bin/env python3
"""Writes the list of code sections that the demonstration runs from exec until it has shown its
window, for its link to pack together (see cmake/startup_order.cmake).

    scripts/startup_order.py [BUILD_DIR] [OUT]      (defaults: build, demo/startup.order)

Runs BUILD_DIR/demo/zelmor_demo under callgrind on an Xvfb of its own, waits for its window and
a few seconds more, takes the profile, and maps every function of the program that ran to the
input section that holds it, through the link map that the build writes beside the program
(zelmor_demo.map). Needs valgrind, Xvfb and xdotool. The build must not be the sanitizers' one.
"""
import bisect
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SETTLE_S = 5          # after the window is shown (callgrind runs some 50 times slower)
WINDOW_TIMEOUT_S = 180
MIN_SECTIONS = 100
HEADER = """\
# The code sections that the demonstration runs from exec until its window is
# shown, packed together at its link (cmake/startup_order.cmake). Written by
# scripts/startup_order.py (make startup-order); names it no longer finds are
# ignored.
"""

# Names that many objects share: naming one would pull every such section along.
GENERIC = {".text", ".text.startup", ".text.hot", ".text.unlikely", ".text.exit"}


def fail(message):
    sys.exit(f"startup_order: {message}")


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-br",
         "-nolisten", "tcp"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        xvfb.kill()
        fail("Xvfb did not start")
    return xvfb, ":" + display


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return int(fields[11]) + int(fields[12])  # user and system time


def wait_until_idle(pid):
    """Waits until the program has used under a tenth of a processor for a second (a busy
    machine makes the start-up under callgrind slower)."""
    ticks_per_s = os.sysconf("SC_CLK_TCK")
    for _ in range(WINDOW_TIMEOUT_S):
        before = cpu_ticks(pid)
        time.sleep(1)
        if cpu_ticks(pid) - before < ticks_per_s / 10:
            return


def profile(program, workdir):
    """Runs the program under callgrind until its window has been shown for a while; returns
    the path of the profile dumped then."""
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    # Named by process: a child forked before it runs another program writes its own.
    out = os.path.join(workdir, "callgrind.out.%p")
    run = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={out}",
         program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = out.replace("%p", str(run.pid))
    try:
        try:
            shown = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(run.pid)],
                env=env, stdout=subprocess.DEVNULL, timeout=WINDOW_TIMEOUT_S).returncode == 0
        except subprocess.TimeoutExpired:
            shown = False
        if not shown or run.poll() is not None:
            fail("the demonstration showed no window")
        time.sleep(SETTLE_S)
        wait_until_idle(run.pid)
        subprocess.run(["callgrind_control", "--dump", str(run.pid)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        dump = out + ".1"
        for _ in range(300):
            if complete(dump):
                return dump
            time.sleep(0.1)
        fail("callgrind wrote no profile")
    finally:
        run.send_signal(signal.SIGKILL)
        run.wait()
        xvfb.terminate()
        xvfb.wait()


def complete(dump):
    """Whether callgrind has finished writing the profile: it ends with the totals."""
    try:
        with open(dump, "rb") as data:
            data.seek(max(0, os.path.getsize(dump) - 4096))
            return re.search(rb"^totals: ", data.read(), re.M) is not None
    except OSError:
        return False


def functions_run(dump, program_name):
    """Names of the functions of the program (not of its libraries) that the profile saw.
    Valgrind knows a program's object by its .text section alone: code in the packed section
    that an earlier order made is put down to an object it names "???"."""
    objects, functions = {}, {}
    current_object = None
    names = set()

    def named(table, text):
        match = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not match:
            return text
        if match.group(2) is not None:
            table[match.group(1)] = match.group(2)
        return table.get(match.group(1))

    with open(dump) as lines:
        for line in lines:
            key, _, value = line.rstrip("\n").partition("=")
            if key == "ob":
                current_object = named(objects, value)
            elif key == "cob":
                named(objects, value)
            elif key == "cfn":
                named(functions, value)
            elif key == "fn":
                name = named(functions, value)
                if current_object in ("???", program_name) or (
                        current_object and os.path.basename(current_object) == program_name):
                    names.add(re.sub(r"'\d+$", "", name))  # callgrind's recursion depth
    return names


def symbol_addresses(program):
    result = subprocess.run(["nm", "--defined-only", program], capture_output=True, text=True,
                            check=True)
    addresses = {}  # a local name may be in several objects
    for line in result.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "tTwWi":
            addresses.setdefault(parts[2], []).append(int(parts[0], 16))
    return addresses


def input_sections(map_path):
    """(start, end, name) of every code section placed in the program, from the link map."""
    sections = []
    pending = None
    placed = False
    with open(map_path) as lines:
        for line in lines:
            if not placed:
                placed = line.startswith("Linker script and memory map")
                continue
            if pending:
                match = re.match(r"\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s", line)
                if match:
                    sections.append((int(match.group(1), 16), int(match.group(2), 16), pending))
                pending = None
                continue
            match = re.match(r" (\.text\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s)?", line)
            if not match:
                continue
            if match.group(2) is None:
                pending = match.group(1)
            else:
                sections.append((int(match.group(2), 16), int(match.group(3), 16),
                                 match.group(1)))
    return sorted((start, start + size, name) for start, size, name in sections
                  if start and size)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    out = sys.argv[2] if len(sys.argv) > 2 else "demo/startup.order"
    program = os.path.join(build, "demo", "zelmor_demo")
    map_path = program + ".map"
    for tool in ("valgrind", "callgrind_control", "Xvfb", "xdotool", "nm"):
        if not shutil.which(tool):
            fail(f"{tool} is missing (apt-get install valgrind xvfb xdotool binutils)")
    if not os.path.exists(map_path):
        fail(f"{map_path} is missing: build the demonstration first (not the sanitizers' build)")

    with tempfile.TemporaryDirectory() as workdir:
        names = functions_run(profile(program, workdir), os.path.basename(program))
    addresses = symbol_addresses(program)
    sections = input_sections(map_path)
    starts = [start for start, _, _ in sections]
    names = [name for name in names if name in addresses]
    chosen, unplaced = set(), 0
    for address in (address for name in names for address in addresses[name]):
        index = bisect.bisect_right(starts, address) - 1
        if index < 0 or address >= sections[index][1]:
            unplaced += 1
        elif sections[index][2] not in GENERIC:
            chosen.add(sections[index][2])

    # The demonstration runs some 600 of its functions before its window shows: a much smaller
    # profile is a broken run, and writing it would unpack the start-up.
    if len(chosen) < MIN_SECTIONS:
        fail(f"only {len(chosen)} sections of {len(names)} functions that ran; {out} is left as "
             "it was")
    with open(out, "w") as order:
        order.write(HEADER)
        order.writelines(name + "\n" for name in sorted(chosen))
    print(f"startup_order: {len(chosen)} sections of {len(names)} functions that ran "
          f"({unplaced} outside any named section) -> {out}")


if __name__ == "__main__":
    main()
