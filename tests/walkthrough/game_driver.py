"""Plays the game through the headless runner, the way a child would: with real touches.

Starts ``velvarine --headless --script - --log FILE --store FILE`` and writes script lines to
its standard input; ``dump -`` answers with one JSON line on standard output, which is how
the driver sees the game (and waits for it: every line before a dump has run when the dump
arrives). Coordinates are design units, y up, as in the script lines.

    from game_driver import Game

    with Game(binary, shots_dir="/tmp/shots") as game:
        game.start_to_level_screen()            # waits out loading, taps play
        game.open_level(6)                      # scrolls to "LevelScreen_Level_6.png", taps it
        button = game.tool_button(1)            # scrolls the tool list until button 1 is shown
        game.tap_node(button)
        spot = game.find(picture="face_spa_babble.png")[0]
        game.drag(400, 800, *game.centre(spot)) # tools are worked from above the tool strip
        assert game.logged("sound Bubble_playing.mp3")
        game.shot("soap")                       # shots_dir/NN-soap.png
    # leaving the block ends the run and checks the exit status is 0

Nodes are the dicts of the dump (path, type, picture, x, y, box, opacity, shown, enabled, tag...).
Log lines are (time, text) pairs, e.g. (12.5, "sound tap_sound.mp3 3").
"""

import argparse
import contextlib
import json
import os
import subprocess
import tempfile
import time

SCREEN_W, SCREEN_H = 768, 1024
# How many times slower than a debug build this build runs (the sanitizers'): wall-clock limits
# are multiplied by it. ctest sets it from the build's preset.
TIME_FACTOR = float(os.environ.get("VELVARINE_TIME_FACTOR") or 1)


class GameError(AssertionError):
    pass


def centre(node):
    left, bottom, right, top = node["box"]
    return ((left + right) / 2, (bottom + top) / 2)


def on_screen(node, margin=0):
    """True if the node's whole box is on the screen (at least `margin` inside its edges)."""
    left, bottom, right, top = node["box"]
    return left >= margin and bottom >= margin and right <= SCREEN_W - margin and top <= SCREEN_H - margin


def inside(node, point):
    left, bottom, right, top = node["box"]
    return left <= point[0] <= right and bottom <= point[1] <= top


