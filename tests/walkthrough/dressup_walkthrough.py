"""The girl dress-up played from the level screen, as a child would play it.

Each of her six categories is chosen with its button at the left edge, its item pages are
switched with the side arrows, and items read from the dump are tapped: a free one dresses her
with a click, the texture sound and a praise word. A locked one asks the host for a rewarded
video, which the headless host reports as watched, so its badge comes off and the next tap puts
it on. The shared touch counter turns into an advert only when earrings, a flower or shoes find
it full. A second run with a host that ignores the video shows a locked item staying locked.
Each category is photographed. The player leaves through the settings fan's menu button.

Usage: dressup_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, on_screen, walkthrough_run  # noqa: E402

PRAISE = {"Amazing.mp3", "Beautiful.mp3", "Brilliant.mp3", "Excillant.mp3", "Fantastic.mp3", "Genius.mp3",
          "Good Job.mp3", "Good One.mp3", "Great.mp3", "Intelligent.mp3", "Love Ir.mp3", "Lovely.mp3",
          "Owsam.mp3", "Pritty.mp3", "Superb.mp3", "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3"}

# Category button k: name, item button picture, picture put on her, lock key, free items tried,
# the locked item unlocked through the video.
CATEGORIES = {
    1: ("dress", "DressupView_Panel_dress_0{}.png", "DressupView_Use_dress_0{}.png", "dress", [3, 7], 10),
    2: ("hair", "DressupView_Panel_hair_0{}.png", "DressupView_Use_hair_0{}.png", "hair", [1, 9], 4),
    3: ("tiara", "DressupView_Panel_tiara_0{}.png", "DressupView_Use_tiara_0{}.png", "crown", [5, 7], 2),
    4: ("earrings", "DressupView_Panel_earing_0{}.png", "DressupView_Use_earing_0{}.png", "earning", [3, 9], 8),
    5: ("flower", "DressupView_Panel_flower_0{}.png", "DressupView_Use_flower_0{}.png", "flower", [1, 5], 6),
    6: ("shoes", "DressupView_shoes_panel_0{}.png", "DressupView_Use_shoes_0{}.png", "shoes", [7, 9], 2),
}
ADVERT_KINDS = {4, 5, 6}


def check(ok, what):
    if not ok:
        raise GameError(what)


class DressupWalk:
    def __init__(self, game):
        self.game = game
        self.touches = 0       # item touches so far: the shared counter FullScreen_ad follows them
        self.counter = 0       # FullScreen_ad as the touches so far have left it (1..15 once counted)
        self.adverts_due = 0   # adverts that the touches so far must have shown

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

    def hand_over_dress(self, state):
        order = [x["picture"] for x in state["nodes"]]
        dress = next(i for i, p in enumerate(order) if (p or "").startswith("DressupView_Use_dress_"))
        return order.index("DressupView_Char hand.png") > dress

    # --- playing --------------------------------------------------------------------------
    def touched(self, k):
        if self.counter == 15 and k in ADVERT_KINDS:
            self.adverts_due += 1
        self.counter = self.counter % 15 + 1
        self.touches += 1

    def choose(self, k):
        game = self.game
        game.tap_node(game.one(f"DressupView_DownTool_Btn_{k}.png"))
        game.wait(0.9)  # the input pause and the slide into the side panel
        state = game.dump()
        shown = [n for n in range(1, 11) if on_screen(self.item(k, n, state))]
        check(shown == [1, 2, 3, 4, 5], f"{CATEGORIES[k][0]}: items {shown} in the side panel")
        mine = {CATEGORIES[k][1].format(n) for n in range(1, 11)}
        others = [x["picture"] for x in state["nodes"] if (x["picture"] or "").startswith("DressupView_")
                  and "anel_" in x["picture"] and x["picture"] not in mine and on_screen(x)]
        check(not others, f"items of other categories on screen: {others}")
        return state

    def show_page_of(self, k, n):
        game = self.game
        if on_screen(self.item(k, n)):
            return
        game.tap_node(game.one("Sidepanel_Next.png" if n > 5 else "Sidepanel_Prev.png"))
        game.wait(0.9)
        shown = [m for m in range(1, 11) if on_screen(self.item(k, m))]
        check(shown == ([6, 7, 8, 9, 10] if n > 5 else [1, 2, 3, 4, 5]), f"the side arrow shows items {shown}")

    def put_on(self, k, n):
        game = self.game
        self.show_page_of(k, n)
        since = game.dump()["time"]
        game.tap_node(self.item(k, n))
        self.touched(k)
        game.wait(0.8)
        state = game.dump()
        check(self.worn(k, state)["picture"] == CATEGORIES[k][2].format(n),
              f"{CATEGORIES[k][0]} item {n} is not on her: {self.worn(k, state)['picture']}")
        sounds = game.sound_files(since)
        check("click.mp3" in sounds and "texture_change.mp3" in sounds and any(f in PRAISE for f in sounds),
              f"{CATEGORIES[k][0]} item {n}: sounds {sounds}")
        check("ohwow.mp3" not in sounds, "her celebration has no ohwow")
        check(self.hand_over_dress(state), "the hand went behind the dress")
        return state

    def unlock_and_put_on(self, k, n, photograph=False):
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
        self.touched(k)
        game.wait(0.8)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), f"{CATEGORIES[k][0]} item {n} did not ask for a video")
        key = f"{CATEGORIES[k][3]}[{n}]"
        check(state["settings"].get(key) is True, f"{key} was not unlocked")
        check(self.worn(k, state)["picture"] == before, "the unlocking tap changed her look")
        check(not self.badge_shown(self.item(k, n, state), state), f"the badge of {key} is still shown")
        if photograph:
            game.shot(f"{k}-{CATEGORIES[k][0]}-item-{n}-unlocked")
        return self.put_on(k, n)

    def play(self):
        game = self.game
        state = game.open_level(8, scene="dressup_screen_playarea")
        # The counter is shared with the other dress-ups: a session may have moved it already.
        since, self.counter = state["time"], state["globals"]["FullScreen_ad"]
        fresh = self.counter == 0
        game.wait(1.0)
        game.shot("dressup-start")
        for k, (name, _, _, _, free, locked) in CATEGORIES.items():
            self.choose(k)
            for n in free:
                self.put_on(k, n)
            self.unlock_and_put_on(k, locked, photograph=(k == 1))
            game.shot(f"{k}-{name}")
        game.dump()
        adverts = len(game.logged("host AppLovin_FullAd", since))
        check((self.adverts_due >= 1 or not fresh) and adverts == self.adverts_due,
              f"{adverts} adverts shown, {self.adverts_due} due after {self.touches} touches")

    def leave_by_menu_button(self):
        game = self.game
        t = game.dump()["time"]
        game.tap(60, 960)
        game.wait(1.2)
        state = game.dump()
        menu = game.one("Menu-Button.png", state=state)
        check(abs(menu["x"] - 180) < 1 and abs(menu["y"] - 960) < 1, f"the fan did not open to the right: {menu}")
        game.shot("settings-fan")
        game.tap_node(menu)
        game.wait_for_scene("LevelScreen", seconds=3)
        check(game.logged("host keybackNativeAdDialog", t), "the menu button did not ask the host")
        game.shot("left-by-menu-button")

    def locked_without_video(self):
        """With a host that ignores the video, a locked item stays locked and is not put on."""
        game = self.game
        game.wait_for_scene("dressup_screen_playarea")
        self.choose(6)
        since = game.dump()["time"]
        game.tap_node(self.item(6, 4))
        game.wait(1.0)
        state = game.dump()
        check(game.logged("host callRewardedVideo", since), "the locked item did not ask for a video")
        check(self.badge_shown(self.item(6, 4, state), state), "the badge came off without a video")
        check(self.worn(6, state)["picture"] == "DressupView_Use_shoes_06.png", "a locked item was put on")
        check(state["globals"]["getfree_shoes_var"] == 1 and state["globals"]["shoes_count"] == 4,
              "the request was not noted for the host")
        game.shot("locked-stays-locked")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    steps = DressupWalk(game)
    steps.play()
    steps.leave_by_menu_button()


def main():
    with walkthrough_run("dressup") as (binary, shots):
        with Game(binary, "--seed", "4", shots_dir=os.path.join(shots, "watched")) as game:
            game.start_to_level_screen()
            walk(game)
        with Game(binary, "--level", "8", "--host-video", "ignored", shots_dir=os.path.join(shots, "ignored")) as game:
            DressupWalk(game).locked_without_video()
    print("girl dress-up: every category put on her, a locked item of each after a watched video")


if __name__ == "__main__":
    main()
