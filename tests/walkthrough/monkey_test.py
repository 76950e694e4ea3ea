"""Random input: the runner's child-like player plays, then the game must still answer.

Usage: monkey_test.py VELVARINE_BINARY EVENTS [--levels 1,2,...] [--seeds 1,2] [--videos watched,ignored]
                      [--host-back leave,stay] [--scale-view F] [--draw-every-frame] [--jobs N]
                      [--repeat] [--soak] [--figures FILE]

Each run is `--monkey EVENTS --seed SEED` on one level (or from start-up without --levels),
for every combination of the given seeds, video answers and back-key answers. Every run must
end with status 0, no sanitizer report, no missing asset, no hang (a watchdog ends a run that
stops answering) and no stuck activity in the player's report. After the player the script takes
over: input must still be switched on, the back key and a tap on a live button must still
change the screen.

--repeat plays only the first run, twice side by side, and checks that the seed repeated it
exactly (the same report, the same scene, node for node).
--soak adds what only a long run shows: an activity with a completion view that never reached
it, and growth of memory (beyond what the picture cache can hold), open files or threads,
sampled every few seconds while the player plays.
--figures appends one JSON line per run (report, memory and open-file samples) to FILE;
--samples appends each sample as it is taken (for watching a long run).
"""

import argparse
import concurrent.futures
import json
import os
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import TIME_FACTOR, Game, GameError  # noqa: E402

SANITIZER_SIGNS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: AddressSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer")
# The activities that end in a completion view, by level.
COMPLETION_VIEWS = {1: "spa_screen_playarea", 2: "HairSpa", 3: "BackSpa", 5: "legspa_screen_playarea",
                    9: "Boy_BearedView", 11: "Room_Cleaning"}
# Fewer events in one of these than this, and missing its completion view is not yet a finding.
ENOUGH_FOR_COMPLETION = 20000
# Beyond what the picture cache can hold, memory may grow this much after the first quarter
# of a long run (the sanitizer's quarantine, the allocator's pools).
SLACK_KB = 96 * 1024
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# A watchdog: the sanitizer build on a machine busy with other builds plays far faster than this.
WATCHDOG_SECONDS, SECONDS_PER_THOUSAND_EVENTS = 300, 120


def check(condition, message):
    if not condition:
        raise GameError(message)


def settle(game):
    """Waits out a fade and any short input pause (the panels pause input for 1 s), and closes a
    grown-up gate the player left up, as a grown-up would: with a tap beside it."""
    for _ in range(8):
        d = game.dump()
        if d["dispatch"] and not d["transition"] and d.get("gate"):
            game.tap(5, 5)
            game.wait(0.1)
            continue
        if d["dispatch"] and not d["transition"]:
            return d
        game.wait(0.25)
    raise GameError(f"input stays switched off on {d['scene']}")


def leave_to_level_screen(game):
    """Back keys (answered by the host's callback) until the level screen, starting a new game
    from the main screen if the player ended there."""
    for _ in range(4):
        d = settle(game)
        if d["scene"] == "LevelScreen":
            return d
        if d["scene"] == "Loading_Screen":
            game.wait_for_scene("Mainscreen", seconds=12, step=1)
            continue
        if d["scene"] == "Mainscreen":
            game.tap_node(game.one("Play_Button.png", state=d))
        else:
            before = d["scene"]
            game.key_back()
            game.host("KeybackCalled")
            game.wait(0.5)
            check(game.dump()["scene"] != before, f"the back key did not leave {before}")
    raise GameError(f"never reached the level screen, still on {game.dump()['scene']}")


def parse_report(text):
    """The player's log line "monkey seed=.. events=.. kinds=a:1,b:2 ..." as a dict of dicts."""
    out = {}
    for word in text.split()[1:]:
        key, _, value = word.partition("=")
        if key in ("seed", "events"):
            out[key] = int(value)
        elif key == "stuck":
            out[key] = [] if value == "none" else value.split(",")
        else:
            out[key] = {} if value == "none" else {k: int(v) for k, _, v in (p.rpartition(":") for p in value.split(","))}
    return out


