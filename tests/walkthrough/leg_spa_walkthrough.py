"""The leg spa played from the level screen to its completion view, as a child would play it.

Each tool is taken through its button on the sliding tool panel (found in the dump among the
panel's pictures on screen) and dragged from where it waits, above the panel, over what the
dump shows of the legs: the long hairs, the two leg masks, the wax strips laid on and pulled
off with a tap, the bubbles and the drops. Every step is checked in the dump and the event log
and photographed. The run leaves once by the settings panel's menu button and once (opened with
--level 5) by the back key, which leaves without a fade.

Usage: leg_spa_walkthrough.py VELVARINE_BINARY [--shots DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from face_spa_walkthrough import FaceSpaWalk, check  # noqa: E402
from game_driver import Game, centre, walkthrough_run  # noqa: E402

HAIR = "Long_Hairbrindleholt.png"
BUBBLE = "leg_spa_Bubble_brindleholt.png"
MASKS = ("left_leg_mask_1brindleholt.png", "right_leg_mask_1brindleholt.png")
AFTER_WAX = ("L_Leg_afterwax_left_leg_brindleholt.png", "R_Leg_afterwax_brindleholt.png")
STRIPS = ("leg_wax_anim1_brindleholt.png", "right_leg_wax_anim1_brindleholt.png")
MARKER_REACH = (-80, 20)  # the tweezer's and the mask's marker from the finger


class LegSpaWalk(FaceSpaWalk):
    def bubbles(self, state=None):
        return [n for n in (state or self.game.dump())["nodes"] if n["picture"] == BUBBLE]

    def play(self):
        game = self.game
        game.shot("leg-spa-start")

        # 1. The tweezer plucks the ten long hairs.
        since = game.dump()["time"]
        t = self.take("tweezer_panel_brindleholt.png", "tweezer_1brindleholt.png")
        hairs = [centre(n) for n in game.find(HAIR)]
        self.work(t, [(x - MARKER_REACH[0], y - MARKER_REACH[1]) for x, y in hairs], 12)
        check(all(n["scaleX"] == 0 for n in game.find(HAIR)), "long hairs left")
        self.ended(since, "ohwow.mp3", "step-1-tweezer")
        self.settle()

        # 2. The leg mask: the left leg is served away from the right mask, which comes first where they overlap.
        since = game.dump()["time"]
        t = self.take("Leg_Mask_tool_brindleholt.png", "Leg_Mask_tool_brindleholt.png")
        left, right = (game.one(m) for m in MASKS)
        lx = (left["box"][0] + right["box"][0]) / 2  # left of the right mask's box
        rx = (left["box"][2] + right["box"][2]) / 2  # right of the left mask's box
        points = [(lx - MARKER_REACH[0], 600 - MARKER_REACH[1]), (rx - MARKER_REACH[0], 630 - MARKER_REACH[1])]
        self.work(t, points, 84)
        check(all(game.one(m)["opacity"] == 255 for m in MASKS), "the leg masks are not on")
        self.ended(since, "ohwow.mp3", "step-2-mask")
        self.settle()

        # 3. The wax strips: each laid on its leg; the panel then slides on.
        since = game.dump()["time"]
        game.tap_node(self.panel_button("WX_pannel_brindleholt.png"))
        game.wait(1.1)
        for i, picture in enumerate(STRIPS):
            strips = [n for n in game.dump()["nodes"] if n["picture"] == picture]
            on_leg = next(n for n in strips if not n["visible"])
            in_hand = min(strips, key=lambda n: abs(n["x"] - 630) + abs(n["y"] - 512))
            game.drag(*centre(in_hand), on_leg["x"], on_leg["y"], 12)
            game.wait(1.1)
        check(all(n["visible"] for n in game.find(STRIPS[0]) + game.find(STRIPS[1]) if n["x"] < 768), "a strip is not on its leg")
        self.ended(since, None, "step-3-strips-on")
        self.settle(True)

        # 4. Each strip is pulled off with a tap; the smooth skin shows.
        since = game.dump()["time"]
        for picture in STRIPS:
            strip = next(n for n in game.dump()["nodes"] if n["picture"] == picture and n["visible"] and n["x"] < 768)
            game.tap_node(strip)
            game.wait(0.8)
            game.shot("step-4-pulling")
        game.wait(2.0)
        check(all(game.one(a)["opacity"] == 250 for a in AFTER_WAX), "the waxed skin does not show")
        self.ended(since, "ohwow.mp3", "step-4-waxed")

        # 5. The soap lathers twenty bubbles.
        since = game.dump()["time"]
        t = self.take("sop_01_brindleholt.png", "sop_03_brindleholt.png")
        self.work(t, [(n["x"], n["y"]) for n in self.bubbles()], 100)
        check(all(n["scaleX"] == 1 for n in self.bubbles()), "bubbles missing")
        self.ended(since, "ohwow.mp3", "step-5-soap")
        self.settle()

        # 6. The shower rinses them off, leaving drops.
        since = game.dump()["time"]
        t = self.take("shower_panel_brindleholt.png", "shower_brindleholt.png")
        self.work(t, [(n["x"], n["y"]) for n in self.bubbles()], 80)
        check(all(n["scaleX"] == 0 for n in self.bubbles()), "bubbles left")
        check(any(f == "shower.mp3" and loop for f, _, loop in game.sounds(since)), "the shower did not loop its sound")
        self.ended(since, "cool.mp3", "step-6-shower")
        self.settle()

        # 7. The towel dries the drops; the completion view follows 0.8 s later.
        since = game.dump()["time"]
        t = self.take("Towel-button_brindleholt.png", "Towel-use_brindleholt.png")
        self.work(t, [centre(d) for d in self.drops()], 80)
        check(all(d["scaleX"] == 0 for d in self.drops()), "drops left")
        self.ended(since, "nice1.mp3", "step-7-towel")
        game.wait(1.0)
        check(game.find("black_bg.png"), "no completion view")
        check(game.logged("sound cheering.mp3", since), "no cheering")
        game.shot("completion-view")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    game.open_level(5, scene="legspa_screen_playarea")
    LegSpaWalk(game).play()
    t = game.dump()["time"]
    game.tap_node(game.one("Menu-Button.png"))
    game.wait_for_scene("LevelScreen", seconds=3)
    check(game.logged("host keybackNativeAdDialog", t), "the menu button did not ask the host")
    game.shot("left-by-menu")


def main():
    with walkthrough_run("leg-spa") as (binary, shots):
        with Game(binary, shots_dir=os.path.join(shots, "menu-button")) as game:
            game.start_to_level_screen()
            walk(game)
        print("leg spa walkthrough, leaving by the menu button: done")

        with Game(binary, "--level", "5", shots_dir=os.path.join(shots, "back-key")) as game:
            game.wait_for_scene("legspa_screen_playarea", seconds=3)
            game.key_back()
            game.wait(0.1)
            state = game.dump()
            check(state["scene"] == "LevelScreen" and not state["transition"], "the back key did not leave at once")
            game.shot("left-by-back-key")
        print("leg spa walkthrough, leaving by the back key: done")


if __name__ == "__main__":
    main()
