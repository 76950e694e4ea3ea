"""The makeup played from the level screen, as a child would play it.

Every one of the nine categories is chosen on the strip at the bottom (paged with its arrows
when its button is on another page), its item pages are switched with the side arrows, and
items read from the dump are tapped: a free one goes on her portrait with a click, the
texture sound and a praise word. A locked one asks the host for a rewarded video, which the
headless host reports as watched, so its badge comes off and the next tap applies it. A second
run with a host that ignores the video shows a locked item staying locked. Each category is
photographed. The player leaves by the back key.

Usage: makeup_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, on_screen, walkthrough_run  # noqa: E402

PRAISE = {"Amazing.mp3", "Beautiful.mp3", "Brilliant.mp3", "Excillant.mp3", "Fantastic.mp3", "Genius.mp3",
          "Good Job.mp3", "Good One.mp3", "Great.mp3", "Intelligent.mp3", "Love Ir.mp3", "Lovely.mp3",
          "Owsam.mp3", "Pritty.mp3", "Superb.mp3", "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3"}

# Strip button k: name, item button picture, picture on her portrait, lock key, the item to
# unlock through the video, and the free items tried (item 10 is named ...010.png).
CATEGORIES = {
    1: ("lens", "MakeupView_panel_eyeball_0{}.png", "MakeupView_Use_Eyeball_0{}.png", "lence", [3, 9]),
    2: ("liner", "MakeupView_panel_eyeline_0{}.png", "MakeupView_Use_EyeLiner_0{}.png", "liner", [1, 7]),
    3: ("lash", "MakeupView_Eyelash_panel_0{}.png", "MakeupView_Use_EyeLash_0{}.png", "lash", [5, 9]),
    4: ("shadow", "MakeupView_panel_eyeshadow_0{}.png", "MakeupView_Use_EyeShadow_0{}.png", "shadow", [3, 7]),
    5: ("blush", "MakeupView_Panel_blush_0{}.png", "MakeupView_Use_Blush_0{}.png", "blush", [1, 9]),
    6: ("hair", "MakeupView_Panel_hair_0{}.png", "MakeupView_Use_hair_0{}.png", "makeuphair", [5, 7]),
    7: ("earrings", "MakeupView_panel_earing_0{}.png", "MakeupView_Use_earing_0{}.png", "makeupearing", [3, 9]),
    8: ("lips", "MakeupView_lips_panel_0{}.png", "MakeupView_Use_Lips_0{}.png", "lips", [1, 7]),
    9: ("tiara", "MakeupView_Panel_tiara_0{}.png", "MakeupView_Use_tiara_0{}.png", "makeupcrown", [5, 9]),
}
UNLOCKED = {1: 2, 2: 4, 3: 10, 4: 6, 5: 8, 6: 2, 7: 4, 8: 10, 9: 6}


def check(ok, what):
    if not ok:
        raise GameError(what)


class MakeupWalk:
    def __init__(self, game):
        self.game = game

    # --- what the dump shows ------------------------------------------------------------
    def item(self, k, n, state=None):
        return self.game.one(CATEGORIES[k][1].format(n), state=state)

    def worn(self, k, state):
        prefix = CATEGORIES[k][2].split("{}")[0]
        found = [x for x in state["nodes"] if (x["picture"] or "").startswith(prefix)]
        check(len(found) == 1, f"{len(found)} layers of {CATEGORIES[k][0]} on her")
        return found[0]

    def badge_shown(self, button, state):
        return any(x["picture"] == "Getfree.png" and x["shown"] and x["path"].startswith(button["path"] + "/")
                   for x in state["nodes"])

    # --- playing --------------------------------------------------------------------------
    def choose(self, k):
        """Pages the strip with its arrows until button k is on screen, then taps it."""
        game = self.game
        picture = f"MakeupView_DownTool_Btn_{k}.png"
        for _ in range(3):
            button = game.one(picture)
            if on_screen(button):
                break
            arrow = "Level-next_btn.png" if button["box"][0] >= 768 else "Level-pre_btn.png"
            since = game.dump()["time"]
            game.tap_node(game.one(arrow))
            game.wait(0.7)
            game.dump()
            check("click.mp3" in game.sound_files(since), "the strip arrow did not click")
        check(on_screen(game.one(picture)), f"strip button {k} never came on screen")
        game.tap_node(game.one(picture))
        game.wait(0.9)  # the input pause and the slide into the side panel
        state = game.dump()
        shown = [n for n in range(1, 11) if on_screen(self.item(k, n, state))]
        check(shown == [1, 2, 3, 4, 5], f"{CATEGORIES[k][0]}: items {shown} in the side panel")
        others = [x for x in state["nodes"] if (x["picture"] or "").startswith("MakeupView_") and on_screen(x)
                  and "panel" in x["picture"].lower() and x["picture"] not in
                  {CATEGORIES[k][1].format(n) for n in range(1, 11)}]
        check(not others, f"items of other categories on screen: {[x['picture'] for x in others]}")
        return state

    def show_page_of(self, k, n):
        game = self.game
        if on_screen(self.item(k, n)):
            return
        arrow = "Sidepanel_Next.png" if n > 5 else "Sidepanel_Prev.png"
        game.tap_node(game.one(arrow))
        game.wait(0.9)
        shown = [m for m in range(1, 11) if on_screen(self.item(k, m))]
        check(shown == ([6, 7, 8, 9, 10] if n > 5 else [1, 2, 3, 4, 5]), f"the side arrow shows items {shown}")

    def apply(self, k, n):
        game = self.game
        self.show_page_of(k, n)
        since = game.dump()["time"]
        game.tap_node(self.item(k, n))
        game.wait(0.8)
        state = game.dump()
        check(self.worn(k, state)["picture"] == CATEGORIES[k][2].format(n),
              f"{CATEGORIES[k][0]} item {n} is not on her: {self.worn(k, state)['picture']}")
        sounds = game.sound_files(since)
        check(sounds[:2] == ["click.mp3", "texture_change.mp3"] and any(f in PRAISE for f in sounds),
              f"{CATEGORIES[k][0]} item {n}: sounds {sounds}")
        check(abs(self.item(k, n, state)["scaleX"] - 0.8) < 1e-4, "the item did not pulse back to 0.8")
        return state

    def unlock_and_apply(self, k, n, photograph=False):
        game = self.game
        self.show_page_of(k, n)
        state = game.dump()
        button = self.item(k, n, state)
        before = self.worn(k, state)["picture"]
        check(self.badge_shown(button, state), f"{CATEGORIES[k][0]} item {n} shows no badge")
        if photograph:
            game.shot(f"{k}-{CATEGORIES[k][0]}-item-{n}-locked")
        since = state["time"]
        game.tap_node(button)
        game.wait(0.8)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), f"{CATEGORIES[k][0]} item {n} did not ask for a video")
        key = f"{CATEGORIES[k][3]}[{n}]"
        check(state["settings"].get(key) is True, f"{key} was not unlocked")
        check(self.worn(k, state)["picture"] == before, "the unlocking tap changed her look")
        check(not self.badge_shown(self.item(k, n, state), state), f"the badge of {key} is still shown")
        if photograph:
            game.shot(f"{k}-{CATEGORIES[k][0]}-item-{n}-unlocked")
        return self.apply(k, n)

    def play(self):
        game = self.game
        state = game.open_level(7, scene="makeup_screen_playarea")
        counter = state["globals"]["FullScreen_ad"]  # shared with the other dress-ups: 0 in a fresh game
        game.wait(1.0)
        game.shot("makeup-start")
        for k, (name, _, _, _, free) in CATEGORIES.items():
            self.choose(k)
            for n in free:
                self.apply(k, n)
            self.unlock_and_apply(k, UNLOCKED[k], photograph=(k == 1))
            game.shot(f"{k}-{name}")
        state = game.dump()
        check(state["globals"]["FullScreen_ad"] == (counter + 9 * 4 - 1) % 15 + 1,
              f"FullScreen_ad is {state['globals']['FullScreen_ad']}, from {counter}")
        # Back at the first page of the strip: the unlocked lens keeps its badge off.
        self.choose(1)
        state = game.dump()
        check(not self.badge_shown(self.item(1, 2, state), state), "a badge came back after the unlock")
        game.shot("made-up")

    def locked_without_video(self):
        """With a host that ignores the video, a locked item stays locked and is not applied."""
        game = self.game
        game.wait_for_scene("makeup_screen_playarea")
        self.choose(8)
        since = game.dump()["time"]
        game.tap_node(self.item(8, 4))
        game.wait(1.0)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), "the locked item did not ask for a video")
        check(self.badge_shown(self.item(8, 4, state), state), "the badge came off without a video")
        check(self.worn(8, state)["picture"] == "MakeupView_Use_Lips_06.png", "a locked item was applied")
        check(state["globals"]["getfree_LIPS_USE_var"] == 1 and state["globals"]["lips_count"] == 4,
              "the request was not noted for the host")
        game.shot("locked-stays-locked")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    MakeupWalk(game).play()
    game.leave_by_back_key()


def main():
    with walkthrough_run("makeup") as (binary, shots):
        with Game(binary, "--seed", "3", shots_dir=os.path.join(shots, "watched")) as game:
            game.start_to_level_screen()
            walk(game)
        with Game(binary, "--level", "7", "--host-video", "ignored", shots_dir=os.path.join(shots, "ignored")) as game:
            MakeupWalk(game).locked_without_video()
    print("makeup: every category tried on her, a locked item of each after a watched video")


if __name__ == "__main__":
    main()
