#!/usr/bin/env python3
"""Our renderer beside SFML on the same busy scenes: runs engine_bench's frame benchmarks and
sfml_scene_bench in turns and prints, per scene, the median frame time (wall, with the GPU's
part) and main-thread CPU of each, and the ratio ours / SFML (below 1: we are faster).
Not a test: it prints figures and fails only if a run fails.

    bench/peer/compare.py BUILD [--rounds N] [--cpu K]     e.g. bench/peer/compare.py build/release --cpu 3

SFML needs an X display: without DISPLAY the SFML run goes under xvfb-run -a. Our benchmark
uses SDL's offscreen driver either way. The machine may be shared: the two benchmarks take
turns for N rounds (default 3) so a busy spell falls on both, and the medians are over all.
--cpu K pins both, the GL driver's threads with them, to core K (taskset): the whole frame's
work on one core, as on a device whose other cores are busy or absent.
--instructions counts instructions instead of timing (valgrind's callgrind, all threads, the
driver's compiled shaders included), for a machine too busy for steady times: each benchmark
runs once and twice (one iteration after its 30 warm frames, so a run is 31 frames and the
building of its scene), and the difference over 31 is one frame's count.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

# (scene, our benchmark, SFML's benchmark, how SFML draws it)
SCENES = [
    ("1,000 sprites, grouped", "BM_Frame_1000Sprites_Grouped/1", "BM_Frame_1000Sprites_Grouped/1",
     "sf::Sprite each, one draw per sprite"),
    ("1,000 sprites, grouped", "BM_Frame_1000Sprites_Grouped/1", "BM_Frame_1000Sprites_Grouped_VertexArrays",
     "hand-batched: one vertex array per picture"),
    ("1,000 sprites, alternating", "BM_Frame_1000Sprites_Interleaved/1", "BM_Frame_1000Sprites_Interleaved/1",
     "sf::Sprite each, one draw per sprite"),
    ("1,000 sprites, update alone", "BM_Frame_1000Sprites_Grouped/0", "BM_Frame_1000Sprites_Grouped/0",
     "our actions vs a hand-written loop"),
    ("6 particle systems", "BM_Frame_ParticleSystems/1", "BM_Frame_ParticleSystems_VertexArrays",
     "no SFML particle system: a hand-written emitter in one vertex array each"),
]


def run(command, env=None):
    out = subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    results = {}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        results.setdefault(b["run_name"], []).append(b)
    return data["context"], results


FRAMES_PER_RUN = 31  # 30 warm frames and one iteration


def instructions_of(prefix, binary, name, known={}):
    """Instructions of one frame of benchmark `name`: runs of one and two repetitions apart."""
    if (binary, name) in known:
        return known[(binary, name)]
    counts = []
    for repetitions in (1, 2):
        with tempfile.TemporaryDirectory(prefix="velvarine-callgrind-") as tmp:
            out = os.path.join(tmp, "callgrind.out")
            run = prefix + ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", binary] + [
                f"--benchmark_filter=^{name}$", "--benchmark_min_time=0", f"--benchmark_repetitions={repetitions}"]
            subprocess.run(run, check=True, capture_output=True)
            with open(out) as f:
                totals = [line for line in f if line.startswith("totals:") or line.startswith("summary:")]
            counts.append(int(totals[-1].split()[1]))
    known[(binary, name)] = (counts[1] - counts[0]) / FRAMES_PER_RUN
    return known[(binary, name)]


def count_instructions(ours, peer, peer_prefix, pin):
    if not shutil.which("valgrind"):
        sys.exit("compare.py: --instructions needs valgrind")
    print("instructions of one frame (callgrind, all threads), millions; ratio = ours / SFML")
    print(f"{'scene':<28} {'ours':>9} {'SFML':>9} {'ratio':>6}  SFML side")
    for scene, our_name, peer_name, how in SCENES:
        o = instructions_of(pin, ours, our_name)
        p = instructions_of(peer_prefix, peer, peer_name)
        print(f"{scene:<28} {o / 1e6:>9.1f} {p / 1e6:>9.1f} {o / p:>6.2f}  {how}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="build folder, e.g. build/release")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=3, help="repetitions of each benchmark per round")
    parser.add_argument("--cpu", type=int, help="pin both benchmarks to this core")
    parser.add_argument("--instructions", action="store_true", help="count instructions with callgrind instead of timing")
    args = parser.parse_args()
    pin = ["taskset", "-c", str(args.cpu)] if args.cpu is not None else []

    ours = os.path.join(args.build, "bench", "engine_bench")
    peer = os.path.join(args.build, "bench", "peer", "sfml_scene_bench")
    for exe in (ours, peer):
        if not os.access(exe, os.X_OK):
            sys.exit(f"compare.py: {exe} is not built (SFML missing? tools/setup.sh test installs it)")
    # Iterations are counted by main-thread CPU, which is a small part of these frames: a short
    # minimum keeps each run to about a hundred frames instead of several hundred.
    flags = ["--benchmark_format=json", f"--benchmark_repetitions={args.repetitions}", "--benchmark_min_time=0.2"]
    peer_command = [peer] + flags
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("compare.py: no X display and no xvfb-run for SFML (tools/setup.sh test installs xvfb)")
        peer_command = ["xvfb-run", "-a"] + peer_command
    peer_command = pin + peer_command
    our_filter = "--benchmark_filter=^BM_Frame_"
    if args.instructions:
        return count_instructions(ours, peer, peer_command[:-1 - len(flags)], pin)

    samples = {"ours": {}, "sfml": {}}
    contexts = {}
    for r in range(args.rounds):
        print(f"round {r + 1} of {args.rounds} ...", file=sys.stderr)
        for side, command in (("ours", pin + [ours, our_filter] + flags), ("sfml", peer_command)):
            context, results = run(command)
            contexts[side] = context
            for name, runs in results.items():
                samples[side].setdefault(name, []).extend(runs)

    def figures(side, name):
        runs = samples[side].get(name)
        if not runs:
            sys.exit(f"compare.py: {side} has no benchmark {name}")
        unit = runs[0]["time_unit"]
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
        wall = statistics.median(b["real_time"] * scale for b in runs)
        cpu = statistics.median(b["cpu_time"] * scale for b in runs)
        calls = runs[0].get("draw_calls")
        return wall, cpu, calls

    print(f"GL: ours offscreen (SDL, GL ES 2); SFML {contexts['sfml'].get('gl_renderer', '?')} via "
          f"{'xvfb-run' if peer_command[0] == 'xvfb-run' else 'DISPLAY'}; 768 x 1024 offscreen target, "
          f"glFinish in every frame{f'; both pinned to core {args.cpu}' if pin else ''}")
    print(f"medians of {args.rounds * args.repetitions} runs each, microseconds per frame; "
          f"load average at the end {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores\n")
    header = f"{'scene':<28} {'ours wall':>10} {'SFML wall':>10} {'ratio':>6}   {'ours CPU':>9} {'SFML CPU':>9} {'ratio':>6}   {'draws':>9}  SFML side"
    print(header)
    print("-" * len(header))
    for scene, our_name, peer_name, how in SCENES:
        ow, oc, od = figures("ours", our_name)
        pw, pc, pd = figures("sfml", peer_name)
        draws = f"{od:.0f}/{pd:.0f}" if od is not None and pd is not None else "-"
        print(f"{scene:<28} {ow:>10.1f} {pw:>10.1f} {ow / pw:>6.2f}   {oc:>9.1f} {pc:>9.1f} {oc / pc:>6.2f}   {draws:>9}  {how}")
    print("\nratio = ours / SFML; wall includes the GPU's part of the frame, CPU is the main thread's")


if __name__ == "__main__":
    main()