class Sampler:
    """Resident memory and open files of a process, every `every` seconds, in a thread."""

    def __init__(self, pid, every, label="", stream=None):
        self.pid, self.every, self.samples, self._stop = pid, every, [], threading.Event()
        self.label, self.stream = label, stream
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._start = time.monotonic()
        self._thread.start()

    def _run(self):
        while not self._stop.is_set():
            try:
                with open(f"/proc/{self.pid}/status") as f:
                    status = dict(line.split(":", 1) for line in f if ":" in line)
                rss = int(status["VmRSS"].split()[0])
                threads = int(status["Threads"])
                files = len(os.listdir(f"/proc/{self.pid}/fd"))
                self.samples.append((round(time.monotonic() - self._start, 1), rss, files, threads))
                if self.stream:
                    with open(self.stream, "a") as f:
                        f.write(json.dumps([self.label, *self.samples[-1]]) + "\n")
            except (OSError, KeyError, ValueError):
                return
            self._stop.wait(self.every)

    def stop(self):
        self._stop.set()
        self._thread.join()


def picture_size(path):
    """(width, height) of a PNG or JPEG from its header, or (0, 0)."""
    with open(path, "rb") as f:
        data = f.read(1 << 16)
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    i = 2
    while data[:2] == b"\xff\xd8" and i + 9 < len(data):
        if data[i] != 0xFF:
            break
        marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + length
    return 0, 0


def picture_cache_bound_kb():
    """Every picture of the game decoded, twice over: the cache's pixels and the GL driver's copy."""
    total = 0
    for name in os.listdir(ASSETS):
        if name.lower().endswith((".png", ".jpg", ".jpeg")):
            w, h = picture_size(os.path.join(ASSETS, name))
            total += w * h * 4
    return 2 * total // 1024


