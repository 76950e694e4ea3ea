#!/usr/bin/env python3
"""Our renderer beside SFML on the same busy screens: runs engine_bench and sfml_bench (under
xvfb-run when there is no display) and prints each frame time with the ratio ours / SFML.
Not a test: figures only.

    bench/compare_sfml.py BUILD/bench
"""

import json
import os
import shutil
import subprocess
import sys

PAIRS = [  # (ours, SFML's)
    ("BM_Frame_1000Sprites_Grouped/1", "BM_Sfml_1000Sprites_Grouped"),
    ("BM_Frame_1000Sprites_Interleaved/1", "BM_Sfml_1000Sprites_Interleaved"),
    ("BM_Frame_ParticleSystems/1", "BM_Sfml_ParticleSystems"),
]


def run(cmd):
    out = subprocess.run(cmd + ["--benchmark_format=json", "--benchmark_repetitions=3", "--benchmark_min_time=0.3",
                                "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    return {b["run_name"]: b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    build = sys.argv[1]
    ours = run([os.path.join(build, "engine_bench")])
    sfml_cmd = [os.path.join(build, "sfml_bench")]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        sfml_cmd = ["xvfb-run", "-a", "-s", "-screen 0 1024x1024x24"] + sfml_cmd
    theirs = run(sfml_cmd)
    print("per frame, median of 3 runs, in us: wall time (GPU finished) and CPU time of the calling thread")
    print(f"{'scene':34} {'ours':>9} {'SFML':>9} {'ratio':>6} {'ours cpu':>9} {'SFML cpu':>9} {'ratio':>6} {'draws':>6}")
    for a, b in PAIRS:
        x, y = ours[a], theirs[b]
        calls = x.get("draw_calls", 0)
        print(f"{a:34} {x['real_time']:9.1f} {y['real_time']:9.1f} {x['real_time'] / y['real_time']:6.2f} "
              f"{x['cpu_time']:9.1f} {y['cpu_time']:9.1f} {x['cpu_time'] / y['cpu_time']:6.2f} {calls:6g}")


if __name__ == "__main__":
    main()
