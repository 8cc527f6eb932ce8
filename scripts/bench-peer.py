#!/usr/bin/env python3
"""Times the shared peer level per frame on our engine and on Godot 3 headless.

Run through scripts/bench-peer.sh, which builds the release programs and installs
Godot. Each side runs three times and its median counts; the figures go out as a
table and, with --json FILE, in the benchmark report's JSON form.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = os.path.join(ROOT, "bench", "peer", "level.json")
RELEASE = os.path.join(ROOT, "build", "release", "bench", "peer")
RUNS = 3


def ours():
    out = subprocess.run([os.path.join(RELEASE, "bench_peer"), "--benchmark_format=json",
                          "--benchmark_min_time=2", "--benchmark_repetitions=%d" % RUNS],
                         check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    assert all(b["time_unit"] == "us" for b in runs)
    median = statistics.median(b["real_time"] for b in runs)
    return median / 1e3, runs[0]


def peer(navmesh, frames):
    results = []
    for _ in range(RUNS):
        out = subprocess.run(["godot3-server", "--path", os.path.join(ROOT, "bench", "peer", "godot"),
                              "--fixed-fps", "50", "--level=" + LEVEL, "--navmesh=" + navmesh,
                              "--frames=%d" % frames],
                             check=True, capture_output=True, text=True).stdout
        lines = [line for line in out.splitlines() if line.startswith("{")]
        if not lines:
            sys.exit("bench-peer: Godot printed no result:\n" + out)
        results.append(json.loads(lines[-1]))
    results.sort(key=lambda r: r["msPerFrame"])
    return results[len(results) // 2]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--frames", type=int, default=3000, help="frames the peer times after its warm-up")
    options = parser.parse_args()
    if options.frames <= 0:
        print("bench-peer: --frames must be positive", file=sys.stderr)
        return 2

    work = tempfile.mkdtemp(prefix="lamplight-peer-")
    try:
        navmesh = os.path.join(work, "navmesh.json")
        subprocess.run([os.path.join(RELEASE, "lamplight_peer_navmesh"), LEVEL, navmesh], check=True)
        our_ms, our_run = ours()
        godot = peer(navmesh, options.frames)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    workload = "%d agents, %d rays per frame" % (our_run["agents"], our_run["raysPerFrame"])
    seen = "hits %.1f/frame, arrivals %.1f per 1000 frames"
    rows = []

    def row(name, value, unit, target="", note=""):
        rows.append({"figure": name, "value": round(value, 4), "unit": unit, "target": target, "note": note})

    row("peer level frame, ours", our_ms, "ms", "", workload + "; " +
        seen % (our_run["hitsPerFrame"], our_run["arrivalsPer1000Frames"]))
    row("peer level frame, " + godot["engine"], godot["msPerFrame"], "ms", "",
        "%.3f ms in its script, %.3f of them casting rays; " % (godot["scriptMsPerFrame"], godot["raysMsPerFrame"]) +
        seen % (godot["hitsPerFrame"], godot["arrivalsPer1000Frames"]))
    row("peer level frame, ours / Godot", our_ms / godot["msPerFrame"], "ratio", "<= 0.5")

    load = os.getloadavg()[0]
    print("Lamplight peer comparison: %d cores, load %.1f, Release build, median of %d runs"
          % (os.cpu_count(), load, RUNS))
    width = max(len(r["figure"]) for r in rows)
    for r in rows:
        print("%-*s  %9.4f  %-5s  %-6s  %s" % (width, r["figure"], r["value"], r["unit"], r["target"], r["note"]))
    if options.json:
        with open(options.json, "w") as out:
            json.dump({"cores": os.cpu_count(), "load": load, "figures": rows}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
