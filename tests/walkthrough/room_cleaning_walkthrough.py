"""The room cleaning played from the level screen to its completion view, as a child would
play it, then left by the back key.

The clothes are dragged from where the dump shows them into the basket; each tool is taken
where it stands and rubbed over every cobweb and dirt spot in small moves until it is gone.
Each phase is checked in the dump (what shows, opacities, where the tools and the basket are)
and in the event log (tap sounds, praise, cheering), and photographed.

Usage: room_cleaning_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, centre, walkthrough_run  # noqa: E402
from tool_steps import PRAISE, check  # noqa: E402

WEB = "Room_Cleaning_jali.png"
WEB_TOOL = "Room_Cleaning_tool 2.png"
FLOOR_TOOL = "Room_Cleaning_tool 1.png"
CLOTHES = [f"Room_Cleaning_cloth {i}.png" for i in range(1, 5)]
DIRT = [f"Room_Cleaning_dart {i}.png" for i in range(1, 5)]
TOOL_AT = (573.69, 156.58)
FLOOR_REACH = (-20, -330)  # the floor tool scrubs there, from the finger
STEP = 15                  # small moves keep the finger on the tool it carries


def close_to(a, b, by=0.5):
    return abs(a[0] - b[0]) <= by and abs(a[1] - b[1]) <= by


class RoomWalk:
    def __init__(self, game):
        self.game = game

    def clothes_on_floor(self, state):
        """The clothes lying in the room (their copies in the basket stand at z 2)."""
        return [n for n in state["nodes"] if n["picture"] in CLOTHES and n["shown"] and n["z"] == 0]

    def drop_zone(self, state):
        return next(n for n in state["nodes"] if n["picture"] == DIRT[3] and n["z"] == 1)

    def dirt(self, state, i):
        return next(n for n in state["nodes"] if n["picture"] == DIRT[i] and n["z"] == 0)

    def praise_since(self, since):
        return [f for f in self.game.sound_files(since) if f in PRAISE]

    def rub(self, tool_picture, finger, gone, most=160):
        """Takes the tool where it stands, carries it to `finger` in small moves and rubs there
        until `gone(state)`; one touch."""
        game = self.game
        tool = game.one(tool_picture)
        at = centre(tool)
        points = [at]
        while abs(finger[0] - at[0]) > STEP or abs(finger[1] - at[1]) > STEP:
            at = (at[0] + max(-STEP, min(STEP, finger[0] - at[0])), at[1] + max(-STEP, min(STEP, finger[1] - at[1])))
            points.append(at)
        game.down(*points[0])
        for p in points[1:]:
            game.move(*p)
        for k in range(most):
            game.move(finger[0] + (2 if k % 2 else -2), finger[1])
            if k % 10 == 9 and gone(game.dump()):
                break
        game.up(*finger)
        check(gone(game.dump()), f"rubbing {tool_picture} at {finger} did not clear it")

    def play(self):
        game = self.game
        state = game.open_level(11, scene="Room_Cleaning")
        check(state["globals"]["Level_no"] == 11, "Level_no is not 11")
        game.wait(1.0)  # the basket slides in
        state = game.dump()
        game.shot("room-start")
        check(len(self.clothes_on_floor(state)) == 4, "four clothes should lie in the room")
        check(all(game.one(p, state=state)["x"] == 1200 for p in (WEB_TOOL, FLOOR_TOOL)), "a tool shows before its phase")
        hands = [n for n in state["nodes"] if n["picture"] == "Hint_hand.png"]
        check(len(hands) == 12, f"{len(hands)} hint hands")

        # The hint: a hand goes from a cloth to the basket every 2 s, for a second.
        def hint_shows(s):
            return any(n["shown"] and n["x"] < 768 for n in s["nodes"] if n["picture"] == "Hint_hand.png")
        for _ in range(10):
            game.wait(0.25)
            state = game.dump()
            if hint_shows(state):
                break
        check(hint_shows(state), "no hint hand shows the way to the basket")
        game.shot("hint")

        # 1. Clothes: each dragged from where it lies onto the basket opening.
        since = state["time"]
        for k in range(4):
            state = game.dump()
            cloth = self.clothes_on_floor(state)[0]
            zone = centre(self.drop_zone(state))
            game.drag(*centre(cloth), *zone, 16)
            after = game.dump()
            check(len(self.clothes_on_floor(after)) == 3 - k, f"cloth {cloth['picture']} did not go into the basket")
            check(len(self.praise_since(since)) == k + 1, "no praise for a cloth in the basket")
            if k == 1:
                game.shot("clothes-half")
        check(game.sound_files(since).count("tap_sound.mp3") >= 4, "picking up the clothes made no tap sound")
        game.shot("clothes-done")
        game.wait(4.1)
        state = game.dump()
        basket = next(n for n in state["nodes"] if n["type"] == "LayerColor" and n["z"] == 10)
        check(basket["lx"] == 1200, "the basket did not leave")
        check(close_to(centre(game.one(WEB_TOOL, state=state)), TOOL_AT), "the web tool did not come in")
        game.shot("web-tool-in")

        # 2. Cobwebs: the web tool rubbed over each until it is gone.
        since = state["time"]
        webs = [n for n in state["nodes"] if n["picture"] == WEB]
        check(len(webs) == 4, f"{len(webs)} cobwebs")
        for k, web in enumerate(webs):
            path = web["path"]
            self.rub(WEB_TOOL, centre(web), lambda s, p=path: game.node(p, state=s)["opacity"] == 0)
            if k == 1:
                game.shot("webs-half")
        state = game.dump()
        check(all(n["opacity"] == 0 for n in state["nodes"] if n["picture"] == WEB), "a cobweb is left")
        check(len(self.praise_since(since)) == 5, f"praise after the cobwebs: {self.praise_since(since)}")
        game.wait(4.1)
        state = game.dump()
        check(game.one(WEB_TOOL, state=state)["x"] == 1200, "the web tool did not leave")
        check(close_to(centre(game.one(FLOOR_TOOL, state=state)), TOOL_AT), "the floor tool did not come in")
        game.shot("floor-tool-in")

        # 3. Dirt: the floor tool scrubs 330 below and 20 left of the finger.
        since = state["time"]
        for i in range(4):
            spot = self.dirt(state, i)
            x, y = centre(spot)
            finger = (x - FLOOR_REACH[0], y - FLOOR_REACH[1])
            self.rub(FLOOR_TOOL, finger, lambda s, p=spot["path"]: game.node(p, state=s)["opacity"] == 0)
            if i == 1:
                game.shot("floor-half")
        state = game.dump()
        check(all(self.dirt(state, i)["opacity"] == 0 for i in range(4)), "a dirt spot is left")
        check(len(self.praise_since(since)) == 5, f"praise after the floor: {self.praise_since(since)}")
        game.shot("floor-done")
        game.wait(1.2)
        state = game.dump()
        check(state["scene"] == "Room_Cleaning", f"left the room for {state['scene']}")
        check("cheering.mp3" in game.sound_files(since), "no cheering")
        check(any(n["picture"] == "black_bg.png" and n["shown"] for n in state["nodes"]), "no dimmer over the room")
        game.wait(1.5)
        game.shot("completion-view")

        # The back key leads to the level screen through the host's dialog.
        since = game.dump()["time"]
        game.key_back()
        game.wait_for_scene("LevelScreen", seconds=3)
        check(game.logged("host keybackNativeAdDialog", since), "the back key did not ask the host")
        game.shot("left-by-back-key")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    RoomWalk(game).play()


def main():
    with walkthrough_run("room") as (binary, shots):
        with Game(binary, "--seed", "3", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("room cleaning: played to the completion view and back to the levels")


if __name__ == "__main__":
    main()
