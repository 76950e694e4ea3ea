"""The face spa played from the level screen to its completion view, as a child would play it.

Each of the fifteen tools is taken through its button on the sliding tool panel (the button
is found in the dump among the panel's pictures on screen) or, for the cucumbers, by a touch
anywhere; then the tool is dragged from where it waits, above the panel, over what the dump
shows of her face. Every step is checked in the dump and in the event log and photographed.
The run leaves once by the settings panel's menu button and once (opened with --level 1) by
the back key, which leaves without a fade.

Usage: face_spa_walkthrough.py VELVARINE_BINARY [--shots DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, centre, on_screen, walkthrough_run  # noqa: E402

FOAM = "soap_mask_brindleholt.png"
DUST = "spa_maskdust_brindleholt.png"
DROP = "WaterDrops.png"
PIMPLE = "Spa_pimple_brindleholt.png"
PATCH = "blackdot_brindleholt.png"
MASKS = {1: "mask_01_brindleholt.png", 2: "mask_02_brindleholt.png"}
SLICE = "cucumber_01_brindleholt.png"
NOWHERE = (700, 300)  # on no tool, spot or button


def check(ok, what):
    if not ok:
        raise GameError(what)


class FaceSpaWalk:
    def __init__(self, game):
        self.game = game

    def panel(self, state):
        return next(n for n in state["nodes"] if n["type"] == "LayerColor" and n["z"] == 100)

    def panel_button(self, picture):
        """The button of that picture on the panel's page on screen."""
        state = self.game.dump()
        root = self.panel(state)["path"] + "/"
        found = [n for n in state["nodes"] if n["picture"] == picture and n["path"].startswith(root) and on_screen(n)]
        check(len(found) == 1, f"{picture}: {len(found)} on the panel's page")
        return found[0]

    def tool(self, picture):
        """The in-hand tool waiting beside the face (above the panel)."""
        state = self.game.dump()
        found = [n for n in state["nodes"] if n["picture"] == picture and n["shown"] and on_screen(n)
                 and n["z"] >= 0 and centre(n)[1] > 300 and not n["path"].startswith(self.panel(state)["path"] + "/")]
        check(len(found) == 1, f"{picture}: {len(found)} tools waiting")
        return found[0]

    def drops(self, state=None):
        state = state or self.game.dump()
        return [n for n in state["nodes"] if n["picture"] == DROP][:10]

    def take(self, button_picture, tool_picture):
        game = self.game
        since = game.dump()["time"]
        game.tap_node(self.panel_button(button_picture))
        game.wait(1.1)  # the tool flies in
        game.dump()
        check("click.mp3" in game.sound_files(since), f"no click for {button_picture}")
        return self.tool(tool_picture)

    def work(self, tool, points, moves):
        """One touch from the tool's place, `moves` moves round the points."""
        path = [centre(tool)] + [points[i % len(points)] for i in range(moves)]
        self.game.path(path)

    def ended(self, since, closing, what):
        game = self.game
        game.wait(0.1)
        game.dump()
        played = game.sound_files(since)
        if closing:
            check(closing in played, f"{what}: no {closing} (heard {played})")
        game.shot(what)

    def settle(self, page_change=False):
        self.game.wait(1.6 if page_change else 1.1)

    def product(self, button, tool, layer, step):
        since = self.game.dump()["time"]
        t = self.take(button, tool)
        c = centre(self.game.one(layer))
        self.work(t, [c, (c[0] + 2, c[1])], 124)
        state = self.game.dump()
        check(self.game.one(layer, state=state)["opacity"] == 255, f"{layer} is not fully on")
        self.ended(since, "ohwow.mp3", f"step-{step}-{layer[:-4]}")
        self.settle()

    def shower(self, layer, step):
        since = self.game.dump()["time"]
        t = self.take("shower_panel_brindleholt.png", "shower_brindleholt.png")
        c = centre(self.game.one(layer))
        self.work(t, [c, (c[0] + 2, c[1])], 110)
        state = self.game.dump()
        check(self.game.one(layer, state=state)["opacity"] == 0, f"{layer} not washed off")
        check(all(d["scaleX"] == 1 for d in self.drops(state)), "not every drop shows after the shower")
        check(any(f == "shower.mp3" and loop for f, _, loop in self.game.sounds(since)), "the shower did not loop its sound")
        self.ended(since, "cool.mp3", f"step-{step}-shower")
        self.settle()

    def towel(self, step, count=10, page_change=True):
        since = self.game.dump()["time"]
        t = self.take("Towel-button_brindleholt.png", "Towel-use_brindleholt.png")
        points = [centre(d) for d in self.drops()[:count]]
        self.work(t, points, 8 * len(points) + 40)
        check(all(d["scaleX"] == 0 for d in self.drops()), "drops left after the towel")
        self.ended(since, "nice1.mp3", f"step-{step}-towel")
        self.settle(page_change)

    def play(self):
        game = self.game
        game.shot("face-spa-start")
        check(game.dump()["globals"]["setting_panel_open_mode"] == 3, "the settings fan opens to the right")

        # 1-3: soap, shower, towel.
        self.product("sop_01_brindleholt.png", "sop_03_brindleholt.png", FOAM, 1)
        self.shower(FOAM, 2)
        check(not game.one(DUST)["visible"], "the dust film is still on her face")
        self.towel(3)

        # 4: the blackhead remover docks on the patch and takes it away 3 s later.
        since = game.dump()["time"]
        t = self.take("Blackheads-button_brindleholt.png", "Blackheads-use-2_brindleholt.png")
        c = centre(game.one(PATCH))
        game.drag(*centre(t), *c, 10)
        game.shot("step-4-docked")
        game.wait(3.2)
        check(game.one(PATCH)["x"] == 2000, "the blackheads are still there")
        self.ended(since, None, "step-4-blackheads")
        self.settle()

        # 5: the pimple remover's tip is 90 left of and 40 above the finger.
        since = game.dump()["time"]
        t = self.take("pimpleRemover_panel_brindleholt.png", "pimpleRemover_brindleholt.png")
        pimples = [n for n in game.dump()["nodes"] if n["picture"] == PIMPLE and n["z"] == 0]
        check(len(pimples) == 6, f"{len(pimples)} pimples")
        points = [(x + 90, y - 40) for x, y in map(centre, pimples)]
        self.work(t, points + [NOWHERE] * 70, 6 + 70)
        check(all(n["scaleX"] == 0 for n in game.find(PIMPLE) if n["z"] == 0), "pimples left")
        self.ended(since, "ohwow.mp3", "step-5-pimples")
        self.settle()

        # 6: the tweezer plucks the four stray eyebrow pieces, 80 left of and 20 above the finger.
        since = game.dump()["time"]
        t = self.take("tweezer_panel_brindleholt.png", "tweezer_1brindleholt.png")
        brows = [n for n in game.dump()["nodes"] if (n["picture"] or "").startswith("eyebrow_")]
        self.work(t, [(x + 80, y - 20) for x, y in map(centre, brows)], 8)
        check(all(n["scaleX"] == 0 for n in game.dump()["nodes"] if (n["picture"] or "").startswith("eyebrow_")),
              "eyebrow pieces left")
        self.ended(since, "ohwow.mp3", "step-6-eyebrows")
        self.settle(True)

        # 7-12: two face masks, each washed off and dried.
        self.product("Spa_panelMask_02_brindleholt.png", "Spa_panelMask_03_brindleholt.png", MASKS[1], 7)
        self.shower(MASKS[1], 8)
        self.towel(9)
        self.product("Spa_panelMask_brindleholt.png", "Spa_panelMask02_brindleholt.png", MASKS[2], 10)
        self.shower(MASKS[2], 11)
        self.towel(12)

        # 13: a touch anywhere hands out a cucumber slice; each goes onto an eye.
        since = game.dump()["time"]
        eyes = sorted((n for n in game.dump()["nodes"] if n["picture"] == SLICE and not n["visible"]), key=lambda n: n["x"])
        check(len(eyes) == 2, "two places for the slices")
        for eye in eyes:
            game.tap(*NOWHERE)
            game.wait(1.1)
            # The slice waits at (630, 512); a slice on an eye is shown too.
            slice_ = min((n for n in game.dump()["nodes"] if n["picture"] == SLICE and n["shown"]),
                         key=lambda n: abs(n["x"] - 630) + abs(n["y"] - 512))
            game.drag(*centre(slice_), *centre(eye), 12)
        game.shot("step-13-cucumbers-on")
        game.wait(3.2)
        self.ended(since, None, "step-13-cucumbers")
        self.settle()

        # 14: the steamer: drops appear over 2 s wherever it is moved.
        since = game.dump()["time"]
        t = self.take("Steamer_panel_brindleholt.png", "Steamer_brindleholt.png")
        self.work(t, [(400, 640), (420, 660)], 140)
        shown = [d["scaleX"] for d in self.drops()]
        check(shown == [1] * 6 + [0] * 4, f"steam drops {shown}")
        self.ended(since, "ohwow.mp3", "step-14-steam")
        self.settle()

        # 15: the last towel wipes the six steam drops; the completion view follows 1 s later.
        self.towel(15, count=6, page_change=False)
        game.wait(1.0)
        state = game.dump()
        check(game.find("black_bg.png", state=state), "no completion view")
        check(game.logged("sound cheering.mp3"), "no cheering")
        game.shot("completion-view")


