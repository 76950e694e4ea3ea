"""The feet spa played from the level screen through its six care steps and two polish colours,
then left by the back key, as a child would play it.

Every tool is picked through its button as the dump shows it (the tool list is scrolled by
dragging inside it when the button is off screen) and worked with touches that begin above the
tool strip and pass over the spots the dump shows, each tool's reach taken into account. Each
step is checked in the dump and the event log and photographed.

Usage: feet_spa_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, centre, walkthrough_run  # noqa: E402

BUBBLE = "face_spa_babble.png"
DROP = "Feet_Spa_drop_feetspa.png"
SPOT = "fire.png"
PRAISE = {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "owsome.mp3",
          "Perfect.mp3", "pretty.mp3"}
START = (700, 560)  # beside the foot: on no spot, tool or button, above the tool strip
COLOURS = [7, 8, 9, 10, 11]
# Where the finger goes for a tool to work on a spot at (x, y): each marker has its own reach.
REACH = {1: (0, 0), 2: (0, -150), 3: (0, 0), 4: (50, -90), 5: (60, 110), 6: (0, 0),
         **{c: (110, 110) for c in COLOURS}}


def check(ok, what):
    if not ok:
        raise GameError(what)


class FeetSpaWalk:
    def __init__(self, game):
        self.game = game

    def tool_buttons(self, state):
        return sorted((n for n in state["nodes"] if n["type"] == "Button"
                       and (n["picture"] or "").startswith("Feet_Spa_MainTool_")), key=lambda n: n["tag"])

    def enabled_buttons(self, state):
        return [n["tag"] for n in self.tool_buttons(state) if n["enabled"]]

    def spots(self, picture, state=None, tag=None):
        state = state or self.game.dump()
        # "fire.png" is also the eraser brush (z -1); the polish spots lie at z 20.
        return [n for n in state["nodes"] if n["picture"] == picture and (tag is None or n["tag"] == tag)
                and (picture != SPOT or n["z"] == 20)]

    def pick(self, tag):
        game = self.game
        before = game.dump()
        check(tag in self.enabled_buttons(before), f"before tool {tag}: buttons {self.enabled_buttons(before)} enabled")
        button = game.tool_button(tag, "Feet_Spa_MainTool_%d.png")
        check(button["enabled"], f"button {tag} is not ready: {button}")
        game.tap_node(button)
        game.wait(0.9)  # the tool flies in (a polish bottle waits 0.5 s first)
        game.dump()
        check("tap_sound.mp3" in game.sound_files(before["time"]), f"no tap sound on picking tool {tag}")
        return before["time"]

    def work(self, tool, targets):
        """One touch from START over the targets, the finger at the tool's reach from each."""
        dx, dy = REACH[tool]
        self.game.path([START] + [(x + dx, y + dy) for x, y in map(centre, targets)])

    def work_until(self, tool, picture, tag, done, rounds=4):
        for _ in range(rounds):
            state = self.game.dump()
            if done(state):
                return state
            left = self.spots(picture, state, tag)
            check(left, f"tool {tool}: the step is not done but no {picture} with tag {tag} is left "
                  f"(sound flag {state['globals']['Is_Effect_Sound_Playing']}, buttons {self.enabled_buttons(state)})")
            self.work(tool, left)
        state = self.game.dump()
        check(done(state), f"tool {tool}: the step did not end")
        return state

    def step_ended(self, nxt):
        def done(state):
            return state["globals"]["Is_Effect_Sound_Playing"] is False and self.enabled_buttons(state) == nxt
        return done

    def looped(self, sound, since):
        starts = [i for f, i, loop in self.game.sounds(since) if f == sound and loop]
        check(starts, f"{sound} never looped")
        stopped = {text.split()[1] for text in self.game.logged("stop-sound ", since)}
        check(all(str(i) in stopped for i in starts), f"a {sound} loop was never stopped")

    def celebrated(self, since, wait=1.1):
        self.game.wait(wait)
        self.game.dump()
        praise = [f for f in self.game.sound_files(since) if f in PRAISE]
        check(len(praise) == 1, f"expected one praise word after the step, heard {praise}")

    def play(self):
        game = self.game
        state = game.open_level(6, scene="FeetSpa")
        game.shot("feet-spa-start")
        check(self.enabled_buttons(state) == [1], f"at the start buttons {self.enabled_buttons(state)} are enabled")
        check(len(self.spots(BUBBLE, state)) == 41 and len(self.spots(SPOT, state)) == 61, "spots of the scene")

        # 1. Soap: lather wherever it rubs.
        since = self.pick(1)
        self.work(1, self.spots(BUBBLE)[:15])
        game.shot("soap-half")
        self.work_until(1, BUBBLE, 1, self.step_ended([2]))
        game.wait(1.0)
        check(all(n["opacity"] == 255 for n in self.spots(BUBBLE)), "not every bubble is lathered")
        self.looped("Bubble_playing.mp3", since)
        game.shot("soap-done")
        self.celebrated(since, 0.2)

        # 2. Shower: rinses 150 above the finger; the dirt goes, even-numbered drops drip.
        since = self.pick(2)
        self.work(2, self.spots(BUBBLE)[:12])
        game.wait(1.0)
        check(game.one("FeetSpa_Dirt.png")["opacity"] == 0, "the dirt did not go with the first rinse")
        game.shot("shower-half")
        self.work_until(2, BUBBLE, 2, self.step_ended([3]))
        game.wait(0.6)
        drops = self.spots(DROP)
        check([d["opacity"] for d in drops] == [255 if i % 2 else 0 for i in range(41)], "drops after the shower")
        self.looped("shower_playing.mp3", since)
        game.shot("shower-done")
        self.celebrated(since, 0.5)

        # 3. Towel: every drop place, also those that never showed.
        since = self.pick(3)
        self.work_until(3, DROP, 1, self.step_ended([4]))
        game.wait(0.6)
        check(all(d["tag"] == 2 and d["opacity"] == 0 for d in self.spots(DROP)), "drops left after the towel")
        self.looped("towel_playing.mp3", since)
        game.shot("towel-done")
        self.celebrated(since, 0.5)

        # 4. Remover: the paint layer shows the dirty nails; rubbing uncovers clean ones.
        since = self.pick(4)
        state = game.dump()
        check(game.one("Feet_Spa_nail_normal.png", state=state)["shown"], "no clean nails beneath the paint layer")
        check(not any(n["shown"] for n in state["nodes"] if (n["picture"] or "").startswith("Feet_Spa_nail_darty_")),
              "the dirty nails still show under the paint layer")
        self.work(4, self.spots(SPOT)[:31])
        game.shot("remover-big-toe-rubbed")
        self.work_until(4, SPOT, 1, self.step_ended([5]))
        self.looped("Cream_playing.mp3", since)
        game.shot("remover-done")
        self.celebrated(since)

        # 5. Cutter: clips each long nail once.
        since = self.pick(5)
        nails = [n for n in game.dump()["nodes"] if (n["picture"] or "").startswith("Feet_Spa_nail_cut_")]
        check(len(nails) == 5, "five long nails")
        self.work(5, nails)
        state = game.dump()
        check(self.step_ended([6])(state), "the cutter's step did not end")
        check(game.sound_files(since).count("nail cutter.mp3") == 5, "the cutter did not snip five times")
        game.shot("cutter-done")
        self.celebrated(since)
        game.wait(1.0)
        check(game.one("Feet_Spa_tab_bg_feetspa.jpg")["opacity"] == 255, "the tub did not come")

        # 6. Bottle: pours into the tub once it reaches a nail; the colours come, dimmed.
        since = self.pick(6)
        nail = next(n for n in game.dump()["nodes"] if n["picture"] == "Feet_Spa_nail_darty_3.png")
        self.work(6, [nail])
        state = game.dump()
        check(game.sound_files(since).count("water.mp3") == 1, "no pouring sound")
        check(self.enabled_buttons(state) == COLOURS, f"colours not usable at once: {self.enabled_buttons(state)}")
        check(all(b["opacity"] == 150 for b in self.tool_buttons(state) if b["tag"] in COLOURS), "colours not dimmed")
        game.wait(4.0)
        game.shot("pouring")
        game.wait(5.5)
        state = game.dump()
        check(all(b["opacity"] == 255 for b in self.tool_buttons(state) if b["tag"] in COLOURS), "colours still dimmed")
        check(len([f for f in game.sound_files(since) if f in PRAISE]) == 1, "no celebration after the tub")
        game.shot("tub-done")

        # 7. Polish: a colour, painted over every nail; then another, from clean nails.
        for colour in (7, 10):
            since = self.pick(colour)
            state = game.dump()
            check(self.enabled_buttons(state) == [], "another colour can be chosen before this one touched a nail")
            want = f"Feet_Spa_nailpolish_color_{colour - 6}_use.png"
            check(game.one(want, state=state)["shown"], f"the nails beneath do not show {want}")
            self.work(colour, self.spots(SPOT)[:31])
            state = game.dump()
            check(self.enabled_buttons(state) == COLOURS, "the colours did not come back once a nail was painted")
            game.shot(f"colour-{colour - 6}-big-toe")
            self.work_until(colour, SPOT, 2, lambda s: s["globals"]["Is_Effect_Sound_Playing"] is False and
                            all(n["tag"] == 1 for n in self.spots(SPOT, s)))
            self.looped("Cream_playing.mp3", since)
            self.celebrated(since)
            game.shot(f"colour-{colour - 6}-done")

        # Free play ends only when she leaves: the back key, answered by the host, leads to the levels.
        check(game.scene() == "FeetSpa", "the feet spa ended by itself")
        game.key_back()
        game.wait_for_scene("LevelScreen")
        check(game.logged("host keybackNativeAdDialog"), "the back key did not ask the host")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    FeetSpaWalk(game).play()


def main():
    with walkthrough_run("feet-spa") as (binary, shots):
        with Game(binary, "--seed", "3", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("feet spa: played through every step and two colours, left by the back key")


if __name__ == "__main__":
    main()
