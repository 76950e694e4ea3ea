"""The headless runner's script lines, flags, dump and log, as other programs rely on them.

Usage: runner_test.py VELVARINE_BINARY
"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import TIME_FACTOR, Game, centre  # noqa: E402

BINARY = None

NODE_FIELDS = {"path", "type", "picture", "x", "y", "lx", "ly", "box", "scaleX", "scaleY", "rotation", "opacity",
               "visible", "shown", "enabled", "tag", "z"}


def run(script, *flags, env=None):
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [BINARY, "--headless", "--store", os.path.join(tmp, "s.db"), *flags]
        if script is not None:
            cmd += ["--script", "-"]
        p = subprocess.run(cmd, input=script, capture_output=True, text=True, timeout=60 * TIME_FACTOR,
                           env={**os.environ, **(env or {})})
        return p.returncode, p.stdout, p.stderr


class ScriptErrors(unittest.TestCase):
    def test_a_bad_line_ends_the_run_with_status_2_naming_it(self):
        bad = ["bogus 1 2", "wait", "wait -1", "wait soon", "down 1", "tap 1 2 3", "tap a b", "drag 1 2 3 4",
               "drag 1 2 3 4 0", "drag 1 2 3 4 x", "key home", "key", "host NoSuchCallback", "host", "shot",
               "dump", "up 5 5", "move 5 5"]
        for line in bad:
            with self.subTest(line=line):
                status, out, err = run(f"# a comment\n\nwait 0.1   # trailing comment\n{line}\ndump -\n")
                self.assertEqual(status, 2)
                self.assertIn("line 4", err)
                self.assertIn(line, err)
                self.assertEqual(out, "", "nothing after the bad line runs")

    def test_the_one_finger_cannot_go_down_twice(self):
        for script in ["down 5 5\ndown 6 6\n", "down 5 5\ntap 6 6\n", "down 5 5\ndrag 1 1 2 2 3\n"]:
            with self.subTest(script=script):
                status, _, err = run(script)
                self.assertEqual(status, 2)
                self.assertIn("line 2", err)

    def test_bad_flags_give_status_2(self):
        for flags in [["--level", "0"], ["--level", "13"], ["--host-back", "maybe"], ["--host-video", "yes"],
                      ["--host-rate", "now"], ["--host-exit", "never"], ["--scale-view", "wide"],
                      ["--monkey", "-1"], ["--seed", "x"], ["--no-such-flag"]]:
            with self.subTest(flags=flags):
                status, _, _ = run("", *flags)
                self.assertEqual(status, 2)

    def test_an_unreadable_script_file_gives_status_2(self):
        status, _, err = run(None, "--script", "/nonexistent/script.txt")
        self.assertEqual(status, 2)


class Dump(unittest.TestCase):
    def test_the_dump_has_every_field(self):
        with Game(BINARY, "--level", "3") as g:
            d = g.dump()
            self.assertTrue({"scene", "transition", "frame", "time", "dispatch", "nodes", "settings",
                             "globals"} <= d.keys())
            self.assertEqual(d["scene"], "BackSpa")
            self.assertIs(d["transition"], False)
            self.assertIs(d["dispatch"], True)
            for n in d["nodes"]:
                self.assertEqual(set(n), NODE_FIELDS)
                self.assertRegex(n["path"], r"^\d+(/\d+)*$")
                self.assertEqual(len(n["box"]), 4)
            # Drawing order: a node comes after its negative-z children and before the others,
            # and the layer is the first node.
            self.assertEqual(d["nodes"][0]["path"], "0")
            buttons = [n for n in d["nodes"] if n["type"] == "Button"]
            self.assertTrue(buttons and all(isinstance(b["enabled"], bool) for b in buttons))
            sprites = [n for n in d["nodes"] if n["type"] == "Sprite"]
            self.assertTrue(all(s["enabled"] is None for s in sprites))
            # A hidden stone: its own flag and its shown state are both false; a live sprite is shown.
            stone = g.one("BackSpa_stone 1.png", state=d)
            self.assertEqual((stone["visible"], stone["shown"], stone["tag"]), (False, False, 1))
            # Saved settings are integers and booleans; globals carry the game's names.
            self.assertTrue(all(type(v) in (int, bool) for v in d["settings"].values()))
            self.assertEqual(d["globals"]["Level_no"], 3)
            self.assertEqual(d["globals"]["Setting_BackSpa"], "Setting_Playarea")

    def test_during_a_fade_the_incoming_screen_is_dumped(self):
        with Game(BINARY, "--level", "3") as g:
            g.key_back()  # the host answers "leave": the back spa fades to the level screen
            g.wait(0.05)
            d = g.dump()
            self.assertEqual((d["scene"], d["transition"]), ("LevelScreen", True))
            self.assertTrue(any(n["picture"] == "LevelScreen_Level_3.png" for n in d["nodes"]))
            g.wait(0.4)
            d = g.dump()
            self.assertEqual((d["scene"], d["transition"]), ("LevelScreen", False))

    def test_dump_to_a_file(self):
        with tempfile.TemporaryDirectory() as tmp, Game(BINARY) as g:
            path = os.path.join(tmp, "d.json")
            g.send(f"dump {path}")
            g.dump()
            with open(path) as f:
                self.assertEqual(json.load(f)["scene"], "Loading_Screen")

    def test_host_lines_reach_the_globals_at_the_next_frame(self):
        with Game(BINARY) as g:
            for name, global_name in [("KeybackCalled", "Is_keyBackClicked"), ("AppRated", "Is_App_Rated")]:
                with self.subTest(name=name):
                    self.assertIs(g.dump()["globals"][global_name], False)
                    g.host(name)
                    self.assertIs(g.dump()["globals"][global_name], True)


class Level(unittest.TestCase):
    def test_level_opens_the_activity_without_the_level_screen(self):
        with Game(BINARY, "--level", "3") as g:
            d = g.dump()
            self.assertEqual(d["scene"], "BackSpa")
            self.assertEqual(d["globals"]["Level_no"], 3)
            scenes = g.logged("scene ")
            self.assertEqual(scenes, ["scene Loading_Screen", "scene BackSpa"])
            self.assertEqual(g.logged("host showFullAd"), [], "the level screen's advertisement draw is skipped")


class Log(unittest.TestCase):
    def test_log_lines(self):
        with Game(BINARY, "--level", "3") as g:
            g.wait(2)
            g.dump()
            # The back spa asks for the banner factor every frame, but it is logged once.
            self.assertEqual(g.logged("host getScaleLevel"), ["host getScaleLevel"])
            self.assertEqual(g.logged("volume "), ["volume music 0.3", "volume effects 1"] * 2)
            # The soap: a looping sound while it rubs, stopped when the finger lifts.
            g.tap_node(g.tool_button(1))
            g.wait(1)
            spot = g.find(picture="face_spa_babble.png")[0]
            g.drag(600, 800, *centre(spot), 10)
            g.dump()
            loops = [(f, i) for f, i, loop in g.sounds() if loop]
            self.assertEqual(loops[0][0], "Bubble_playing.mp3")
            self.assertIn(f"stop-sound {loops[0][1]}", g.logged("stop-sound "))
            # Sound off in the settings panel sets both volumes to 0.
            g.tap_node(g.one("Setting-Button.png"))
            g.wait(1.2)
            g.tap_node(g.one("Sound-On.png"))
            g.dump()
            self.assertEqual(sorted(g.logged("volume ")[-2:]), ["volume effects 0", "volume music 0"])
            # Leaving replaces the scene: logged when the fade starts.
            g.key_back()
            g.wait(0.05)
            d = g.dump()
            self.assertEqual(d["transition"], True)
            self.assertEqual(g.logged("scene ")[-1], "scene LevelScreen")
            self.assertEqual(g.logged("host keybackNativeAdDialog"), ["host keybackNativeAdDialog"])
            for t, text in g.log():
                self.assertRegex(text, r"^(host \w+|sound .+ \d+( loop)?|stop-sound (\d+|all)|volume (music|effects) "
                                       r"[\d.]+|scene \w+|missing .+)$")

    def test_missing_assets_are_logged(self):
        with tempfile.TemporaryDirectory() as empty:
            status, out, _ = run("", "--level", "3", "--log", "-", env={"VELVARINE_ASSETS": empty})
        self.assertEqual(status, 0)
        self.assertIn("missing BackSpa_char.png", out)
        self.assertRegex(out, re.compile(r"^\d+\.\d{3} missing Quillamoor\.mp3$", re.M))


class Shot(unittest.TestCase):
    def test_shot_writes_a_screen_sized_png(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "start.png")
            status, _, _ = run(None, "--shot", path, "--level", "3")
            self.assertEqual(status, 0)
            with open(path, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")), (768, 1024))


class EndingARun(unittest.TestCase):
    """SIGTERM and SIGINT end a headless run soon, in a long random run and waiting for a line;
    a script that ends with a share still keeps and logs its picture."""

    def test_a_share_on_the_last_line_is_kept_and_logged(self):
        with tempfile.TemporaryDirectory() as tmp:
            g = Game(BINARY, "--level", "3", "--host-gate", "pass", workdir=tmp)
            g.wait(1)
            g.tap_node(g.one("Setting-Button.png"))
            g.wait(1.2)
            g.tap_node(g.one("Share-Button.png"))  # the picture is taken as the release is drawn
            self.assertEqual(g.close(), 0, g.stderr)
            kept = os.listdir(g.pictures)
            self.assertEqual(len(kept), 1)
            self.assertIn("picture " + os.path.join(g.pictures, kept[0]), [text for _, text in g.log()])

    def test_an_end_signal_ends_the_run(self):
        for sig in (signal.SIGTERM, signal.SIGINT):
            for how in ("monkey", "script"):
                with self.subTest(signal=sig.name, run=how), tempfile.TemporaryDirectory() as tmp:
                    cmd = [BINARY, "--headless", "--store", os.path.join(tmp, "s.db")]
                    cmd += ["--monkey", "100000000", "--log", "-"] if how == "monkey" else ["--script", "-"]
                    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                         text=True, bufsize=1)
                    try:
                        if how == "script":
                            p.stdin.write("dump -\n")
                            p.stdin.flush()
                        self.assertTrue(p.stdout.readline(), "the run started")  # a log line or the dump
                        p.send_signal(sig)
                        # Generous under load; without its handling the run would never end.
                        status = p.wait(timeout=30)
                    finally:
                        if p.poll() is None:
                            p.kill()
                            p.wait()
                        p.stdin.close()
                        p.stdout.close()
                    self.assertEqual(status, 128 + sig)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main()
