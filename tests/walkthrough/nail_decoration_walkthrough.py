"""Nail decoration played from the level screen: the cutter, the file and the buffer worked by
real strokes, then items of all three trays put on her nails, one of them unlocked by a watched
rewarded video, and the scene left through the settings panel's menu button.

Tools and items are picked through their buttons as the dump shows them (the lists are scrolled
by dragging inside them); strokes begin above the tool strip. Each step is checked in the dump
and the event log and photographed.

Usage: nail_decoration_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, SCREEN_W, centre, walkthrough_run  # noqa: E402

PRAISE = {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "owsome.mp3",
          "Perfect.mp3", "pretty.mp3"}
START = (700, 560)  # beside the hand: on no nail, tool or button, above the tool strip
TIP, ROUGH = "Nail_Upper_Cut_%d.png", "Nail_Ruff_Nail_Cut_%d.png"
REACH = {1: (110, 75), 2: (100, 70), 3: (0, 0)}  # finger from the piece each care tool works on
RUBS = 52  # 255 down to 0 in steps of 5, and one more


def check(ok, what):
    if not ok:
        raise GameError(what)


class NailWalk:
    def __init__(self, game):
        self.game = game

    def tool_buttons(self, state):
        return sorted((n for n in state["nodes"] if n["type"] == "Button"
                       and (n["picture"] or "").startswith("Nail_Spa_MainTool_")), key=lambda n: n["tag"])

    def enabled_buttons(self, state):
        return [n["tag"] for n in self.tool_buttons(state) if n["enabled"]]

    def pieces(self, fmt, state):
        """The five pieces of a kind, by nail; the file's set lies 10 above the buffer's."""
        found = [n for n in state["nodes"] for k in range(1, 6) if n["picture"] == fmt % k]
        return found

    def pick(self, tag):
        game = self.game
        before = game.dump()
        check(tag in self.enabled_buttons(before), f"before tool {tag}: buttons {self.enabled_buttons(before)} enabled")
        game.tap_node(game.tool_button(tag, "Nail_Spa_MainTool_%d.png"))
        game.wait(0.6)
        game.dump()
        check("tap_sound.mp3" in game.sound_files(before["time"]), f"no tap sound on picking tool {tag}")
        return before["time"]

    def celebrated(self, since):
        self.game.wait(1.1)
        self.game.dump()
        praise = [f for f in self.game.sound_files(since) if f in PRAISE]
        check(len(praise) == 1, f"expected one praise word, heard {praise}")

    def care(self, tool, pieces, moves):
        dx, dy = REACH[tool]
        for piece in pieces:
            x, y = centre(piece)
            self.game.path([START] + [(x + dx + i % 2, y + dy) for i in range(moves)])

    def tap_item(self, tool, k):
        """Scrolls the tray until item k lies inside it and taps it (the tray runs past the right edge)."""
        game = self.game
        picture = f"NailDecoration_Panel_Item_{tool}_{k}.png"
        for _ in range(10):
            state = game.dump()
            item = game.one(picture, state=state)
            tray = game.container_of(item, ("ListView",), state)
            _, vb, _, vt = tray["box"]
            _, ib, _, it = item["box"]
            if ib >= vb and it <= vt:
                x, y = centre(item)
                game.tap(min(x, SCREEN_W - 28), y)
                return
            mid = (vb + vt) / 2
            shift = max(-250, min(250, mid - (ib + it) / 2))
            game.drag(700, mid - shift / 2, 700, mid + shift / 2, 10)
            game.wait(0.6)
        raise GameError(f"item {k} of tray {tool} did not come into the tray")

    def nails_picture(self, state):
        # The nails picture is the first of the two nail sprites; the overlay is the second.
        found = [n for n in state["nodes"] if (n["picture"] or "").startswith(("Nail_Decoration_hand_Default_Nail",
                                                                                 "NailDecoration_Use_Item_"))
                 and n["z"] == 1]
        check(len(found) == 2, f"nails and overlay expected, found {[n['picture'] for n in found]}")
        return found[0], found[1]

    def play(self):
        game = self.game
        state = game.open_level(4, scene="NailDecoration")
        game.shot("nail-decoration-start")
        check(self.enabled_buttons(state) == [1], f"at the start buttons {self.enabled_buttons(state)} are enabled")
        check(game.one("panel_makeup.png", state=state)["box"][0] > SCREEN_W, "the tray shows before a decoration tool")

        # 1. Cutter: clips the five tips.
        since = self.pick(1)
        self.care(1, self.pieces(TIP, game.dump()), 1)
        state = game.dump()
        check(not any(n["shown"] for n in self.pieces(TIP, state)), "tips left after the cutter")
        check(self.enabled_buttons(state) == [2], f"after the cutter buttons {self.enabled_buttons(state)}")
        check(game.sound_files(since).count("nail cutter.mp3") == 5, "the cutter did not snip five times")
        game.shot("cutter-done")
        self.celebrated(since)

        # 2. File and 3. buffer: each rough nail rubbed away, 5 at a time.
        for tool, nxt in ((2, [3]), (3, [4, 5, 6])):
            since = self.pick(tool)
            rough = self.pieces(ROUGH, game.dump())
            mine = rough[:5] if tool == 2 else rough[5:]
            self.care(tool, mine[:2], RUBS)
            game.shot(f"{'file' if tool == 2 else 'buffer'}-two-nails")
            self.care(tool, mine[2:], RUBS)
            state = game.dump()
            done = self.pieces(ROUGH, state)[:5] if tool == 2 else self.pieces(ROUGH, state)[5:]
            check(all(n["tag"] == 2 and n["opacity"] == 0 for n in done), f"tool {tool} left rough nails")
            check(self.enabled_buttons(state) == nxt, f"after tool {tool} buttons {self.enabled_buttons(state)}")
            check(any(f == "BrushRub.mp3" and loop for f, _, loop in game.sounds(since)), "the rub never looped")
            game.shot(f"{'file' if tool == 2 else 'buffer'}-done")
            self.celebrated(since)

        # 4. A colour from the first tray; a locked one, unlocked by the watched video.
        since = self.pick(4)
        state = game.dump()
        check(game.one("panel_makeup.png", state=state)["box"][2] <= SCREEN_W + 1, "the tray did not come")
        game.shot("tray-4")
        self.tap_item(4, 1)
        game.wait(0.7)
        nails, overlay = self.nails_picture(game.dump())
        check(nails["picture"] == "NailDecoration_Use_Item_4_1.png", f"nails show {nails['picture']}")
        game.shot("colour-4-1")
        since = game.dump()["time"]
        self.tap_item(4, 2)
        game.wait(0.7)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), "the locked item did not ask for a video")
        check(state["settings"].get("NailDecoration_Item_lock[4][2]") is True, "the watched video did not unlock item 2")
        self.tap_item(4, 2)
        game.wait(0.7)
        nails, _ = self.nails_picture(game.dump())
        check(nails["picture"] == "NailDecoration_Use_Item_4_2.png", "the unlocked item was not applied")
        game.shot("colour-4-2-unlocked")

        # 6. Stickers over the colour; 5. a pattern that takes them off.
        self.pick(6)
        self.tap_item(6, 3)
        game.wait(0.7)
        nails, overlay = self.nails_picture(game.dump())
        check(overlay["shown"] and overlay["picture"] == "NailDecoration_Use_Item_6_3.png", "no stickers")
        check(nails["picture"] == "NailDecoration_Use_Item_4_2.png", "the colour went under the stickers")
        game.shot("stickers-6-3")
        self.pick(5)
        self.tap_item(5, 5)
        game.wait(1.2)
        nails, overlay = self.nails_picture(game.dump())
        check(nails["picture"] == "NailDecoration_Use_Item_5_5.png" and not overlay["shown"], "tray 5 did not replace")
        game.shot("pattern-5-5")

        # Leaving: the settings fan's menu button, answered by the host, leads to the levels.
        game.tap(60, 960)
        game.wait(1.2)
        game.tap(180, 960)
        game.wait_for_scene("LevelScreen")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    NailWalk(game).play()


def main():
    with walkthrough_run("nail") as (binary, shots):
        with Game(binary, "--seed", "4", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("nail decoration: care steps, three trays and an unlocked item, left by the menu button")


if __name__ == "__main__":
    main()
