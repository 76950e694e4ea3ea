#!/usr/bin/env python3
"""Figures of the game as a child plays it, through game_bench (the headless game drawing every
frame; see game_bench.cpp). Not a test: it prints figures and fails only if a run fails.

    bench/play_figures.py BUILD/bench/game_bench [activities] [logic] [session] [startup]

activities  each activity's walkthrough (activities:face_spa,feet_spa for some): per frame draw
            calls, texture binds, main-thread CPU, CPU of every thread with the GL work finished
            (the software driver's rasterizing: what one core would need, whatever the load) and
            wall time with the GPU's part (median, p95), texture memory held at frame ends;
            the worst frame of every switch into the activity; the texture memory of the
            walkthrough's busiest moment (switches included), and the render targets' part of it
logic       each activity's walkthrough as a child plays it (no screenshots, which would draw), with
            the drawing left out, pinned to one core: its worst frame of the game's own work, the
            drawing that is still done (render textures painted, the look's picture at a
            completion view, pictures uploaded for them) measured apart (logic:feet_spa for one);
            3 runs each, medians
session     one process through all twelve walkthroughs one after another (main screen, level
            screen, the activity to its end, back), its peak memory and the texture memory of its
            busiest moment beside each walkthrough alone; the resident memory and the textures
            alive back on the level screen after each activity (they should not grow)
startup     process start to first frame on a fresh and on a warm store, headless and in a
            desktop window (under Xvfb when there is no display)
pictures    (not a figure) writes tools/assets/atlases/screens.txt: the pictures each screen
            loaded and the effects it played over all the walkthroughs, which the asset tool
            packs into atlases and lists for decoding ahead
"""

import contextlib
import importlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WALKS = os.path.join(HERE, "..", "tests", "walkthrough")
sys.path.insert(0, WALKS)

from game_driver import Game  # noqa: E402

ACTIVITIES = [  # level number, walkthrough, scene of the activity
    (1, "face_spa", "spa_screen_playarea"),
    (2, "hair_spa", "HairSpa"),
    (3, "back_spa", "BackSpa"),
    (4, "nail_decoration", "NailDecoration"),
    (5, "leg_spa", "legspa_screen_playarea"),
    (6, "feet_spa", "FeetSpa"),
    (7, "makeup", "makeup_screen_playarea"),
    (8, "dressup", "dressup_screen_playarea"),
    (9, "boy_beard", "Boy_BearedView"),
    (10, "boy_dress_up", "Boy_DressUp"),
    (11, "room_cleaning", "Room_Cleaning"),
    (12, "cake_decoration", "CakeDecoration"),
]


