"""The hair spa played from the level screen to its completion view, as a child would play it.

Every tool is picked through its button as the dump shows it (the tool list is scrolled by
dragging inside it when the button is off screen) and worked with drags that begin above the
tool strip, over the spots the dump shows. Each step is checked in the dump (tags, opacities,
enabled buttons, pictures) and in the event log (the sounds), and photographed.

Usage: hair_spa_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, SCREEN_W, centre, walkthrough_run  # noqa: E402
from tool_steps import ToolSteps, check  # noqa: E402

BUBBLE = "face_spa_babble.png"
DROP = "WaterDrops.png"
CREAM = "Hair_Spa_spa_panel_bottle_2_use.png"
DUST = "Hair_Spa_spa_character_dust_mask.png"
SHOWER_REACH = 150  # the showers wet 150 above the finger
DRYER_REACH = 150   # the dryer blows 150 to the left of the finger


class HairSpaWalk(ToolSteps):
    def __init__(self, game):
        super().__init__(game, "HairSpa_button_%d.png")

    # --- what the dump shows ------------------------------------------------------------
    def wet_hair(self, state):
        return next(n for n in state["nodes"] if (n["picture"] or "").startswith("Hair_Spa_spa_water_hair_"))

    def hair(self, state):
        found = [n for n in state["nodes"] if n["picture"] in (
            "Hair_Spa_spa_hair_1.png", "Hair_Spa_spa_hair_2.png", "Hair_Spa_spa_towel_use.png")]
        check(len(found) == 1, f"one hair picture expected, found {[n['picture'] for n in found]}")
        return found[0]

    # --- playing --------------------------------------------------------------------------
    def play(self):
        game = self.game
        state = game.open_level(2, scene="HairSpa")
        game.shot("hair-spa-start")
        check(self.enabled_buttons(state) == [1], f"at the start buttons {self.enabled_buttons(state)} are enabled")
        check(all(b["opacity"] == (255 if b["tag"] == 1 else 150) for b in self.tool_buttons(state)),
              "button opacities at the start")

        # Before any tool is chosen, strokes over her hair change nothing.
        bubbles = [n for n in state["nodes"] if n["picture"] == BUBBLE]
        check(len(bubbles) == 28, f"{len(bubbles)} bubbles")
        self.stroke_over(state, [centre(n) for n in bubbles[:6]])
        after = game.dump()
        check([(n["tag"], n["opacity"]) for n in after["nodes"] if n["picture"] == BUBBLE] == [(1, 0)] * 28,
              "a stroke before picking a tool changed the bubbles")
        check(not [f for f in game.sound_files(state["time"]) if f != "tap_sound.mp3"], "a stroke before picking made a sound")

        # 1. Lather: the hand works up a bubble wherever it rubs.
        since = self.pick(1)["time"]
        self.stroke_over(game.dump(), [centre(n) for n in bubbles[:10]])
        game.shot("lather-half")
        state = self.work_spots(BUBBLE, 1, lambda p: p, self.step_ended(1, 2))
        game.wait(1.0)
        state = game.dump()
        check(all(n["tag"] == 2 and n["opacity"] == 255 for n in state["nodes"] if n["picture"] == BUBBLE),
              "not every bubble is lathered")
        self.looped("Bubble_playing.mp3", since)
        game.shot("lather-done")
        self.celebrated(since)

        # 2. Rinse: the shower washes the lather off 150 above the finger; the hair gets wet.
        since = self.pick(2)["time"]
        lathered = [n for n in game.dump()["nodes"] if n["picture"] == BUBBLE]
        self.stroke_over(game.dump(), [(x, y - SHOWER_REACH) for x, y in map(centre, lathered[:12])])
        state = game.dump()
        rinsed = sum(n["tag"] == 1 for n in state["nodes"] if n["picture"] == BUBBLE)
        check(self.wet_hair(state)["opacity"] == min(10 * rinsed, 240),
              f"{rinsed} bubbles rinsed but the wet hair shows at {self.wet_hair(state)['opacity']}")
        game.shot("rinse-half")
        state = self.work_spots(BUBBLE, 2, lambda p: (p[0], p[1] - SHOWER_REACH), self.step_ended(2, 3))
        check(self.wet_hair(state)["opacity"] == 255, "the hair is not soaked at the end of the rinse")
        game.shot("rinse-done")
        self.looped("shower_playing.mp3", since)
        self.celebrated(since)
        game.wait(3.0)
        check(self.wet_hair(game.dump())["opacity"] == 0, "the wet hair did not dry off after the rinse")

        # 3. Cream: the hand spreads it over the hair, 5 at a move.
        since = self.pick(3)["time"]
        cream = game.one(CREAM)
        cx, cy = centre(cream)
        game.drag(cx - 120, cy, cx + 120, cy, 24)
        state = game.dump()
        check(game.one(CREAM, state=state)["opacity"] == 120, f"cream at {game.one(CREAM, state=state)['opacity']} after 24 moves")
        game.shot("cream-half")
        game.drag(cx + 120, cy - 60, cx - 120, cy - 60, 23)
        state = game.dump()
        check(game.one(CREAM, state=state)["opacity"] == 235 and self.enabled_buttons(state) == [3],
              "after 47 moves the cream should be at 235 and the step still on")
        game.drag(cx - 60, cy + 60, cx + 60, cy + 60, 1)
        state = game.dump()
        check(game.one(CREAM, state=state)["opacity"] == 255 and self.step_ended(3, 4)(state), "the 48th move did not end the cream")
        game.shot("cream-done")
        self.looped("Cream_playing.mp3", since)
        self.celebrated(since)

        # 4. Rinse and wet: the shower rinses the cream and leaves drops where the bubbles were.
        since = self.pick(4)["time"]
        state = self.work_spots(BUBBLE, 1, lambda p: (p[0], p[1] - SHOWER_REACH), self.step_ended(4, 5))
        game.wait(1.0)
        state = game.dump()
        check(game.one(CREAM, state=state)["opacity"] == 0, "the cream is still on after the second rinse")
        check(all(n["tag"] == 1 and n["opacity"] == 255 for n in state["nodes"] if n["picture"] == DROP),
              "not every drop shows after the second rinse")
        game.shot("wet-done")
        self.looped("shower_playing.mp3", since)
        self.celebrated(since)

        # 5. Dry: the dryer blows 150 to the left of the finger and cannot go left of 250.
        since = self.pick(5)["time"]
        def dryer_finger(p):
            return (min(max(p[0] + DRYER_REACH, 250), SCREEN_W - 8), p[1])
        drops = [n for n in game.dump()["nodes"] if n["picture"] == DROP]
        self.stroke_over(game.dump(), [dryer_finger(centre(n)) for n in drops[:8]])
        game.down(*dryer_finger(centre(drops[8])))
        game.move(100, centre(drops[8])[1])
        state = game.dump()
        dryer = game.one("Hair_Spa_spa_dryer_use.png", state=state)
        check(abs(dryer["x"] - 250) < 0.01, f"the dryer went left of 250: {dryer['x']}")
        game.shot("dry-half")
        game.up(100, centre(drops[8])[1])
        state = self.work_spots(DROP, 1, lambda p: dryer_finger(p), self.step_ended(5, 6))
        game.wait(1.0)
        state = game.dump()
        check(all(n["tag"] == 2 and n["opacity"] == 0 for n in state["nodes"] if n["picture"] == DROP), "drops left")
        check(self.hair(state)["picture"] == "Hair_Spa_spa_hair_2.png", "the hair did not turn smooth")
        check(game.one("Hair_Spa_spa_dryer_use.png", state=state)["x"] == 12000, "the dryer is not parked at 12000")
        game.shot("dry-done")
        self.looped("hairDryer.mp3", since)
        self.celebrated(since)

        # 6. Towel: one wipe over her face wraps the hair in the towel; then the completion view.
        since = self.pick(6)["time"]
        dust = game.one(DUST)
        dx, dy = centre(dust)
        game.drag(dx, dust["box"][3] + 150, dx, dy, 8)
        state = game.dump()
        check(self.hair(state)["picture"] == "Hair_Spa_spa_towel_use.png", "no towel on her hair")
        check(self.step_ended(6, None)(state), "buttons are enabled after the towel")
        check(game.sound_files(since).count("Particle_sound.mp3") == 1, "the towel's sound did not play once")
        game.shot("towel-done")
        check("cheering.mp3" not in game.sound_files(since), "the completion view came at once")
        game.wait(1.2)
        state = game.dump()
        check(state["scene"] == "HairSpa", f"left the hair spa for {state['scene']}")
        check("cheering.mp3" in game.sound_files(since), "no cheering")
        check(any(n["picture"] == "black_bg.png" and n["shown"] for n in state["nodes"]), "no dimmer over the scene")
        check(game.logged("host RateUS_PopUp", since), "the rating dialog was not asked for")
        game.wait(1.5)
        game.shot("completion-view")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    HairSpaWalk(game).play()
    game.leave_by_back_key()


def main():
    with walkthrough_run("hair-spa") as (binary, shots):
        with Game(binary, "--seed", "2", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("hair spa: played to the completion view")


if __name__ == "__main__":
    main()
