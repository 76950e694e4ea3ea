"""Plays the back spa and a makeup unlock in the headless build and keeps the input it sent, as
scripts the browser tests replay with real touches; also writes the headless build's picture of
the back spa's completion view at the end of its script.

Usage: record_scripts.py VELVARINE_BINARY OUT_DIR
Writes OUT_DIR/scripts.json ({"back_spa": [lines], "makeup_unlock": [lines], "more_games": [lines], "share": [lines]}) and
OUT_DIR/back_spa_completion.png.
"""

import json
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "tests", "walkthrough"))
import back_spa_walkthrough as back_spa  # noqa: E402
import makeup_walkthrough as makeup  # noqa: E402
from game_driver import Game  # noqa: E402

SEED = "1"


def inputs(game):
    """The lines that move the game (no dumps, no screenshots)."""
    return [line for line in game.lines if not line.startswith(("dump", "shot"))]


def record_back_spa(binary):
    with Game(binary, "--seed", SEED) as game:
        game.start_to_level_screen()
        back_spa.reach_back_spa(game)
        back_spa.play_back_spa(game)
        return inputs(game)


def record_makeup_unlock(binary):
    with Game(binary, "--seed", SEED) as game:
        game.start_to_level_screen()
        game.open_level(7, scene="makeup_screen_playarea")
        walk = makeup.MakeupWalk(game)
        walk.choose(1)
        walk.show_page_of(1, 2)
        game.tap_node(walk.item(1, 2))  # locked: asks for a video
        game.wait(0.8)
        game.dump()
        if not game.logged("host callRewardedVideo"):
            raise SystemExit("the makeup item did not ask for a video")
        return inputs(game)


def record_fan_button(binary, picture, method):
    with Game(binary, "--seed", SEED) as game:
        game.wait_for_scene("Mainscreen", seconds=15, step=1)
        game.wait(1.5)  # the fade in, and the fan taking taps
        game.tap_node(game.one(picture))
        game.wait(0.5)
        if game.dump()["gate"] is None:
            raise SystemExit(f"the {picture} button did not bring up the grown-up gate before {method}")
        return inputs(game)


def record_more_games(binary):
    return record_fan_button(binary, "More.png", "moreGames")


def record_share(binary):
    return record_fan_button(binary, "Share-Button.png", "shareApp")


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    scripts = {"back_spa": record_back_spa(binary), "makeup_unlock": record_makeup_unlock(binary),
               "more_games": record_more_games(binary),
               "share": record_share(binary)}
    with open(os.path.join(out, "scripts.json"), "w") as f:
        json.dump(scripts, f)
    script = os.path.join(out, "back_spa.txt")
    with open(script, "w") as f:
        f.write("\n".join(scripts["back_spa"]) + "\n")
    # The picture, and how long after the completion view came it was taken (the browser's
    # picture is taken as long after its own completion view).
    shot = os.path.join(out, "back_spa_completion.png")
    log = os.path.join(out, "back_spa.log")
    subprocess.run([binary, "--headless", "--seed", SEED, "--store", os.path.join(out, "settings.db"),
                    "--script", script, "--shot", shot, "--log", log], check=True)
    os.remove(os.path.join(out, "settings.db"))
    with open(log) as f:
        events = [line.split(" ", 1) for line in f.read().splitlines()]
    completion = next(float(t) for t, e in events if e == "host RateUS_PopUp")
    frames = sum(1 if not l.startswith(("wait", "tap", "drag")) else
                 round(60 * float(l.split()[1])) if l.startswith("wait") else
                 2 if l.startswith("tap") else int(l.split()[5]) + 2 for l in scripts["back_spa"])
    scripts["back_spa_shot_after_completion"] = (frames + 1) / 60 - completion
    with open(os.path.join(out, "scripts.json"), "w") as f:
        json.dump(scripts, f)


if __name__ == "__main__":
    main()
