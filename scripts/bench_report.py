#!/usr/bin/env python3
"""Writes the README's benchmark tables from one run of the benchmarks.

    scripts/bench_report.py --bench build/fps-bench --readme README.md
    scripts/bench_report.py --json results.json --readme README.md

Runs the benchmarks the tables name (with repetitions, Google Benchmark's JSON
output), then rewrites every table between its markers in the README:

    <!-- bench-report: NAME -->
    ...written here...
    <!-- /bench-report: NAME -->

Each row puts a benchmark's median beside its baseline's, from the same run,
with the ratio. The rows come from TABLES below and nothing else: a new pair
is one line there. A row whose benchmark or baseline is missing from the run
(renamed, skipped, failed) stops the report with its name, and the README is
left as it was. With --json the given results are used and nothing is run.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from typing import Optional


@dataclass(frozen=True)
class Row:
    label: str  # the README's words for the benchmark
    bench: str  # its name in the run, without "/iterations:N"
    baseline: Optional[str] = None  # the benchmark it is measured against
    baseline_label: str = ""
    per: int = 1  # figures are per this many (components, wake-ups...)


TABLES = {
    "headline": [
        Row("level 1 played by the bot, a frame", "BM_PlayedFrame/1", "BM_StandingFrame/1",
            "the same level, the player standing still"),
        Row("level 15 played by the bot, a frame", "BM_PlayedFrame/15", "BM_StandingFrame/15",
            "the same level, the player standing still"),
        Row("level 30 played by the bot, a frame", "BM_PlayedFrame/30", "BM_StandingFrame/30",
            "the same level, the player standing still"),
    ],
    "level-start": [
        Row("level 1's first frame, drawn", "BM_LevelFirstFrameDrawn/1", "BM_GateFirstFrameDrawn",
            "the gate's first frame, drawn"),
        Row("level 15's first frame, drawn", "BM_LevelFirstFrameDrawn/15", "BM_GateFirstFrameDrawn",
            "the gate's first frame, drawn"),
        Row("level 30's first frame, drawn", "BM_LevelFirstFrameDrawn/30", "BM_GateFirstFrameDrawn",
            "the gate's first frame, drawn"),
        Row("level 1's first frame, headless", "BM_LevelFirstFrame/1", "BM_GateFirstFrame",
            "the gate's first frame, headless"),
        Row("level 15's first frame, headless", "BM_LevelFirstFrame/15", "BM_GateFirstFrame",
            "the gate's first frame, headless"),
        Row("level 30's first frame, headless", "BM_LevelFirstFrame/30", "BM_GateFirstFrame",
            "the gate's first frame, headless"),
        Row("level 1's first frame, headless, kept mesh", "BM_LevelFirstFrame/1",
            "BM_LevelFirstFrameBuildingTheMesh/1", "the same, the mesh built"),
        Row("level 15's first frame, headless, kept mesh", "BM_LevelFirstFrame/15",
            "BM_LevelFirstFrameBuildingTheMesh/15", "the same, the mesh built"),
        Row("level 30's first frame, headless, kept mesh", "BM_LevelFirstFrame/30",
            "BM_LevelFirstFrameBuildingTheMesh/30", "the same, the mesh built"),
    ],
    "engine": [
        Row("frame dispatch, 100 components, per component", "BM_FrameDispatch/100", "BM_PlainVirtualLoop/100",
            "plain virtual loop", per=100),
        Row("frame dispatch, 1,000, per component", "BM_FrameDispatch/1000", "BM_PlainVirtualLoop/1000",
            "plain virtual loop", per=1000),
        Row("frame dispatch, 10,000, per component", "BM_FrameDispatch/10000", "BM_PlainVirtualLoop/10000",
            "plain virtual loop", per=10000),
        Row("sequence wake-up, 1,000 awake, per wake", "BM_SequenceWake/1000", "BM_CallbackQueueWake/1000",
            "deadline queue of callbacks", per=1000),
        Row("sequence wake-up, 10,000 awake, per wake", "BM_SequenceWake/10000", "BM_CallbackQueueWake/10000",
            "deadline queue of callbacks", per=10000),
        Row("kill tally frame, 30 levels of 8 enemies, one in play", "BM_TallyFrame",
            "BM_TallyFrameSearchingEveryFrame", "the same, searching the tag every frame"),
        Row("store read (int)", "BM_StoreGetInt", "BM_RawSqliteUpsert", "raw SQLite upsert (autocommit)"),
        Row("store commit of 50 dirty keys", "BM_StoreCommit50", "BM_RawSqliteTxn50",
            "raw SQLite transaction, same rows"),
    ],
    "physics": [
        Row("ray among 16 static boxes", "BM_RaycastAmongStaticColliders/16", "BM_RawBulletRay/16",
            "raw Bullet `rayTest`"),
        Row("ray among 256", "BM_RaycastAmongStaticColliders/256", "BM_RawBulletRay/256", "raw Bullet `rayTest`"),
        Row("ray among 1,024", "BM_RaycastAmongStaticColliders/1024", "BM_RawBulletRay/1024",
            "raw Bullet `rayTest`"),
        Row("ray among 4,096", "BM_RaycastAmongStaticColliders/4096", "BM_RawBulletRay/4096",
            "raw Bullet `rayTest`"),
        Row("fixed step, 256 crates, 10 spheres at rest (asleep)", "BM_StepAtRest", "BM_RawStepAtRest/0",
            "raw `stepSimulation`, plain spheres"),
        Row("fixed step, 10 falling spheres (the first 400 steps)", "BM_StepWithFallingBodies/10",
            "BM_RawStepWithFallingBodies/10/0", "raw `stepSimulation`, plain spheres"),
        Row("fixed step, 100 falling spheres (the first 400 steps)", "BM_StepWithFallingBodies/100",
            "BM_RawStepWithFallingBodies/100/0", "raw `stepSimulation`, plain spheres"),
        Row("fixed step, 256 crates, 32 trigger zones over crates", "BM_StepWithTriggers/32",
            "BM_RawStepWithTriggers/32", "raw `stepSimulation`, same objects"),
        Row("the player's move, one walking frame", "BM_PlayerMove", "BM_RawBulletSweep",
            "raw Bullet `convexSweepTest`, same capsule and step"),
        Row("level frame: 32 soldiers seeing and shooting at the player", "BM_LevelFrameFight",
            "BM_LevelFrameIdleSoldiers", "the same 32 soldiers facing away"),
        Row("512 enemies turning, stepping and casting sight rays", "BM_EnemiesActing/512",
            "BM_EnemiesOnlyLooking/512", "the same rays, the enemies standing still"),
        Row("512 enemies turning, stepping and casting sight rays", "BM_EnemiesActing/512",
            "BM_RawEnemiesActing/512", "bare Bullet doing the same queries"),
    ],
    "drawing": [
        Row("level frame, 8 enemies", "BM_DrawLevelFrame/8", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 128 enemies", "BM_DrawLevelFrame/128", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 512 enemies", "BM_DrawLevelFrame/512", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 512 enemies all in view", "BM_DrawLevelFrameAllInView/512", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level 1's first view, its own enemies", "BM_DrawStoredLevelFrame/1", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level 15's first view (fog)", "BM_DrawStoredLevelFrame/15", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level 30's first view", "BM_DrawStoredLevelFrame/30", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 8 enemies, shadows off", "BM_DrawLevelFrameQuality/8/0/100", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 8 enemies, shadows on", "BM_DrawLevelFrameQuality/8/1/100", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("level frame, 8 enemies, shadows on, render scale 50%", "BM_DrawLevelFrameQuality/8/1/50",
            "BM_ClearAndPresentEmptyFrame", "clear and present an empty frame"),
        Row("level frame, 8 enemies, shadows off, render scale 50%", "BM_DrawLevelFrameQuality/8/0/50",
            "BM_ClearAndPresentEmptyFrame", "clear and present an empty frame"),
        Row("main menu frame", "BM_DrawMainMenuFrame", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("main menu, the character turntable", "BM_DrawMenuCharactersFrame", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("main menu, the weapon carousel", "BM_DrawMenuWeaponsFrame", "BM_ClearAndPresentEmptyFrame",
            "clear and present an empty frame"),
        Row("32 soldiers in view, skinned models", "BM_DrawSoldiersSkinned/32", "BM_DrawSoldiersAsCapsules/32",
            "the same soldiers as capsules"),
        Row("128 soldiers in view, skinned models", "BM_DrawSoldiersSkinned/128", "BM_DrawSoldiersAsCapsules/128",
            "the same soldiers as capsules"),
        Row("frame packet alone (no GL), 8 enemies", "BM_BuildLevelFramePacket/8"),
        Row("frame packet alone (no GL), 128 enemies", "BM_BuildLevelFramePacket/128"),
        Row("frame packet alone (no GL), 512 enemies", "BM_BuildLevelFramePacket/512"),
    ],
}

_TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
_ITERATIONS = re.compile(r"/(iterations|repeats|min_time|threads):[^/]+")


class ReportError(Exception):
    pass


def bench_key(name):
    """A benchmark's name without the suffixes its settings add."""
    return _ITERATIONS.sub("", name)


