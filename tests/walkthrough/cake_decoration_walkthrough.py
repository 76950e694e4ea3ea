"""The cake decoration played from the level screen, as a child would play it.

Every choice of every page of the top strip is tapped where the dump shows it, the strip is
paged with its arrows (including the dead arrows at both ends), each tap is checked on the cake
in the dump and in the event log (its sound), and every page is photographed. The player then
leaves through the settings fan's menu button.

Usage: cake_decoration_walkthrough.py VELVARINE_BINARY [--shots DIR]
Without --shots the pictures go to a temporary folder that is removed at the end.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, on_screen, walkthrough_run  # noqa: E402

ARROW = "CakeDecoration_arrow.png"
# Per page: the choice pictures (n = 1..), the part picture they put on the cake and the sound.
PAGES = [
    ("base", "CakeDecoration_cake_{n}_panel.png", "CakeDecoration_cake_{n}.png", "tap_sound.mp3", 3),
    ("tier", "CakeDecoration_cake_{cake}_{n}_panel.png", "CakeDecoration_cake_{cake}_{n}.png", "click.mp3", 3),
    ("cream", "CakeDecoration_cake_use_{n}_panel.png", "CakeDecoration_cake_use_{n}.png", "Change_Sound.mp3", 3),
    ("clipart", "CakeDecoration_clipart_{n}_panel.png", "CakeDecoration_clipart_{n}.png", "click.mp3", 5),
    ("toy", "CakeDecoration_toy_{n}_panel.png", "CakeDecoration_toy_{n}.png", "texture_change.mp3", 4),
]


def check(ok, what):
    if not ok:
        raise GameError(what)


class CakeWalk:
    def __init__(self, game):
        self.game = game
        self.cake = 0

    def arrows(self, state):
        found = sorted(self.game.find(ARROW, state=state), key=lambda n: n["x"])
        check(len(found) == 2, f"{len(found)} arrows")
        return found  # previous, next

    def part_showing(self, state, picture):
        return [n for n in state["nodes"] if n["picture"] == picture and n["shown"] and not picture.endswith("_panel.png")]

    def turn(self, which):
        """Taps an arrow (0 previous, 1 next) and lets the strip settle."""
        arrow = self.arrows(self.game.dump())[which]
        self.game.tap_node(arrow)
        self.game.wait(0.6)
        return self.game.dump()

    def strip_x(self, state):
        strips = [n for n in state["nodes"] if n["type"] == "LayerColor" and n["box"][2] - n["box"][0] > 3000]
        check(len(strips) == 1, "no choice strip")
        return strips[0]["x"]

    def choose(self, page, n):
        game = self.game
        name, button_fmt, part_fmt, sound, _ = PAGES[page]
        state = game.dump()
        button = game.one(button_fmt.format(n=n, cake=self.cake), state=state)
        check(on_screen(button), f"{name} {n} is not on screen on page {page}: {button['box']}")
        since = state["time"]
        game.tap_node(button)
        state = game.dump()
        part = part_fmt.format(n=n, cake=self.cake)
        check(self.part_showing(state, part), f"after {name} {n} the cake does not show {part}")
        check(sound in game.sound_files(since), f"{name} {n} made no {sound}")
        if page == 0:
            self.cake = n
        return state

    def play(self):
        game = self.game
        state = game.open_level(12, scene="CakeDecoration")
        game.wait(1.1)  # table and plate slide in
        state = game.dump()
        check(not any(n["shown"] for n in state["nodes"] if (n["picture"] or "").startswith("CakeDecoration_cake_")
                      and not n["picture"].endswith("_panel.png")), "a part is on the plate before any choice")
        game.shot("empty-plate")

        # At page 0 the previous arrow is dead.
        previous, nxt = self.arrows(state)
        check(previous["opacity"] == 150 and nxt["opacity"] == 255, "arrow opacities at the start")
        x0 = self.strip_x(state)
        state = self.turn(0)
        check(self.strip_x(state) == x0, "the dead previous arrow moved the strip")

        for page, (name, _, _, _, count) in enumerate(PAGES):
            if page:
                state = self.turn(1)
                check(abs(self.strip_x(state) - (x0 - 768 * page)) < 0.5, f"strip at {self.strip_x(state)} on page {page}")
            # Buttons of other pages lie off screen: only this page's are on it.
            for other, (oname, fmt, _, _, ocount) in enumerate(PAGES):
                if other != page and other != 1:
                    for k in range(1, ocount + 1):
                        node = game.one(fmt.format(n=k, cake=self.cake), state=state)
                        check(not on_screen(node), f"{oname} {k} is on screen on page {page}")
            order = list(range(1, count + 1))
            if page == 0:
                order = [1, 3, 2]  # ends on cake 2, whose tiers the next page then offers
            for n in order:
                state = self.choose(page, n)
            game.shot(f"page-{page}-{name}")

        # At page 4 the next arrow is dead.
        previous, nxt = self.arrows(state)
        check(nxt["opacity"] == 150 and previous["opacity"] == 255, "arrow opacities at the last page")
        x4 = self.strip_x(state)
        state = self.turn(1)
        check(self.strip_x(state) == x4, "the dead next arrow moved the strip")

        # Back to the first page: a new base changes the tiers on offer, not the tier on the cake.
        for _ in range(4):
            state = self.turn(0)
        check(abs(self.strip_x(state) - x0) < 0.5 and self.arrows(state)[0]["opacity"] == 150, "not back on page 0")
        tier_on_cake = f"CakeDecoration_cake_{self.cake}_3.png"
        state = self.choose(0, 1)
        check(self.part_showing(state, tier_on_cake), "a new base changed the tier on the cake")
        check(len(game.find("CakeDecoration_cake_1_2_panel.png", state=state)) == 1, "the tiers on offer are not cake 1's")
        game.shot("new-base-old-tier")

    def leave_through_menu_button(self):
        game = self.game
        t = game.dump()["time"]
        game.tap_node(game.one("Setting-Button.png"))
        game.wait(1.1)
        menu = game.one("Menu-Button.png")
        check(menu["shown"] and menu["enabled"] and on_screen(menu), f"the menu button is not offered: {menu['box']}")
        game.shot("settings-open")
        game.tap_node(menu)
        game.wait_for_scene("LevelScreen", seconds=3)
        check(game.logged("host keybackNativeAdDialog", t), "the menu button did not ask the host")
        game.shot("left-by-menu")


def walk(game):
    """From the level screen to the end of the activity and back to the level screen, as the
    first run below plays it (the benchmark's whole session plays every activity's in turn)."""
    steps = CakeWalk(game)
    steps.play()
    steps.leave_through_menu_button()


def main():
    with walkthrough_run("cake") as (binary, shots):
        with Game(binary, "--seed", "3", shots_dir=shots) as game:
            game.start_to_level_screen()
            walk(game)
    print("cake decoration: every choice of every page played, left by the menu button")


if __name__ == "__main__":
    main()