def leave_through_menu_button(game):
    t = game.dump()["time"]
    game.tap_node(game.one("Menu-Button.png"))
    game.wait_for_scene("LevelScreen", seconds=3)
    check(game.logged("host keybackNativeAdDialog", t), "the menu button did not ask the host")
    game.shot("left-by-menu")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    game.open_level(1, scene="spa_screen_playarea")
    FaceSpaWalk(game).play()
    leave_through_menu_button(game)


def main():
    with walkthrough_run("face-spa") as (binary, shots):
        with Game(binary, shots_dir=os.path.join(shots, "menu-button")) as game:
            game.start_to_level_screen()
            walk(game)
        print("face spa walkthrough, leaving by the menu button: done")

        with Game(binary, "--level", "1", shots_dir=os.path.join(shots, "back-key")) as game:
            game.wait_for_scene("spa_screen_playarea", seconds=3)
            t = game.dump()["time"]
            game.key_back()
            game.wait(0.1)
            state = game.dump()
            check(state["scene"] == "LevelScreen" and not state["transition"], "the back key did not leave at once")
            check(game.logged("host keybackNativeAdDialog", t), "the back key did not ask the host")
            game.shot("left-by-back-key")
        print("face spa walkthrough, leaving by the back key: done")


if __name__ == "__main__":
    main()