def growth_findings(samples, cache_kb):
    """Growth of memory beyond what the picture cache can hold, growth of open files or threads
    (a late visit to a new activity fills the cache late, so late growth alone is no finding). Memory is the median of a few samples around each point: a
    sanitizer's quarantine makes single samples swing by a hundred megabytes."""
    if len(samples) < 8:
        return []

    def around(i, field):
        window = sorted(x[field] for x in samples[max(0, i - 2):i + 3])
        return window[len(window) // 2]

    n = len(samples)
    quarter, last = around(n // 4, 1), around(n - 3, 1)
    found = []
    if last - quarter > cache_kb + SLACK_KB:
        found.append(f"memory grew from {quarter // 1024} MB to {last // 1024} MB, more than the "
                     f"picture cache holds ({cache_kb // 1024} MB)")
    if samples[-1][2] > samples[n // 4][2] + 4:
        found.append(f"open files grew from {samples[n // 4][2]} to {samples[-1][2]}")
    if samples[-1][3] > samples[n // 4][3] + 2:
        found.append(f"threads grew from {samples[n // 4][3]} to {samples[-1][3]}")
    return found


def one_run(binary, events, level, seed, flags, soak, stream=None):
    where = f"level {level}" if level else "start-up"
    label = f"{where} seed {seed} {' '.join(flags)}".strip()
    args = ["--monkey", str(events), "--seed", str(seed), *flags] + (["--level", str(level)] if level else [])
    with Game(binary, *args) as game:
        sampler = Sampler(game.proc.pid, every=max(1.0, events / 20000), label=label, stream=stream)
        limit = (WATCHDOG_SECONDS + events * SECONDS_PER_THOUSAND_EVENTS / 1000) * TIME_FACTOR
        if "--draw-every-frame" in flags:
            limit *= 10  # each frame drawn by a software GL driver
        fired = threading.Event()

        def hang():
            fired.set()
            game.proc.kill()

        watchdog = threading.Timer(limit, hang)
        watchdog.start()
        try:
            after_player = settle(game)
        except GameError as e:
            cause = f"no answer within {limit:.0f} s (a hang)" if fired.is_set() else "it ended"
            raise GameError(f"{label}: the game stopped answering, {cause}: {e}\n{game._read_stderr()[-4000:]}")
        finally:
            watchdog.cancel()
            sampler.stop()
        findings = []
        monkey = after_player.get("monkey")
        if not monkey:
            findings.append("no report in the dump")
        reports = game.logged("monkey ")
        report = parse_report(reports[-1]) if reports else {}
        if not reports:
            findings.append("no report line in the log")
        for stuck in report.get("stuck", []):
            findings.append(f"stuck: {stuck} (seed {seed})")
        passed = game.logged("host gate pass")
        if passed:
            findings.append(f"the random player got through the grown-up gate {len(passed)} times")
        if soak:
            name = COMPLETION_VIEWS.get(level)
            played = report.get("played", {}).get(name, 0)
            if name and played >= ENOUGH_FOR_COMPLETION and not report.get("completions", {}).get(name):
                findings.append(f"{name} never reached its completion view in {played} events")
            findings += growth_findings(sampler.samples, picture_cache_bound_kb())
        leave_to_level_screen(game)
        # A tap on a live button still works: the back spa's level button opens it.
        game.tap_node(game.one("LevelScreen_Level_3.png"))
        game.wait_for_scene("BackSpa", seconds=2)
        missing = game.logged("missing ")
        if missing:
            findings.append(f"missing assets: {missing[:5]}")
        status = game.close()
        if status != 0:
            findings.append(f"status {status}")
        bad = [line for line in game.stderr.splitlines() if any(s in line for s in SANITIZER_SIGNS)]
        if bad:
            findings.append("sanitizer report:\n" + game.stderr[-4000:])
        return {"run": label, "level": level, "seed": seed, "flags": flags, "events": events,
                "ended_on": after_player["scene"], "report": report, "samples": sampler.samples,
                "findings": findings}


def replay(binary, events, level, seed, flags):
    """The dump after a run, without the parts that are not the game's (frame counts match too)."""
    args = ["--monkey", str(events), "--seed", str(seed), *flags] + (["--level", str(level)] if level else [])
    with Game(binary, *args) as game:
        d = game.dump()
        return d, game.logged("monkey ")


def check_repeats(binary, events, run):
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        (first, line1), (second, line2) = pool.map(lambda _: replay(binary, events, *run), range(2))
    check(line1 == line2, f"the same seed gave two reports:\n{line1}\n{line2}")
    for key in ("scene", "frame", "nodes", "settings", "globals", "monkey"):
        check(first[key] == second[key], f"the same seed gave a different {key} after the run")
    print(f"level {run[0]} seed {run[1]}: the seed repeats the run exactly")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary")
    ap.add_argument("events", type=int)
    ap.add_argument("--levels", default="", help="comma-separated levels; none: from start-up")
    ap.add_argument("--seeds", default="1")
    ap.add_argument("--videos", default="watched")
    ap.add_argument("--host-back", default="leave")
    ap.add_argument("--scale-view", default="", help="banner factor for every other run")
    ap.add_argument("--draw-every-frame", action="store_true")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--repeat", action="store_true")
    ap.add_argument("--soak", action="store_true")
    ap.add_argument("--figures")
    ap.add_argument("--samples", help="append each memory sample to this file as it is taken")
    a = ap.parse_args()
    levels = [int(x) for x in a.levels.split(",") if x] or [0]
    runs = []
    for level in levels:
        for seed in (int(x) for x in a.seeds.split(",")):
            for video in a.videos.split(","):
                for back in a.host_back.split(","):
                    flags = ["--host-video", video, "--host-back", back]
                    if a.scale_view and len(runs) % 2:
                        flags += ["--scale-view", a.scale_view]
                    if a.draw_every_frame:
                        flags.append("--draw-every-frame")
                    runs.append((level, seed, flags))
    if a.repeat:
        check_repeats(a.binary, a.events, runs[0])
        return
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(one_run, a.binary, a.events, *r, a.soak, a.samples): r for r in runs}
        for future in concurrent.futures.as_completed(futures):
            try:
                result = future.result()
            except GameError as e:
                level, seed, flags = futures[future]
                result = {"run": f"level {level} seed {seed} {' '.join(flags)}", "findings": [str(e)], "report": {}}
            r = result["report"]
            print(f"{result['run']}: {a.events} events, entered {r.get('entered', {})}, steps {r.get('steps', {})}, "
                  f"completions {r.get('completions', {})}, ended on {result.get('ended_on')}"
                  + ("".join(f"\n  FINDING {f}" for f in result["findings"])), flush=True)
            if a.figures:
                with open(a.figures, "a") as f:
                    f.write(json.dumps(result) + "\n")
            if result["findings"]:
                failed.append(result["run"])
    if failed:
        raise SystemExit(f"{len(failed)} of {len(runs)} runs found faults: {failed}")


if __name__ == "__main__":
    main()