def medians(results):
    """Median real time in ns per benchmark, from Google Benchmark's JSON.

    With repetitions the median aggregate is used; a run of one repetition
    gives its only figure. Benchmarks that reported an error are left out.
    """
    out = {}
    singles = {}
    for b in results.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        key = bench_key(b.get("run_name", b["name"]))
        ns = b["real_time"] * _TO_NS[b.get("time_unit", "ns")]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                out[key] = ns
        else:
            singles.setdefault(key, []).append(ns)
    for key, values in singles.items():
        if key not in out and len(values) == 1:
            out[key] = values[0]
    return out


def format_time(ns):
    """Three significant figures in the unit that keeps the number readable."""
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{_three(ns / scale)} {unit}"
    return f"{_three(ns)} ns"


def _three(x):
    if x >= 100:
        return f"{x:,.0f}"
    if x >= 10:
        return f"{x:.1f}"
    return f"{x:.2f}"


def format_ratio(figure, baseline):
    if baseline <= 0:
        return "-"
    r = figure / baseline
    return f"{r:,.0f}x" if r >= 100 else f"{r:.3g}x"


def needed(tables):
    names = set()
    for rows in tables.values():
        for r in rows:
            names.add(r.bench)
            if r.baseline:
                names.add(r.baseline)
    return names