def read_figures(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def run_walkthrough(binary, walk, pictures=None, env_more=None):
    with tempfile.TemporaryDirectory(prefix="velvarine-bench-") as tmp:
        figures = os.path.join(tmp, "figures.jsonl")
        env = dict(os.environ, VELVARINE_BENCH_FIGURES=figures, SDL_AUDIODRIVER="dummy", **(env_more or {}))
        if pictures:
            env["VELVARINE_BENCH_PICTURES"] = pictures
        script = os.path.join(WALKS, f"{walk}_walkthrough.py")
        run = subprocess.run([sys.executable, script, binary], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            raise SystemExit(f"{walk} walkthrough failed:\n{run.stdout}\n{run.stderr}")
        return read_figures(figures) if os.path.exists(figures) else []


def activities(binary, only=None):
    print("per activity over its walkthrough (frames drawn every 1/60 s; ms of one frame)")
    print(f"{'activity':24} {'frames':>6} {'draws':>9} {'binds':>9} {'cpu med/p95':>13} {'all cpu med/p95':>15} {'wall med/p95':>13} "
          f"{'tex MB':>7} {'switch cpu/wall':>16} {'busiest tex/RT MB':>18}")
    for _, walk, scene in ACTIVITIES:
        if only and walk not in only:
            continue
        lines = run_walkthrough(binary, walk)
        mine = [l for l in lines if l.get("scene") == scene]
        if not mine:
            print(f"{scene:24} (not reached)")
            continue
        f = max(mine, key=lambda l: l["frames"])
        # Level button to activity; a --level start-up opens it without the level screen.
        sw = [l for l in lines if l.get("switch_to") == scene and l.get("switch_from") == "LevelScreen"]
        worst_cpu = max((s["worst_cpu_ms"] for s in sw), default=0)
        worst_wall = max((s["worst_wall_ms"] for s in sw), default=0)
        # The walkthrough's busiest run: a short second run (--level N) may come last.
        process = max((l for l in lines if "texture_mb_busiest" in l), key=lambda l: l["texture_mb_busiest"], default=None)
        busiest = f"{process['texture_mb_busiest']:8.1f}/{process['render_target_mb_busiest']:<6.1f}" if process else "-"
        print(f"{scene:24} {f['frames']:6} {f['draws_median']:4g}/{f['draws_max']:<4g} {f['binds_median']:4g}/{f['binds_max']:<4g} "
              f"{f['cpu_ms_median']:6.2f}/{f['cpu_ms_p95']:<6.2f} {f['all_cpu_ms_median']:7.2f}/{f['all_cpu_ms_p95']:<7.2f} "
              f"{f['wall_ms_median']:6.2f}/{f['wall_ms_p95']:<6.2f} "
              f"{f['texture_mb_peak']:7.1f} {worst_cpu:7.2f}/{worst_wall:<7.2f} {busiest:>18}")


@contextlib.contextmanager
def environment(**more):
    """The runner the game driver starts inherits these variables."""
    saved = dict(os.environ)
    os.environ.update(more)
    try:
        yield
    finally:
        os.environ.clear()
        os.environ.update(saved)


def play_walkthrough(binary, walk, env_more=None):
    """The walkthrough's play of its activity alone, as the child plays it (default seed, no
    screenshots): a screenshot draws the screen, which would upload pictures the game's own
    frames would otherwise have to."""
    with tempfile.TemporaryDirectory(prefix="velvarine-bench-") as tmp:
        figures = os.path.join(tmp, "figures.jsonl")
        with environment(VELVARINE_BENCH_FIGURES=figures, SDL_AUDIODRIVER="dummy", **(env_more or {})):
            with Game(binary, workdir=tmp) as game:
                game.start_to_level_screen()
                walkthrough(walk)(game)
        return read_figures(figures) if os.path.exists(figures) else []


def logic(binary, only=None, runs=3):
    """The game's own work: each walkthrough with the drawing left out, the game and its driver's
    threads pinned to one core. What is still drawn (render textures painted, the look's picture
    at a completion view, the pictures uploaded for them, the GL work still queued at a frame's
    end) is measured apart and left out of the game's figures."""
    core = max(os.sched_getaffinity(0))
    median = statistics.median
    print(f"each activity's worst frame with the drawing left out, on core {core} alone (ms; median of {runs} runs, "
          f"the frame of the run in the middle); its game logic (over all threads: with the decoding ahead and the picture "
          f"keeping of the game's own threads), and apart the worst drawing still done")
    print(f"{'activity':24} {'logic all threads':>17} {'main thread':>11} {'frame':>6} {'drawing all/main':>17}")
    mask = os.sched_getaffinity(0)
    for _, walk, scene in ACTIVITIES:
        if only and walk not in only:
            continue
        worst = []
        os.sched_setaffinity(0, {core})  # the walkthrough's runner inherits it
        try:
            for _ in range(runs):
                lines = play_walkthrough(binary, walk, env_more={"VELVARINE_BENCH_NO_DRAWING": "1"})
                mine = [l for l in lines if l.get("scene") == scene]
                if mine:
                    f = max(mine, key=lambda l: l["frames"])
                    # (A game_bench that measures no drawing apart counts it all as the game's.)
                    worst.append((f.get("logic_all_cpu_ms_max", f["all_cpu_ms_max"]), f.get("logic_cpu_ms_max", f["cpu_ms_max"]),
                                  f.get("logic_worst_frame", f["worst_frame"]), f.get("drawing_all_cpu_ms_max", 0),
                                  f.get("drawing_cpu_ms_max", 0)))
        finally:
            os.sched_setaffinity(0, mask)
        if not worst:
            print(f"{scene:24} (not reached)")
            continue
        worst.sort()
        all_cpu, _, frame, _, _ = worst[len(worst) // 2]
        print(f"{scene:24} {all_cpu:17.2f} {median(w[1] for w in worst):11.2f} {frame:6} "
              f"{median(w[3] for w in worst):8.2f}/{median(w[4] for w in worst):<8.2f}")


def memory_of(pid):
    """VmHWM and VmRSS of a running process, in MB."""
    figures = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                figures[key] = int(value.split()[0]) / 1024
    return figures["VmHWM"], figures["VmRSS"]


def walkthrough(walk):
    """The walkthrough's own play of its activity (tests/walkthrough/WALK_walkthrough.py's walk):
    from the level screen to the activity's end, its completion view where it has one, and back."""
    return importlib.import_module(f"{walk}_walkthrough").walk


def play_session(binary, walks):
    """One run of game_bench from start-up: the main screen, then each walkthrough in turn from the
    level screen and back to it. Gives the process's figures line, the resident memory back on the
    level screen after each walkthrough and the switches' texture memory once settled."""
    back = []
    with tempfile.TemporaryDirectory(prefix="velvarine-bench-") as tmp:
        figures = os.path.join(tmp, "figures.jsonl")
        os.environ["VELVARINE_BENCH_FIGURES"] = figures
        try:
            with Game(binary, workdir=tmp) as game:
                game.start_to_level_screen()
                for walk in walks:
                    walkthrough(walk)(game)
                    # The rating question a third completion view asks waits behind the grown-ups'
                    # gate on the level screen: closed with a tap beside it, as a grown-up would.
                    if game.dump().get("gate"):
                        game.tap(5, 5)
                        game.wait(0.1)
                    game.dump()  # everything sent has run
                    back.append(memory_of(game.proc.pid))
        finally:
            del os.environ["VELVARINE_BENCH_FIGURES"]
        lines = read_figures(figures)
    process = [l for l in lines if "process_peak_mb" in l][-1]
    settled = [l["texture_mb_after"] for l in lines if l.get("switch_to") == "LevelScreen" and l.get("texture_mb_after")]
    return process, back, settled


def session(binary, runs=3):
    """The whole session (all twelve walkthroughs in one run, as a child would play them one after
    another) beside each walkthrough alone, each run `runs` times; medians."""
    walks = [walk for _, walk, _ in ACTIVITIES]
    median = statistics.median

    def figures(runs_of):
        return {key: median(r[0][key] for r in runs_of) for key in ("process_peak_mb", "process_end_mb", "texture_mb_busiest",
                                                                    "render_target_mb_busiest")}

    whole_runs = [play_session(binary, walks) for _ in range(runs)]
    whole = figures(whole_runs)
    print(f"whole session, the twelve walkthroughs one after another (median of {runs}): peak {whole['process_peak_mb']:.1f} MB, "
          f"at the end {whole['process_end_mb']:.1f} MB; textures at the busiest moment {whole['texture_mb_busiest']:.1f} MB "
          f"(render targets {whole['render_target_mb_busiest']:.1f})")
    print(f"  back on the level screen after each (first run): resident MB "
          f"{' '.join(f'{rss:.0f}' for _, rss in whole_runs[0][1])}")
    print(f"  textures alive there once settled, MB: {' '.join(f'{t:.1f}' for t in whole_runs[0][2])}")

    print(f"{'walkthrough alone':24} {'peak MB':>8} {'tex/RT MB busiest':>18}")
    alone = {}
    for walk in walks:
        alone[walk] = figures([play_session(binary, [walk]) for _ in range(runs)])
        a = alone[walk]
        print(f"{walk:24} {a['process_peak_mb']:8.1f} {a['texture_mb_busiest']:9.1f}/{a['render_target_mb_busiest']:<8.1f}")
    peak = max(walks, key=lambda w: alone[w]["process_peak_mb"])
    tex = max(walks, key=lambda w: alone[w]["texture_mb_busiest"])
    print(f"busiest walkthrough alone: {peak} {alone[peak]['process_peak_mb']:.1f} MB; "
          f"whole session / busiest = {whole['process_peak_mb'] / alone[peak]['process_peak_mb']:.2f}")
    print(f"textures at the busiest moment: whole session {whole['texture_mb_busiest']:.1f} MB, "
          f"busiest alone ({tex}) {alone[tex]['texture_mb_busiest']:.1f} MB")


def startup(binary, runs=5):
    # The desktop's window needs an X server: Xvfb's, unless there is one.
    xvfb = None
    display = os.environ.get("DISPLAY")
    if not display and shutil.which("Xvfb"):
        display = ":97"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x1280x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def first_frame(store, desktop):
        with tempfile.TemporaryDirectory(prefix="velvarine-bench-") as tmp:
            figures = os.path.join(tmp, "figures.jsonl")
            env = dict(os.environ, VELVARINE_BENCH_FIGURES=figures, SDL_AUDIODRIVER="dummy")
            if desktop:
                env["DISPLAY"] = display
            begin = time.perf_counter()
            flags = [] if desktop else ["--headless"]
            subprocess.run([binary, *flags, "--store", store], env=env, check=True, capture_output=True)
            whole = (time.perf_counter() - begin) * 1e3
            return [l for l in read_figures(figures) if "first_frame_ms" in l][-1]["first_frame_ms"], whole

    try:
        for desktop in (False, True):
            if desktop and not display:
                print("start-up, desktop: no X server (install Xvfb)")
                continue
            for kind in ("fresh", "warm"):
                inside, whole = [], []
                for _ in range(runs):
                    with tempfile.TemporaryDirectory(prefix="velvarine-store-") as tmp:
                        store = os.path.join(tmp, "settings.sqlite")
                        if kind == "warm":
                            first_frame(store, desktop)
                        a, b = first_frame(store, desktop)
                        inside.append(a)
                        whole.append(b)
                inside.sort()
                whole.sort()
                where = "desktop window" if desktop else "headless"
                print(f"start-up, {where}, {kind} store: main() to first frame {inside[len(inside) // 2]:.1f} ms "
                      f"(median of {runs}); whole run of the process {whole[len(whole) // 2]:.1f} ms")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


def pictures(binary):
    by_scene = {}
    with tempfile.TemporaryDirectory(prefix="velvarine-bench-") as tmp:
        listing = os.path.join(tmp, "pictures.tsv")
        for _, walk, _ in ACTIVITIES:
            run_walkthrough(binary, walk, pictures=listing)
        with open(listing) as f:
            for line in f:
                scene, picture = line.rstrip("\n").split("\t")
                by_scene.setdefault(scene, set()).add(picture)
    out = os.path.join(HERE, "..", "tools", "assets", "atlases", "screens.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("# The pictures each screen loads and the effects it plays, as the walkthroughs found them\n"
                "# (bench/play_figures.py pictures writes this file). The atlas stage packs each screen's\n"
                "# pictures together and lists its effects for the engine to decode ahead.\n")
        for scene in sorted(by_scene):
            f.write(f"\n[{scene}]\n")
            for picture in sorted(by_scene[scene]):
                f.write(picture + "\n")
    print(f"wrote {out}: {len(by_scene)} screens")


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    binary = os.path.abspath(sys.argv[1])
    parts = sys.argv[2:] or ["activities", "session", "startup"]  # "pictures" only when asked
    for part in parts:
        name, _, only = part.partition(":")
        run = {"activities": activities, "logic": logic, "session": session, "startup": startup, "pictures": pictures}[name]
        run(binary, only.split(",")) if only else run(binary)


if __name__ == "__main__":
    main()
