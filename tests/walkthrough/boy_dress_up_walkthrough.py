"""The boy's dress-up played from the level screen, as a child would play it.

Every category is picked in the strip at the bottom and every one of its ten items is tapped in
the item list (scrolled by dragging inside the list when the item is out of view). A free item
flies onto the boy and is worn with a celebration; a locked one asks the host for a rewarded
video, which the headless host reports as watched, so its lock comes off and the next tap wears
it. A second run with a host that ignores the video shows a locked item staying locked. Each step
is checked in the dump and the event log and photographed. The player leaves by the back key.

Usage: boy_dress_up_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, SCREEN_W, walkthrough_run  # noqa: E402

PRAISE = {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "owsome.mp3",
          "Perfect.mp3", "pretty.mp3"}
CATEGORIES = {1: "glasses", 2: "clothes", 3: "hair", 4: "cap"}


def check(ok, what):
    if not ok:
        raise GameError(what)


class BoyWalk:
    def __init__(self, game):
        self.game = game

    def worn(self, state, c):
        found = [n for n in state["nodes"] if n["type"] == "MenuItemImage" and n["tag"] == c
                 and (n["picture"] or "").startswith("Boy_DressUp_Use_Item_")]
        check(len(found) == 1, f"{len(found)} worn items of category {c}")
        return found[0]["picture"]

    def category_button(self, c):
        return self.game.tool_button(c, "Boy_DressUp_Button_%d.png")

    def item_button(self, c, n, tries=8):
        """Item n, scrolled wholly into the item list's height by drags inside the list. The list
        stands partly beyond the right edge, so the button is tapped on its part on screen."""
        game = self.game
        picture = f"Boy_DressUp_Panel_Item_{c}_{n}.png"
        for _ in range(tries):
            state = game.dump()
            button = game.one(picture, state=state)
            view = game.container_of(button, ("ListView",), state)
            _, vb, _, vt = view["box"]
            _, bb, _, bt = button["box"]
            if bb >= vb and bt <= vt:
                button = dict(button)
                button["box"] = [button["box"][0], bb, min(button["box"][2], SCREEN_W), bt]
                return button
            mid = (vb + vt) / 2
            dy = max(-250, min(250, mid - (bb + bt) / 2))
            x = (view["box"][0] + SCREEN_W) / 2
            game.drag(x, mid - dy / 2, x, mid + dy / 2, 10)
            game.wait(0.6)
        raise GameError(f"{picture} did not come into the list after {tries} drags")

    def lock_on(self, state, button):
        """The lock shown on an item button, if any."""
        return [x for x in state["nodes"] if x["picture"] == "lock.png" and x["shown"]
                and x["path"].startswith(button["path"] + "/") and x["box"][2] <= 1000]

    def pick_category(self, c):
        game = self.game
        since = game.dump()["time"]
        game.tap_node(self.category_button(c))
        game.wait(0.7)
        state = game.dump()
        check(state["globals"]["Boy_DressUp_MainTool_clicked"] == c, f"category {c} not chosen")
        check("click.mp3" in game.sound_files(since), f"category {c} made no click")
        items = [x for x in state["nodes"] if (x["picture"] or "").startswith(f"Boy_DressUp_Panel_Item_{c}_")]
        check(len(items) == 10, f"category {c} offers {len(items)} items")
        return state

    def wear(self, c, n):
        """Taps item n and checks it is worn half a second later with a praise word."""
        game = self.game
        button = self.item_button(c, n)
        since = game.dump()["time"]
        game.tap_node(button)
        game.wait(0.7)
        state = game.dump()
        check(self.worn(state, c) == f"Boy_DressUp_Use_Item_{c}_{n}.png", f"item {n} of category {c} is not worn")
        sounds = game.sound_files(since)
        check("click.mp3" in sounds and any(f in PRAISE for f in sounds), f"item {c}/{n}: sounds {sounds}")
        return state

    def unlock_and_wear(self, c, n, photograph=False):
        game = self.game
        button = self.item_button(c, n)
        state = game.dump()
        check(self.lock_on(state, button), f"item {c}/{n} shows no lock")
        if photograph:
            game.shot(f"category-{c}-item-{n}-locked")
        since = state["time"]
        game.tap_node(button)
        game.wait(0.7)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), f"item {c}/{n} did not ask for a video")
        check(state["settings"].get(f"Boy_DressUp_Item_lock[{c}][{n}]") is True, f"item {c}/{n} was not unlocked")
        check(self.worn(state, c) != f"Boy_DressUp_Use_Item_{c}_{n}.png", "the unlocking tap wore the item")
        check(not self.lock_on(state, self.item_button(c, n)), f"the lock of {c}/{n} is still shown")
        if photograph:
            game.shot(f"category-{c}-item-{n}-unlocked")
        self.wear(c, n)

    def play(self):
        game = self.game
        state = game.open_level(10, scene="Boy_DressUp")
        for c in range(1, 5):
            check(self.worn(state, c) == f"Boy_DressUp_Use_Item_{c}_10.png", f"category {c} does not start in item 10")
        game.shot("boy-start")
        for c in range(1, 5):
            self.pick_category(c)
            game.shot(f"category-{c}-{CATEGORIES[c]}")
            for n in range(1, 11):
                if n % 2:
                    self.wear(c, n)
                else:
                    self.unlock_and_wear(c, n, photograph=(n == 2))
            game.shot(f"category-{c}-all-tried")
        # Back to a category: its unlocked items keep their locks off.
        state = self.pick_category(1)
        check(not any(x["picture"] == "lock.png" and x["shown"] and x["box"][2] <= 1000 for x in state["nodes"]),
              "a lock came back after the unlock")
        # And a last outfit to look at.
        for c, n in [(1, 3), (2, 4), (3, 7), (4, 2)]:
            self.pick_category(c)
            self.wear(c, n)
        game.shot("outfit")

    def locked_without_video(self):
        """With a host that ignores the video, a locked item stays locked and is not worn."""
        game = self.game
        game.wait_for_scene("Boy_DressUp")
        self.pick_category(2)
        button = self.item_button(2, 6)
        since = game.dump()["time"]
        game.tap_node(button)
        game.wait(1.0)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), "the locked item did not ask for a video")
        check(self.lock_on(state, self.item_button(2, 6)), "the lock came off without a video")
        check(self.worn(state, 2) == "Boy_DressUp_Use_Item_2_10.png", "a locked item was worn")
        game.shot("locked-stays-locked")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    BoyWalk(game).play()
    game.leave_by_back_key()


def main():
    with walkthrough_run("boy-dress-up") as (binary, shots):
        with Game(binary, "--seed", "5", shots_dir=os.path.join(shots, "watched")) as game:
            game.start_to_level_screen()
            walk(game)
        with Game(binary, "--level", "10", "--host-video", "ignored", shots_dir=os.path.join(shots, "ignored")) as game:
            BoyWalk(game).locked_without_video()
    print("boy dress-up: every item of every category worn, the locked ones after a watched video")


if __name__ == "__main__":
    main()