def table_text(rows, figures):
    missing = sorted({n for r in rows for n in (r.bench, r.baseline) if n and n not in figures})
    if missing:
        raise ReportError("not in the results: " + ", ".join(missing))
    lines = ["| benchmark | figure | baseline | figure | ratio |", "|---|---|---|---|---|"]
    for r in rows:
        figure = figures[r.bench] / r.per
        if r.baseline:
            base = figures[r.baseline] / r.per
            lines.append(f"| {r.label} | {format_time(figure)} | {r.baseline_label} | {format_time(base)} | "
                         f"{format_ratio(figure, base)} |")
        else:
            lines.append(f"| {r.label} | {format_time(figure)} | | | |")
    return "\n".join(lines)


def run_line(context):
    """Where and how the figures were taken, from the run's own context."""
    date = context.get("date", "?")
    host = context.get("host_name", "?")
    cpus = context.get("num_cpus", "?")
    load = context.get("load_avg") or []
    load_text = " / ".join(f"{x:.1f}" for x in load) if load else "?"
    reps = context.get("bench_report_repetitions", "?")
    return (f"From `make bench-report` on {date} ({host}, {cpus} CPUs, load average {load_text} over 1 / 5 / 15 "
            f"minutes at the start, {reps} repetitions, medians of real time, each beside its baseline from "
            f"the same run):")


def rewrite(readme, tables, figures, context):
    """The README with every marked table written anew. Unmarked tables are
    left alone; a marker without its table in TABLES is an error."""
    pattern = re.compile(r"(<!-- bench-report: ([\w-]+) -->\n)(.*?)(<!-- /bench-report: \2 -->)", re.S)
    found = set()

    def fill(m):
        name = m.group(2)
        if name not in tables:
            raise ReportError(f"the README marks a table '{name}' that the report does not declare")
        found.add(name)
        return f"{m.group(1)}{run_line(context)}\n\n{table_text(tables[name], figures)}\n{m.group(4)}"

    out = pattern.sub(fill, readme)
    absent = sorted(set(tables) - found)
    if absent:
        raise ReportError("no markers in the README for: " + ", ".join(absent))
    return out


def run_benchmarks(bench, repetitions, extra):
    names = sorted(needed(TABLES))
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")(/iterations:[0-9]+)?$"
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        out = f.name
    try:
        cmd = [bench, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
               "--benchmark_report_aggregates_only=true", f"--benchmark_out={out}",
               "--benchmark_out_format=json"] + extra
        print("bench-report:", " ".join(cmd), file=sys.stderr)
        subprocess.run(cmd, check=True, stdout=sys.stderr)
        with open(out) as fh:
            results = json.load(fh)
    finally:
        os.unlink(out)
    results.setdefault("context", {})["bench_report_repetitions"] = repetitions
    return results


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = p.add_mutually_exclusive_group(required=True)
    source.add_argument("--bench", help="the benchmark program to run")
    source.add_argument("--json", help="results of an earlier run (Google Benchmark JSON)")
    p.add_argument("--readme", required=True)
    p.add_argument("--repetitions", type=int, default=5)
    p.add_argument("--save-json", help="keep the run's results here")
    p.add_argument("extra", nargs="*", help="more flags for the benchmark program")
    args = p.parse_args(argv)

    if args.bench:
        results = run_benchmarks(args.bench, args.repetitions, args.extra)
    else:
        with open(args.json) as fh:
            results = json.load(fh)
    if args.save_json:
        with open(args.save_json, "w") as fh:
            json.dump(results, fh, indent=1)
    with open(args.readme, encoding="utf-8") as fh:
        readme = fh.read()
    try:
        text = rewrite(readme, TABLES, medians(results), results.get("context", {}))
    except ReportError as e:
        print(f"bench-report: {e}; {args.readme} left as it was", file=sys.stderr)
        return 1
    with open(args.readme, "w", encoding="utf-8") as fh:
        fh.write(text)
    print(f"bench-report: {args.readme} written", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
