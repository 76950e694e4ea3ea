"""The boy's beard grooming played from the level screen to its completion view, as a child
would play it, then left through the settings panel's menu button.

Every tool is picked through its button as the dump shows it (the tool list is scrolled by
dragging inside it when the button is off screen) and worked with drags that begin above the
tool strip, over the spots, hairs and drops the dump shows. Each step is checked in the dump
(tags, what shows, enabled buttons) and in the event log (the sounds), and photographed: the
half-done shots show the paint layer's old look wiped away along the strokes.

Usage: boy_beard_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, centre, walkthrough_run  # noqa: E402
from tool_steps import ToolSteps, check  # noqa: E402

SPOT = "fire.png"
DROP = "WaterDrops.png"
LONG_BEARD = "Boy_Beared_beared.png"
STUBBLE = "Boy_Beared_beared_Small.png"
FOAM = "Boy_Beared_ShavingFom.png"
HAIRS = ("Boy_Beared_nose_hair_1.png", "Boy_Beared_nose_hair_2.png")
SPOTS, SPOTS_TO_FINISH, DROPS = 65, 55, 15


def above(dy):
    """Where the finger goes for a tool whose marker works `dy` above it."""
    return lambda p: (p[0], p[1] - dy)


class BeardWalk:
    def __init__(self, game):
        self.game = game
        self.steps = ToolSteps(game, "Boy_BearedView_button_%d.png")

    def shows(self, picture, state):
        return self.game.one(picture, state=state)["shown"]

    def spots(self, state, tag=None):
        """The beard spots (the brush shares their picture but not their z-order)."""
        return [n for n in state["nodes"] if n["picture"] == SPOT and n["z"] == 20 and (tag is None or n["tag"] == tag)]

    def spot_step(self, tool, nxt, finger_of, sound, name):
        """A paint step: half the spots, a photograph, then on until 55 of 65 are done."""
        game, steps = self.game, self.steps
        since = steps.pick(tool)["time"]
        game.shot(f"{name}-picked")
        state = game.dump()
        check(len(self.spots(state, 1)) == SPOTS, f"tool {tool} does not start from 65 untreated spots")
        first = self.spots(state, 1)[:4]
        steps.stroke_over(state, [finger_of(centre(n)) for n in first])
        game.shot(f"{name}-half")
        state = steps.work_spots(SPOT, 1, finger_of, steps.step_ended(tool, nxt))
        treated = len(self.spots(state, 2))
        check(SPOTS_TO_FINISH <= treated < SPOTS, f"the step of tool {tool} ended with {treated} spots treated")
        steps.looped(sound, since)
        game.wait(1.0)
        game.shot(f"{name}-done")
        steps.celebrated(since, after=0.2)
        return state

    def play(self):
        game, steps = self.game, self.steps
        state = game.open_level(9, scene="Boy_BearedView")
        check(state["globals"]["Level_no"] == 9, "Level_no is not 9")
        game.shot("beard-start")
        check(steps.enabled_buttons(state) == [1], f"at the start buttons {steps.enabled_buttons(state)} are enabled")
        check(self.shows(LONG_BEARD, state) and self.shows(STUBBLE, state) and not self.shows(FOAM, state),
              "the boy does not start with his long beard")
        check(len(self.spots(state)) == SPOTS, f"{len(self.spots(state))} beard spots")

        # Before any tool is chosen, strokes over his face change nothing.
        steps.stroke_over(state, [centre(n) for n in self.spots(state)[:8]])
        after = game.dump()
        check(len(self.spots(after, 1)) == SPOTS, "a stroke before picking a tool treated a spot")
        check(not [f for f in game.sound_files(state["time"]) if f != "tap_sound.mp3"], "a stroke before picking made a sound")

        # 1. Trimmer: 80 above the finger, it cuts the long beard down to stubble.
        state = self.spot_step(1, 2, above(80), "trimmer sound.mp3", "trim")
        check(not self.shows(LONG_BEARD, state) and self.shows(STUBBLE, state), "no stubble after the trimmer")

        # 2. Scissors: one stroke under his nose snips both hairs.
        since = steps.pick(2)["time"]
        state = game.dump()
        hairs = [game.one(p, state=state) for p in HAIRS]
        check(all(h["tag"] == 1 and h["shown"] for h in hairs), "the nose hairs are not there to cut")
        (x1, y1), (x2, y2) = centre(hairs[0]), centre(hairs[1])
        between = ((x1 + x2) / 2, (y1 + y2) / 2 - 80)
        steps.stroke_over(state, [(between[0] + 120, between[1] - 60), between])
        state = game.dump()
        check(all(game.one(p, state=state)["tag"] == 2 for p in HAIRS), "not both nose hairs are cut")
        check(steps.step_ended(2, 3)(state), "the snipping did not end with both hairs")
        check(game.sound_files(since).count("scissor_Cut.mp3") == 2, "the scissors did not snip twice")
        game.shot("snip")
        game.wait(1.1)
        state = game.dump()
        check(not any(game.one(p, state=state)["shown"] for p in HAIRS), "a cut nose hair still shows after 1 s")
        game.wait(1.5)
        check(game.one("Boy_Beared_Scisor_use_1.png")["x"] == 1200, "the scissors did not leave")
        steps.celebrated(since, after=0)

        # 3. Shaving brush: foam over the stubble, 80 above the finger.
        state = self.spot_step(3, 4, above(80), "Cream_playing.mp3", "foam")
        check(self.shows(FOAM, state) and self.shows(STUBBLE, state), "no foam on his chin after the brush")

        # 4. Razor: at the finger, it shaves the foam and stubble away.
        state = self.spot_step(4, 5, above(0), "razer.mp3", "shave")
        check(not self.shows(FOAM, state) and not self.shows(STUBBLE, state), "foam or stubble left after the razor")

        # 5. Shower: wets his face 150 above the finger; the drops drip.
        since = steps.pick(5)["time"]
        state = steps.work_spots(DROP, 1, above(150), steps.step_ended(5, 6))
        drops = game.find(DROP, state=state)
        check(len(drops) == DROPS and all(d["tag"] == 2 and d["shown"] for d in drops), "not every drop is wet")
        steps.looped("shower_playing.mp3", since)
        game.wait(0.5)
        game.shot("shower-done")
        steps.celebrated(since, after=0.6)

        # 6. Towel: dries the drops with its three-fold marker; then the completion view.
        since = steps.pick(6)["time"]
        state = steps.work_spots(DROP, 2, above(0), steps.step_ended(6, None))
        check(all(d["tag"] == 1 and not d["shown"] for d in game.find(DROP, state=state)), "a drop is left after the towel")
        steps.looped("towel_playing.mp3", since)
        game.shot("towel-done")
        check("cheering.mp3" not in game.sound_files(since), "the completion view came at once")
        game.wait(1.2)
        state = game.dump()
        check(state["scene"] == "Boy_BearedView", f"left the beard grooming for {state['scene']}")
        check("cheering.mp3" in game.sound_files(since), "no cheering")
        check(any(n["picture"] == "black_bg.png" and n["shown"] for n in state["nodes"]), "no dimmer over the scene")
        check(game.logged("host RateUS_PopUp", since), "the rating dialog was not asked for")
        game.wait(1.5)
        game.shot("completion-view")

        # The fan is open: its menu button leads back to the level screen.
        since = game.dump()["time"]
        menu = game.one("Menu-Button.png")
        check(menu["enabled"] and menu["shown"], "the menu button is not offered")
        game.tap_node(menu)
        game.wait_for_scene("LevelScreen", seconds=3)
        check(game.logged("host keybackNativeAdDialog", since), "the menu button did not ask the host")
        game.shot("left-by-menu")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    BeardWalk(game).play()


def main():
    with walkthrough_run("beard") as (binary, shots):
        with Game(binary, "--seed", "2", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("beard grooming: played to the completion view and back to the levels")


if __name__ == "__main__":
    main()