class Game:
    def __init__(self, binary, *flags, shots_dir=None, workdir=None):
        self._tmp = tempfile.TemporaryDirectory(prefix="velvarine-run-") if workdir is None else None
        self.workdir = workdir or self._tmp.name
        self.log_path = os.path.join(self.workdir, "events.log")
        self.store_path = os.path.join(self.workdir, "settings.db")
        self.shots_dir = shots_dir
        self.shot_count = 0
        self.lines = []  # every script line sent, for error messages
        self.status = None  # the exit status, once closed
        self.stderr = ""
        # A shared look is kept as a picture in the run's own folder, unless the caller names one.
        self.pictures = os.path.join(self.workdir, "pictures")
        given = ["--pictures", self.pictures] if "--pictures" not in flags else []
        cmd = [binary, "--headless", "--script", "-", "--log", self.log_path, "--store", self.store_path, *given, *flags]
        # The runner's stderr goes to a file: a pipe nobody reads until the end fills up on a long
        # run (the desktop host prints a line per host call) and would stall the game.
        self._stderr_file = tempfile.TemporaryFile(mode="w+", prefix="velvarine-stderr-")
        self.proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._stderr_file,
                                     text=True, bufsize=1)

    # --- the run ---------------------------------------------------------------------------
    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        status = self.close()
        if kind is None and status != 0:
            raise GameError(f"the runner ended with status {status}: {self.stderr}")
        return False

    def close(self, timeout=60 * TIME_FACTOR):
        """Ends the script and gives the exit status; the runner's stderr is in self.stderr."""
        if self.status is not None:
            return self.status
        if self.proc.stdin and not self.proc.stdin.closed:
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass
        self.proc.stdout.read()
        status = self.status = self.proc.wait(timeout=timeout)
        self.stderr = self._read_stderr()
        self.proc.stdout.close()
        self._stderr_file.close()
        if self._tmp:
            self._tmp.cleanup()
            self._tmp = None
        return status

    def _read_stderr(self):
        self._stderr_file.flush()
        self._stderr_file.seek(0)
        return self._stderr_file.read()

    def send(self, line):
        self.lines.append(line)
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise GameError(f"the runner stopped; last line {line!r}: {self._read_stderr()}")

    # --- script lines ------------------------------------------------------------------------
    def wait(self, seconds):
        self.send(f"wait {seconds}")

    def tap(self, x, y):
        self.send(f"tap {x:.2f} {y:.2f}")

    def drag(self, x1, y1, x2, y2, steps=12):
        self.send(f"drag {x1:.2f} {y1:.2f} {x2:.2f} {y2:.2f} {steps}")

    def down(self, x, y):
        self.send(f"down {x:.2f} {y:.2f}")

    def move(self, x, y):
        self.send(f"move {x:.2f} {y:.2f}")

    def up(self, x, y):
        self.send(f"up {x:.2f} {y:.2f}")

    def path(self, points):
        """One touch along the points: down at the first, a move to each next, up at the last."""
        self.down(*points[0])
        for p in points[1:]:
            self.move(*p)
        self.up(*points[-1])

    def key_back(self):
        self.send("key back")

    def host(self, name):
        self.send(f"host {name}")

    def shot(self, name):
        """A screenshot into shots_dir as NN-name.png (nothing without shots_dir)."""
        if not self.shots_dir:
            return None
        os.makedirs(self.shots_dir, exist_ok=True)
        self.shot_count += 1
        path = os.path.join(self.shots_dir, f"{self.shot_count:02d}-{name}.png")
        self.send(f"shot {path}")
        return path

    def dump(self):
        self.send("dump -")
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise GameError(f"no dump: the runner ended after {self.lines[-3:]}: {self._read_stderr()}")
            if line.startswith("{"):
                self.state = json.loads(line)
                return self.state

    # --- what the dump shows -------------------------------------------------------------------
    def find(self, picture=None, type=None, tag=None, state=None, **fields):
        """Nodes of the latest dump (a fresh one unless `state` is given) matching every given field."""
        state = state or self.dump()
        out = []
        for n in state["nodes"]:
            if picture is not None and n["picture"] != picture:
                continue
            if type is not None and n["type"] != type:
                continue
            if tag is not None and n["tag"] != tag:
                continue
            if any(n.get(k) != v for k, v in fields.items()):
                continue
            out.append(n)
        return out

    def one(self, picture=None, state=None, **fields):
        found = self.find(picture=picture, state=state, **fields)
        if len(found) != 1:
            raise GameError(f"expected one node {picture or fields}, found {len(found)}")
        return found[0]

    def node(self, path, state=None):
        state = state or self.dump()
        for n in state["nodes"]:
            if n["path"] == path:
                return n
        return None

    def scene(self):
        return self.dump()["scene"]

    centre = staticmethod(centre)

    def tap_node(self, node):
        self.tap(*centre(node))

    def wait_for_scene(self, name, seconds=15, step=0.25):
        """Waits until `name` runs and its fade has ended."""
        waited = 0.0
        while True:
            d = self.dump()
            if d["scene"] == name and not d["transition"]:
                return d
            if waited >= seconds:
                raise GameError(f"still on {d['scene']} (transition {d['transition']}) after {seconds} s, not on {name}")
            self.wait(step)
            waited += step

    def leave_by_back_key(self, to="LevelScreen"):
        """Presses back; the host's dialog answers leave, and the game goes to `to`."""
        t = self.dump()["time"]
        self.key_back()
        self.wait_for_scene(to, seconds=3)
        if not self.logged("host keybackNativeAdDialog", t):
            raise GameError("the back key did not ask the host")
        self.shot("left-by-back-key")

    # --- scrolling ------------------------------------------------------------------------
    def container_of(self, node, types=("ScrollView", "ListView"), state=None):
        """The innermost scroll or list view holding the node."""
        state = state or self.state
        best = None
        for n in state["nodes"]:
            if n["type"] in types and node["path"].startswith(n["path"] + "/"):
                if best is None or len(n["path"]) > len(best["path"]):
                    best = n
        return best

    def scroll_into_view(self, find, margin=0, tries=12):
        """Drags the scroll or list view that holds the node until the whole node is on screen.

        `find(state)` gives the node in a dump. The drags begin inside the view's visible part.
        """
        for _ in range(tries):
            state = self.dump()
            node = find(state)
            if node is None:
                raise GameError("the node to scroll to is not in the scene")
            if on_screen(node, margin):
                return node
            view = self.container_of(node, state=state)
            if view is None:
                raise GameError(f"{node['picture']} is off screen and not in a scroll view")
            vl, vb, vr, vt = view["box"]
            vl, vb, vr, vt = max(vl, 0), max(vb, 0), min(vr, SCREEN_W), min(vt, SCREEN_H)
            cx, cy = (vl + vr) / 2, (vb + vt) / 2
            nx, ny = centre(node)
            # Move the node's centre towards the view's centre, at most most of the view per drag.
            dx = max(-(vr - vl) * 0.4, min((vr - vl) * 0.4, cx - nx))
            dy = max(-(vt - vb) * 0.4, min((vt - vb) * 0.4, cy - ny))
            start = (cx - dx / 2, cy - dy / 2)
            self.drag(start[0], start[1], start[0] + dx, start[1] + dy, 10)
            self.wait(0.6)  # lets a bounce settle
        raise GameError(f"{node['picture']} did not come on screen after {tries} drags")

    # --- the log --------------------------------------------------------------------------------
    def log(self):
        """Every log line so far as (time, text). Take a dump first so the lines before it have run."""
        out = []
        try:
            with open(self.log_path) as f:
                for line in f:
                    t, _, text = line.rstrip("\n").partition(" ")
                    out.append((float(t), text))
        except FileNotFoundError:
            pass
        return out

    def logged(self, prefix, since=0.0):
        """Log texts from `since` (virtual seconds) that start with `prefix`."""
        return [text for t, text in self.log() if t >= since and text.startswith(prefix)]

    def wait_for_log(self, prefix, since=0.0, seconds=60):
        """Runs frame after frame until a line from `since` starts with `prefix`: for what the game
        finishes on a thread of its own (a shared picture written to disk), which takes real
        time, not frames. Gives up after `seconds` of real time (scaled by TIME_FACTOR)."""
        deadline = time.monotonic() + seconds * TIME_FACTOR
        while True:
            self.dump()  # every line before it has run
            found = self.logged(prefix, since)
            if found:
                return found
            if time.monotonic() > deadline:
                raise GameError(f"no log line {prefix!r} after {seconds * TIME_FACTOR:.0f} s")
            self.wait(0.0167)  # one frame

    def sounds(self, since=0.0):
        """(file, id, looping) of the sounds started from `since`, in order. File names may hold spaces."""
        out = []
        for text in self.logged("sound ", since):
            words = text[len("sound "):].split(" ")
            loop = words[-1] == "loop"
            if loop:
                words.pop()
            out.append((" ".join(words[:-1]), int(words[-1]), loop))
        return out

    def sound_files(self, since=0.0):
        return [f for f, _, _ in self.sounds(since)]

    # --- the front end ---------------------------------------------------------------------------
    def start_to_level_screen(self):
        """Waits out the loading screen and taps the main screen's play button."""
        self.wait_for_scene("Mainscreen", seconds=15, step=1)
        self.shot("main-screen")
        self.tap_node(self.one("Play_Button.png"))
        return self.wait_for_scene("LevelScreen")

    def open_level(self, level, scene=None):
        """On the level screen: scrolls its button fully on screen and taps it."""
        picture = f"LevelScreen_Level_{level}.png"
        button = self.scroll_into_view(lambda s: next((n for n in s["nodes"] if n["picture"] == picture), None))
        self.shot(f"level-screen-{level}")
        self.tap_node(button)
        if scene:
            return self.wait_for_scene(scene)
        self.wait(0.5)
        return self.dump()

    def tool_button(self, tag, picture_format=None):
        """The activity's tool button `tag`, scrolled fully on screen (a ui Button in the list)."""
        def find(state):
            for n in state["nodes"]:
                if n["type"] == "Button" and n["tag"] == tag and self.container_of(n, ("ListView",), state):
                    if picture_format is None or n["picture"] == picture_format % tag:
                        return n
            return None
        return self.scroll_into_view(find)


@contextlib.contextmanager
def walkthrough_run(name):
    """The command line every walkthrough takes, `BINARY [--shots DIR]`: gives the binary and the
    folder for screenshots (a temporary one, removed at the end, unless --shots names one)."""
    ap = argparse.ArgumentParser(description=f"the {name} walkthrough")
    ap.add_argument("binary")
    ap.add_argument("--shots", help="keep the screenshots in this folder")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix=f"{name}-shots-") as tmp:
        yield args.binary, args.shots or tmp
