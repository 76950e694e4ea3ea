"""Playing the step activities that have a tool strip: picking a tool through its button as the
dump shows it, stroking over spots with drags that begin above the strip and on no button,
and checking how a step ends (buttons, looping sound, praise) in the dump and the event log.

    steps = ToolSteps(game, "Boy_BearedView_button_%d.png")
    since = steps.pick(1)["time"]
    steps.work_spots("fire.png", 1, lambda p: (p[0], p[1] - 80), steps.step_ended(1, 2))
    steps.looped("trimmer sound.mp3", since)
    steps.celebrated(since)
"""

from game_driver import SCREEN_W, GameError, inside

PRAISE = {"cool.mp3", "Fantastic!.mp3", "good.mp3", "nice.mp3", "nice1.mp3", "ohwow.mp3", "owsome.mp3",
          "Perfect.mp3", "pretty.mp3"}


def check(ok, what):
    if not ok:
        raise GameError(what)


class ToolSteps:
    def __init__(self, game, button_format):
        self.game = game
        self.button_format = button_format
        self.prefix = button_format.split("%d")[0]

    # --- what the dump shows ------------------------------------------------------------------
    def tool_buttons(self, state):
        return sorted((n for n in state["nodes"] if n["type"] == "Button" and (n["picture"] or "").startswith(self.prefix)),
                      key=lambda n: n["tag"])

    def enabled_buttons(self, state):
        return [n["tag"] for n in self.tool_buttons(state) if n["enabled"]]

    def strip_top(self, state):
        """The top of the tool list: touches that begin on it are the list's."""
        return max(n["box"][3] for n in state["nodes"] if n["type"] == "ListView")

    def free_to_begin(self, state, point):
        """A touch may begin here: above the tool strip and on no button."""
        if point[1] <= self.strip_top(state) or not (0 <= point[0] <= SCREEN_W):
            return False
        return not any(n["shown"] and n["enabled"] and inside(n, point) for n in state["nodes"]
                       if n["type"] in ("MenuItemImage", "Button"))

    # --- playing --------------------------------------------------------------------------------
    def pick(self, tag, fly_in=0.6):
        """Taps tool button `tag` (scrolling the strip to it) and lets the tool fly in."""
        game = self.game
        before = game.dump()
        check(self.enabled_buttons(before) == [tag], f"before tool {tag}: buttons {self.enabled_buttons(before)} enabled")
        button = game.tool_button(tag, self.button_format)
        check(button["enabled"] and button["opacity"] == 255, f"button {tag} is not ready: {button}")
        since = before["time"]
        game.tap_node(button)
        game.wait(fly_in)
        state = game.dump()
        check("tap_sound.mp3" in game.sound_files(since), f"no tap sound on picking tool {tag}")
        return state

    def stroke_over(self, state, fingers, steps=6):
        """Drags from point to point: the first drag begins at a free point above the strip, each
        next one where the last ended, so every drag is a touch of its own."""
        start = next((p for p in fingers if self.free_to_begin(state, p)), None)
        check(start is not None, "no finger point lies above the tool strip")
        at = start
        for p in fingers:
            if p != at:
                check(self.free_to_begin(state, at), f"a drag would begin on the strip or a button at {at}")
                self.game.drag(at[0], at[1], p[0], p[1], steps)
                at = p

    def work_spots(self, picture, tag, finger_of, done, most_rounds=6, centre_of=None):
        """Strokes over the nodes showing `picture` that still have `tag` until `done(state)`."""
        from game_driver import centre
        centre_of = centre_of or centre
        game = self.game
        for _ in range(most_rounds):
            state = game.dump()
            if done(state):
                return state
            spots = [n for n in state["nodes"] if n["picture"] == picture and n["tag"] == tag]
            check(spots, f"the step is not done but no {picture} with tag {tag} is left")
            self.stroke_over(state, [finger_of(centre_of(n)) for n in spots])
        state = game.dump()
        check(done(state), f"the step over {picture} did not end")
        return state

    def step_ended(self, tag, nxt):
        """The step of tool `tag` is over: sound off, only the next button enabled (none after the last)."""
        def done(state):
            ready = [nxt] if nxt else []
            return state["globals"]["Is_Effect_Sound_Playing"] is False and self.enabled_buttons(state) == ready and \
                all(b["opacity"] == (255 if b["tag"] in ready else 150) for b in self.tool_buttons(state))
        return done

    def looped(self, sound, since):
        """The looping sound ran and every start of it was stopped by a touch end (or the step end)."""
        game = self.game
        starts = [(f, i) for f, i, loop in game.sounds(since) if f == sound and loop]
        check(starts, f"{sound} never looped")
        stopped = {text.split()[1] for text in game.logged("stop-sound ", since)}
        check(all(str(i) in stopped for _, i in starts), f"a {sound} loop was never stopped")
        return len(starts)

    def celebrated(self, since, after=1.1):
        """One praise word within `after` seconds."""
        self.game.wait(after)
        self.game.dump()
        praise = [f for f in self.game.sound_files(since) if f in PRAISE]
        check(len(praise) == 1, f"expected one praise word after the step, heard {praise}")
