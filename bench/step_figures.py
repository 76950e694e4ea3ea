#!/usr/bin/env python3
"""How long the child-like random player needs for each step of each activity: the events it
spent on a step, from the step's start (or the visit's) to the next step or the completion view,
as the median and the worst over a few seeds. Not a test: it prints figures and fails only if a
run fails.

    bench/step_figures.py BUILD/platform/velvarine [--events N] [--seeds 1,2,3,4] [--levels 1,5]

A step still under way when the run ends is not counted. Runs go side by side (--jobs).
"""

import argparse
import os
import statistics
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "walkthrough"))

from game_driver import Game  # noqa: E402

# The activities whose steps are told by their tool panel: level number, scene of the activity.
STEPPED = [
    (1, "spa_screen_playarea"),
    (2, "HairSpa"),
    (3, "BackSpa"),
    (4, "NailDecoration"),
    (5, "legspa_screen_playarea"),
    (6, "FeetSpa"),
    (9, "Boy_BearedView"),
]


def one_run(binary, level, scene, seed, events):
    with Game(binary, "--level", str(level), "--monkey", str(events), "--seed", str(seed)) as game:
        d = game.dump()
    activity = d.get("monkey", {}).get("activities", {}).get(scene, {})
    return activity.get("stepEvents", []), activity.get("completions", 0)


def step_key(name):
    number = name.split()[-1]
    return (name.split()[0], int(number) if number.isdigit() else 0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary")
    ap.add_argument("--events", type=int, default=12000, help="events of each run (default 12000)")
    ap.add_argument("--seeds", default="1,2,3,4")
    ap.add_argument("--levels", default="", help="only these levels, e.g. 1,5")
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    seeds = [int(s) for s in a.seeds.split(",") if s]
    wanted = {int(n) for n in a.levels.split(",") if n}
    activities = [(n, s) for n, s in STEPPED if not wanted or n in wanted]

    runs = [(n, scene, seed) for n, scene in activities for seed in seeds]
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        results = list(pool.map(lambda r: one_run(a.binary, r[0], r[1], r[2], a.events), runs))

    print(f"events per step of the random player, {a.events} events a run, seeds {a.seeds}")
    print(f"{'activity':<24} {'step':<8} {'runs':>4} {'median':>7} {'worst':>7}")
    for n, scene in activities:
        per_step, completions, everything = {}, 0, []
        for (level, s, _), (steps, done) in zip(runs, results):
            if s != scene:
                continue
            completions += done
            for taken in steps:
                per_step.setdefault(taken["step"], []).append(taken["events"])
                everything.append(taken["events"])
        for step in sorted(per_step, key=step_key):
            e = per_step[step]
            print(f"{scene:<24} {step:<8} {len(e):>4} {statistics.median(e):>7.0f} {max(e):>7}")
        if everything:
            print(f"{scene:<24} {'all':<8} {len(everything):>4} {statistics.median(everything):>7.0f} "
                  f"{max(everything):>7}   completions {completions}")
        else:
            print(f"{scene:<24} no step finished")


if __name__ == "__main__":
    main()
