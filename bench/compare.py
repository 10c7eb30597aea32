#!/usr/bin/env python3
"""Tables (and a chart) of compare.sh's results: medians over the rounds, and our ratios.

    python3 bench/compare.py OUT_DIR [N]
Writes OUT_DIR/table.md, OUT_DIR/growth.md and, with matplotlib, OUT_DIR/growth.png.
"""
import json
import os
import statistics
import sys

OUT = sys.argv[1]
N = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
rows = [json.loads(line) for line in open(os.path.join(OUT, "results.jsonl")) if line.strip()]
runs = [r for r in rows if r.get("mode") != "machine"]
machine = {k: v for r in rows if r.get("mode") == "machine" for k, v in r.items()}
WHO = [w for w in ("ours", "before", "wx", "imgui") if any(r.get("who") == w for r in runs)]
NAMES = {"ours": "ours", "before": "ours before", "wx": "wxPropertyGrid", "imgui": "Dear ImGui"}
PEERS = [w for w in WHO if w in ("wx", "imgui")]
OWN = [w for w in WHO if w in ("ours", "before")]
RATIOS = [(a, b) for a in OWN for b in PEERS]

# figure, mode, key for each (a dict: "*" for everyone else), scale, decimals
FIGURES = [
    ("populate until painted (ms)", "populate",
     {"imgui": "populate_to_final_s", "*": "populate_to_painted_s"}, 1e3, 1),
    ("bytes per row", "populate", {"*": "bytes_per_row"}, 1, 0),
    ("repaint, top (ms)", "populate", {"*": "repaint_top_median_s"}, 1e3, 2),
    ("repaint, bottom (ms)", "populate", {"*": "repaint_bottom_median_s"}, 1e3, 2),
    ("click: commit a row, open the next (ms)", "click",
     {"imgui": "click_end_xtest_shown_median_s", "*": "click_end_xtest_median_s"}, 1e3, 2),
    ("Down/Up at the end (ms)", "keys",
     {"wx": "key_end_grid_xtest_median_s", "imgui": "key_end_xtest_shown_median_s", "*": "key_end_xtest_median_s"}, 1e3, 2),
    ("clear until painted (ms)", "populate", {"*": "clear_to_painted_s"}, 1e3, 1),
    ("start-up: exec to first painted frame (ms)", "startup", {"*": "first_frame_s"}, 1e3, 0),
    ("start-up: resident memory (MB)", "startup", {"*": "rss_kb"}, 1e-3, 1),
]


def key_for(keys, who):
    return keys.get(who, keys.get("*"))


def values(mode, keys, who, n=None):
    out = []
    for r in runs:
        if r.get("mode") != mode or r.get("who") != who or not r.get("ok"):
            continue
        if n is not None and mode != "startup" and int(r.get("n", 0)) != n:
            continue
        v = r.get(key_for(keys, who))
        if isinstance(v, (int, float)):
            out.append(float(v))
    return out


def med(vs):
    return statistics.median(vs) if vs else None


def fmt(v, scale, d):
    return "–" if v is None else f"{v * scale:,.{d}f}"


def table(n):
    lines = [f"{n:,} rows, medians of interleaved rounds.", ""]
    head = "| figure | " + " | ".join(NAMES[w] for w in WHO) + " | " + " | ".join(
        f"{NAMES[a]} / {NAMES[b]}" for a, b in RATIOS) + " |"
    lines += [head, "|---" * (1 + len(WHO) + len(RATIOS)) + "|"]
    for label, mode, keys, scale, d in FIGURES:
        # The start-up runs are rounds of their own, without a row count.
        per = {w: med(values(mode, keys, w, None if mode == "startup" else n)) for w in WHO}
        ratios = []
        for own, peer in RATIOS:
            a, b = per.get(own), per.get(peer)
            ratios.append("–" if a is None or not b else f"{a / b:.2f}")
        lines.append(f"| {label} | " + " | ".join(fmt(per[w], scale, d) for w in WHO) + " | " + " | ".join(ratios) + " |")
    lines += ["", f"load average before: {machine.get('loadavg_before', '?')}, after: {machine.get('loadavg_after', '?')}"
              f" ({machine.get('nproc', '?')} cores)"]
    return "\n".join(lines)


GROWTH = [f for f in FIGURES if f[0].split(" (")[0] in
          ("populate until painted", "repaint, bottom", "click: commit a row, open the next", "Down/Up at the end")]


def growth_ns():
    return sorted({int(r["n"]) for r in runs if r.get("mode") == "populate" and r.get("n")})


def growth():
    ns = growth_ns()
    lines = ["| figure | who | " + " | ".join(f"{n:,}" for n in ns) + " |", "|---|---|" + "---|" * len(ns)]
    for label, mode, keys, scale, d in GROWTH:
        for w in WHO:
            cells = [fmt(med(values(mode, keys, w, n)), scale, d) for n in ns]
            lines.append(f"| {label} | {NAMES[w]} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def chart(path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("no chart: python3-matplotlib is not installed", file=sys.stderr)
        return
    ns = growth_ns()
    fig, axes = plt.subplots(1, len(GROWTH), figsize=(4 * len(GROWTH), 3.6))
    styles = {"ours": ("tab:blue", "o"), "before": ("tab:gray", "x"), "wx": ("tab:orange", "s"), "imgui": ("tab:green", "^")}
    for ax, (label, mode, keys, scale, d) in zip(axes, GROWTH):
        for w in WHO:
            pts = [(n, med(values(mode, keys, w, n))) for n in ns]
            pts = [(n, v * scale) for n, v in pts if v]
            if pts:
                colour, marker = styles[w]
                ax.plot([p[0] for p in pts], [p[1] for p in pts], marker=marker, color=colour, label=NAMES[w])
        ax.set_xscale("log")
        ax.set_yscale("log")
        ax.set_title(label, fontsize=9)
        ax.set_xlabel("rows")
        ax.grid(True, which="both", alpha=0.3)
    axes[0].legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    print(f"chart: {path}")


main_table = table(N)
growth_table = growth()
open(os.path.join(OUT, "table.md"), "w").write(main_table + "\n")
open(os.path.join(OUT, "growth.md"), "w").write(growth_table + "\n")
print(main_table)
print()
print(growth_table)
chart(os.path.join(OUT, "growth.png"))
