#!/usr/bin/env python3
"""Runs the benchmarks and the whole-program timings of a Release build and prints one
table (and, with --json FILE, the same figures as JSON for comparing commits).

Timings that have a reference measured in the same run (a raw Bullet ray) are also
given as a ratio to it. Every figure is the median of its runs."""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")


def bench(name, pattern, repetitions=3):
    """Google Benchmark figures by benchmark name: real time in microseconds and counters."""
    program = os.path.join(BUILD, "bench", name, "bench_" + name)
    out = subprocess.run(
        [program, "--benchmark_filter=" + pattern, "--benchmark_format=json",
         "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    found = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("error_occurred"):
            raise SystemExit("bench-report: %s failed: %s" % (run["run_name"], run.get("error_message")))
        # The median of repeated runs, or the one run.
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        if run.get("run_type") == "iteration" and repetitions > 1:
            continue
        # CPU time: steadier than wall time on a shared, busy machine.
        figures = {"us": run["cpu_time"] * scale[run["time_unit"]]}
        for key, value in run.items():
            if key.endswith("_per_frame") or key in ("hider_bots", "hiders_found"):
                figures[key] = value
        found[run["run_name"]] = figures
    return found


def lamplight(args, data_dir):
    return [os.path.join(BUILD, "src", "app", "lamplight"), "--headless", "--data-dir", data_dir,
            "--log-level", "warn"] + args


def wall_seconds(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def peak_rss_mb(command):
    """Peak resident memory of one child run, in MB."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return max(after, before) / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--window", action="store_true", help="also measure the window's memory (needs a display)")
    options = parser.parse_args()

    rows = []  # (figure, value, unit, target, reference note)

    def row(name, value, unit, target="", note=""):
        rows.append({"figure": name, "value": round(value, 3), "unit": unit, "target": target, "note": note})

    physics = bench("physics", "BM_Raycast$|BM_RawRayTest/flags:0$")
    ray, raw = physics["BM_Raycast"]["us"], physics["BM_RawRayTest/flags:0"]["us"]
    row("raycast", ray, "us", "", "%.2f x a raw Bullet ray (%.3f us)" % (ray / raw, raw))

    nav = bench("nav", "BM_BuildLevel|BM_LoadBakedLevel|BM_CrowdUpdate/20$")
    row("navmesh build (60x60 m level)", nav["BM_BuildLevel"]["us"] / 1e3, "ms")
    row("navmesh ready from a baked copy", nav["BM_LoadBakedLevel"]["us"] / 1e3, "ms", "<= 2")
    row("crowd update, 20 agents", nav["BM_CrowdUpdate/20"]["us"], "us")

    cones = bench("bots", "BM_ViewConeDraw/90/5/4|BM_ViewConeScan")
    for name, figures in cones.items():
        row("view cone " + name.replace("BM_ViewCone", "").lower(), figures["us"], "us")

    match = bench("match", "BM_LoadGamePlay|BM_PlayingFrame/role:1/gait:1|BM_PlayingFrame/role:0/gait:1|"
                           "BM_SeekerFrameByBots|BM_LargestLevelFrame", 1)
    for role, label in ((1, "seeker"), (0, "hider")):
        figures = match.get("BM_PlayingFrame/role:%d/gait:1/iterations:2400" % role)
        if figures:
            row("%s frame, walking" % label, figures["us"], "us", "<= 30" if role == 1 else "")
            row("%s frame heap allocations" % label, figures.get("allocs_per_frame", float("nan")), "per frame", "0")
    for role, label in ((1, "seeker"), (0, "hider")):
        figures = match.get("BM_LargestLevelFrame/role:%d/iterations:2400" % role)
        if figures:
            row("%s frame, largest level, autopilot" % label, figures["us"], "us", "<= 100")
    by_bots = {}
    for name, figures in match.items():
        if name.startswith("BM_SeekerFrameByBots/bots:"):
            bots = int(name.split(":")[1].split("/")[0])
            by_bots[bots] = figures
    for bots in sorted(by_bots):
        figures = by_bots[bots]
        note = "%.1f x the 4-bot frame" % (figures["us"] / by_bots[4]["us"]) if 4 in by_bots else ""
        row("seeker frame, %d bots" % bots, figures["us"], "us", "<= 250" if bots == 64 else "", note)
        if bots == 64:
            row("seeker frame, 64 bots, heap allocations", figures.get("allocs_per_frame", float("nan")), "per frame", "0")
    for role, label in ((0, "hider"), (1, "seeker")):
        for name, figures in match.items():
            if name.startswith("BM_LoadGamePlay/role:%d" % role):
                row("load GamePlay to its first frame (%s)" % label, figures["us"] / 1e3, "ms", "<= 150")

    data_dir = tempfile.mkdtemp(prefix="lamplight-bench-")
    try:
        first_frame = lamplight(["--scene", "GamePlay", "--set", "tutorial=1", "--seconds", "0.02"], data_dir)
        row("headless launch to GamePlay's first frame", wall_seconds(first_frame, 5) * 1e3, "ms", "<= 50")
        # The first seeker level to its time-out: the briefing closed, then nobody plays.
        close_briefing = os.path.join(data_dir, "close-briefing.txt")
        with open(close_briefing, "w") as script:
            script.write("0.5 tap btnCloseBriefing\n")
        match_seconds = 90.0
        whole = lamplight(["--scene", "GamePlay", "--set", "tutorial=1", "--set", "gamestate=1", "--set",
                           "seekerlevel=1", "--script", close_briefing, "--seconds", str(match_seconds)], data_dir)
        wall = wall_seconds(whole, 3)
        row("headless 90 s seeker match (idle player), start-up included", match_seconds / wall, "x real time",
            ">= 1000", "%.0f ms of wall time" % (wall * 1e3))
        row("headless match peak memory", peak_rss_mb(whole), "MB")
        if options.window:
            for quality in (0, 5):
                window = [a for a in lamplight(["--scene", "GamePlay", "--set", "tutorial=1", "--set",
                                                "quality=%d" % quality, "--seconds", "8"], data_dir)
                          if a != "--headless"]
                row("window peak memory, quality %d (whole process, software GL included)" % quality,
                    peak_rss_mb(window), "MB")
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)

    load = os.getloadavg()[0]
    header = "Lamplight benchmark report: %d cores, load %.1f, Release build" % (os.cpu_count(), load)
    print(header)
    width = max(len(r["figure"]) for r in rows)
    print("%-*s  %12s  %-12s  %-8s  %s" % (width, "figure", "value", "unit", "target", "note"))
    for r in rows:
        print("%-*s  %12.3f  %-12s  %-8s  %s" % (width, r["figure"], r["value"], r["unit"], r["target"], r["note"]))
    if options.json:
        with open(options.json, "w") as out:
            json.dump({"cores": os.cpu_count(), "load": load, "figures": rows}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
