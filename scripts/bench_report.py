#!/usr/bin/env python3
"""Medians of a quelb_bench JSON result, the whole frame against its memcpy floor, and the targets."""
import json
import statistics
import sys

# name, unit scale to microseconds, target in microseconds (None: no target of its own)
ROWS = [
    ("BM_WholeFrame", "whole worst-case frame", 750.0),
    ("BM_GameWorkOnly", "game's own work in it", 100.0),
    ("BM_MemcpyFloor", "memcpy floor of a frame", None),
    ("BM_PauseResumeOnly", "pause around the restore", None),
    ("BM_StartUpWork", "start-up work", 50000.0),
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
        cpu.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
        real.setdefault(b["run_name"], []).append(b["real_time"] * scale)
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
    if "BM_WholeFrame" in cpu and "BM_MemcpyFloor" in cpu:
        ratios = [f / m for f, m in zip(cpu["BM_WholeFrame"], cpu["BM_MemcpyFloor"])]
        print(f"whole frame / memcpy floor: {statistics.median(ratios):.2f} "
              f"(median of {len(ratios)} paired repetitions, CPU time)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/results.json"))
