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
    """Google Benchmark figures by benchmark name: CPU time in microseconds and counters."""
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
            if key.endswith(("_per_frame", "_mb")) or key in ("hider_bots", "hiders_found", "match_over"):
                figures[key] = value
        found[run["run_name"]] = figures
    return found


def lamplight(args, data_dir, log_level="warn"):
    # One seed, so every run and every commit plays the same match.
    return [os.path.join(BUILD, "src", "app", "lamplight"), "--headless", "--data-dir", data_dir,
            "--log-level", log_level, "--seed", "1"] + args


def timed_runs(command, runs):
    """Median wall and CPU (user + system) seconds of `runs` runs of a command."""
    walls, cpus = [], []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        walls.append(time.perf_counter() - start)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return statistics.median(walls), statistics.median(cpus)


def match_end(log_file):
    """When the logged match ended, as the report's note says it."""
    with open(log_file) as log:
        for line in log:
            if "Game Over Fun" in line or "Level Complete Fun" in line:
                return "the match ended at %s s, its result shown after" % line.split("]")[0].strip("[ ")
    return "the match did not end"


def peak_rss_mb(command):
    """Peak resident memory of this one run, in MB (the children's figure would be the
    largest of every program run so far, the benchmarks' among them)."""
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise subprocess.CalledProcessError(child.returncode, command)
    return usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--window", action="store_true", help="also measure the window's memory (needs a display)")
    parser.add_argument("--peer", help="the JSON of scripts/bench-peer.sh, to print beside these figures")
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
    def ended(figures):
        return "the match ended in the timed frames (its end screens are in it)" if figures.get("match_over") else ""

    for role, label in ((1, "seeker"), (0, "hider")):
        figures = match.get("BM_PlayingFrame/role:%d/gait:1/iterations:2400" % role)
        if figures:
            row("%s frame, walking, first level (%d bots)" % (label, figures.get("hider_bots", 0)), figures["us"], "us",
                "<= 30" if role == 1 else "", ended(figures))
            row("%s frame heap allocations (ours)" % label, figures.get("allocs_per_frame", float("nan")), "per frame",
                "0", "steady state: the timed frames' second half")
            row("%s frame allocations inside Bullet" % label, figures.get("bullet_allocs_per_frame", float("nan")),
                "per frame", "", "btDbvt nodes of moving bodies")
    for role, label in ((1, "seeker"), (0, "hider")):
        figures = match.get("BM_LargestLevelFrame/role:%d/iterations:2400" % role)
        if figures:
            row("%s frame, largest level, autopilot" % label, figures["us"], "us", "<= 100", ended(figures))
    by_bots = {}
    for name, figures in match.items():
        if name.startswith("BM_SeekerFrameByBots/bots:"):
            bots = int(name.split(":")[1].split("/")[0])
            by_bots[bots] = figures
    for bots in sorted(by_bots):
        figures = by_bots[bots]
        note = "%.1f x the 4-bot frame" % (figures["us"] / by_bots[4]["us"]) if 4 in by_bots else ""
        target = {4: "<= 30", 64: "<= 250"}.get(bots, "")
        if bots == 64: note += " (target <= 17 x)"
        row("seeker frame, largest level, %d bots" % bots, figures["us"], "us", target, note)
        if bots == 64:
            row("seeker frame, 64 bots, heap allocations (ours)", figures.get("allocs_per_frame", float("nan")),
                "per frame", "0")
            row("seeker frame, 64 bots, allocations inside Bullet", figures.get("bullet_allocs_per_frame", float("nan")),
                "per frame")
    for role, label in ((0, "hider"), (1, "seeker")):
        for name, figures in match.items():
            if name.startswith("BM_LoadGamePlay/role:%d" % role):
                row("load GamePlay to its first frame (%s)" % label, figures["us"] / 1e3, "ms", "<= 150")

    data_dir = tempfile.mkdtemp(prefix="lamplight-bench-")
    try:
        # Less than one 1/60 s step: the run stops after its first frame.
        first_frame = lamplight(["--scene", "GamePlay", "--set", "tutorial=1", "--seconds", "0.01"], data_dir)
        # The very first launch of these assets checks every scene and level and builds
        # the level's navmesh; later ones find both in the data folder.
        wall, cpu = timed_runs(first_frame, 1)
        row("headless launch to GamePlay's first frame, first run (wall)", wall * 1e3, "ms", "",
            "%.0f ms of CPU; checks every scene and level, builds the navmesh" % (cpu * 1e3))
        wall, cpu = timed_runs(first_frame, 7)
        row("headless launch to GamePlay's first frame (wall)", wall * 1e3, "ms", "<= 50", "%.0f ms of CPU" % (cpu * 1e3))
        # The first seeker level to its time-out: the briefing closed, then nobody plays.
        close_briefing = os.path.join(data_dir, "close-briefing.txt")
        with open(close_briefing, "w") as script:
            script.write("0.5 tap btnCloseBriefing\n")
        match_seconds = 90.0
        match_args = ["--scene", "GamePlay", "--set", "tutorial=1", "--set", "gamestate=1", "--set", "seekerlevel=1",
                 "--script", close_briefing, "--seconds", str(match_seconds)]
        whole = lamplight(match_args, data_dir)
        wall, cpu = timed_runs(whole, 5)
        # Once more with its log, to learn when the match ended (the rest is its result).
        log_file = os.path.join(data_dir, "match.log")
        peak = peak_rss_mb(lamplight(match_args + ["--log", log_file], data_dir, "info"))
        row("headless 90 s seeker match (idle player), start-up included (wall)", match_seconds / wall, "x real time",
            ">= 1000", "%.0f ms of wall time, %.0f ms of CPU (%.0f x); %s" % (
                wall * 1e3, cpu * 1e3, match_seconds / cpu, match_end(log_file)))
        row("headless match peak memory", peak, "MB")
        if options.window:
            for quality, target in ((0, "<= 60"), (5, "<= 80")):
                # One quality a process, so the process's peak is that run's.
                figures = bench("match", "BM_WindowMemory/quality:%d" % quality, 1)
                figures = next(iter(figures.values()))
                own = figures["heap_peak_mb"] + figures["gl_peak_mb"]
                row("window memory of our own, quality %d" % quality, own, "MB", target,
                    "heap %.1f MB at peak (%.1f now) + GL storage %.1f MB; whole process peak %.0f MB, "
                    "software GL included" % (figures["heap_peak_mb"], figures["heap_mb"], figures["gl_peak_mb"],
                                              figures["process_peak_mb"]))
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)

    if options.peer:
        try:
            with open(options.peer) as peer:
                for figure in json.load(peer)["figures"]:
                    rows.append(figure)
        except (OSError, ValueError, KeyError) as error:
            raise SystemExit("bench-report: --peer %s: %s" % (options.peer, error))

    load = os.getloadavg()[0]
    loads = "%.1f / %.1f / %.1f" % os.getloadavg()
    header = ("Lamplight benchmark report: %d cores, load %s (1, 5, 15 min), Release build, CPU times unless "
              "marked wall" % (os.cpu_count(), loads))
    print(header)
    width = max(len(r["figure"]) for r in rows)
    print("%-*s  %12s  %-12s  %-8s  %s" % (width, "figure", "value", "unit", "target", "note"))
    for r in rows:
        print("%-*s  %12.3f  %-12s  %-8s  %s" % (width, r["figure"], r["value"], r["unit"], r["target"] or "",
                                                 r.get("note") or ""))
    if options.json:
        with open(options.json, "w") as out:
            json.dump({"cores": os.cpu_count(), "load": load, "figures": rows}, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
