#!/usr/bin/env python3
"""Medians of a quelb_bench JSON result, the whole frame against its memcpy floor, and the
targets; or, with --callgrind, the instructions per worst-case frame from a callgrind profile."""
import json
import re
import statistics
import subprocess
import sys

# name, unit scale to microseconds, target in microseconds (None: no target of its own)
ROWS = [
    ("BM_WholeFrame", "whole worst-case frame", 250.0),
    ("BM_WholeFrameColdCaches", "the same, caches cold", None),
    ("BM_GameWorkOnly", "game's own work in it", 100.0),
    ("BM_MemcpyFloor", "memcpy floor of a frame", None),
    ("BM_LayerDraws", "six layer draws", None),
    ("BM_LayerMemcpy", "memcpy of the layers' bytes", None),
    ("BM_LayerDrawsWithDrawSprite", "six layers by draw_sprite", None),
    ("BM_PauseResumeOnly", "pause around the restore", None),
    ("BM_StartUpWork", "start-up work", 50000.0),
]
# name, its floor, label, target ratio (None: no target of its own)
RATIOS = [
    ("BM_WholeFrame", "BM_MemcpyFloor", "whole frame / memcpy floor", None),
    ("BM_WholeFrameColdCaches", "BM_WholeFrame", "frame with caches cold / warm", None),
    ("BM_LayerDraws", "BM_LayerMemcpy", "six layer draws / memcpy of their bytes", 1.5),
    ("BM_LayerDrawsWithDrawSprite", "BM_LayerMemcpy", "draw_sprite's six / memcpy", None),
]
TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def main(path):
    with open(path) as f:
        result = json.load(f)
    runs = [b for b in result["benchmarks"] if b.get("run_type") == "iteration"]
    context = result["context"]
    load = " ".join(f"{x:.2f}" for x in context.get("load_avg", []))
    print(f"{context['num_cpus']} CPUs at {context['mhz_per_cpu']} MHz, load average {load}: "
          "other work inflates wall time, so CPU time is the figure")
    cpu = {}
    real = {}
    for b in runs:
        scale = TO_US[b["time_unit"]]
        name = b["run_name"].split("/")[0]  # without a fixed "/iterations:N"
        cpu.setdefault(name, []).append(b["cpu_time"] * scale)
        real.setdefault(name, []).append(b["real_time"] * scale)
    print(f"{'':28}{'CPU median':>14}{'wall median':>14}{'target':>12}  runs")
    failed = False
    for name, label, target in ROWS:
        if name not in cpu:
            continue
        c = statistics.median(cpu[name])
        w = statistics.median(real[name])
        verdict = ""
        if target is not None:
            verdict = f"{target:9.0f} us {'met' if c <= target else 'MISSED'}"
            failed |= c > target
        print(f"{label:28}{c:11.1f} us{w:11.1f} us {verdict:>14}  {len(cpu[name])}")
    for name, floor, label, target in RATIOS:
        if name not in cpu or floor not in cpu:
            continue
        ratio = statistics.median(f / m for f, m in zip(cpu[name], cpu[floor]))
        verdict = ""
        if target is not None:
            verdict = f", target {target:.1f} {'met' if ratio <= target else 'MISSED'}"
            failed |= ratio > target
        print(f"{label}: {ratio:.2f} (median of the ratios of {len(cpu[name])} repetitions, "
              f"CPU time{verdict})")
    return 1 if failed else 0


# The benchmark's own set-up and restore, and the timer's bookkeeping, are not the frame.
NOT_THE_FRAME = ("set_up_worst_case", "restore_snapshot", "report_worst_case", "Timing()",
                 "_dl_", "dl-trampoline")


def callgrind(path):
    """Children of BM_WholeFrame (and of its inlined Allegro calls), per frame."""
    tree = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=calling", path],
                          capture_output=True, text=True, check=True).stdout
    child = re.compile(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+>\s+(\S+) \(([\d,]+)x\)")
    parts = {}
    inside = False
    for line in tree.splitlines():
        if "*" in line[:30]:
            inside = "BM_WholeFrame(benchmark::State&)" in line
            continue
        m = child.match(line) if inside else None
        if not m or any(skip in m.group(2) for skip in NOT_THE_FRAME):
            continue
        name = m.group(2).split(":")[-1]
        count, calls = (int(g.replace(",", "")) for g in (m.group(1), m.group(3)))
        total, most = parts.get(name, (0, 0))
        parts[name] = (total + count, max(most, calls))
    frames = parts.get("draw_field()", (0, 0))[1]
    if not frames:
        print("no frames of BM_WholeFrame in the profile", file=sys.stderr)
        return 1
    whole = sum(total for total, _ in parts.values()) / frames
    print(f"instructions per worst-case frame ({frames} frames): {whole / 1e6:.2f} M")
    for name, (total, _) in sorted(parts.items(), key=lambda p: -p[1][0]):
        per = total / frames
        print(f"  {name:34}{per / 1e6:8.3f} M {100 * per / whole:6.1f} %")
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--callgrind":
        sys.exit(callgrind(sys.argv[2]))
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/results.json"))
