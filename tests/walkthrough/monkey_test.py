"""Random input: the runner's monkey plays wherever the game goes, then the game must still answer.

Usage: monkey_test.py VELVARINE_BINARY EVENTS SEED [SEED...]

For each seed, one run of `--monkey EVENTS --seed SEED`, once with the host leaving on the back
key and once with it staying (then only the monkey's own host callbacks leave an activity, so
it plays the activities longer) and its grown-up gate shut. After the monkey the script takes over: input must still be
switched on, the back key and a tap on a live button must still change the screen. The run must
end with status 0, no sanitizer report on standard error and no missing asset in the log.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError  # noqa: E402

SANITIZER_SIGNS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: AddressSanitizer",
                   "SUMMARY: UndefinedBehaviorSanitizer", "WARNING: ThreadSanitizer")


def check(condition, message):
    if not condition:
        raise GameError(message)


def settle(game):
    """Waits out a fade and any short input pause (the panels pause input for 1 s)."""
    for _ in range(8):
        d = game.dump()
        if d["dispatch"] and not d["transition"]:
            return d
        game.wait(0.25)
    raise GameError(f"input stays switched off on {d['scene']}")


def leave_to_level_screen(game):
    """Back keys (answered by the host's callback) until the level screen, starting a new game
    from the main screen if the monkey ended there."""
    for _ in range(4):
        d = settle(game)
        if d["scene"] == "LevelScreen":
            return d
        if d["scene"] == "Loading_Screen":
            game.wait_for_scene("Mainscreen", seconds=12, step=1)
            continue
        if d["scene"] == "Mainscreen":
            game.tap_node(game.one("Play_Button.png", state=d))
        else:
            before = d["scene"]
            game.key_back()
            game.host("KeybackCalled")
            game.wait(0.5)
            check(game.dump()["scene"] != before, f"the back key did not leave {before}")
    raise GameError(f"never reached the level screen, still on {game.dump()['scene']}")


def one_run(binary, events, seed, flags):
    with Game(binary, "--monkey", str(events), "--seed", str(seed), *flags) as game:
        after_monkey = settle(game)
        leave_to_level_screen(game)
        # A tap on a live button still works: the back spa's level button opens it.
        game.tap_node(game.one("LevelScreen_Level_3.png"))
        game.wait_for_scene("BackSpa", seconds=2)
        missing = game.logged("missing ")
        check(not missing, f"missing assets: {missing[:5]}")
        status = game.close()
        check(status == 0, f"status {status}")
        bad = [line for line in game.stderr.splitlines() if any(s in line for s in SANITIZER_SIGNS)]
        check(not bad, "sanitizer report:\n" + game.stderr[-4000:])
        return after_monkey["scene"]


def main():
    binary, events, seeds = sys.argv[1], int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
    for seed in seeds:
        # The grown-up answers the gate in the first run (so the monkey keeps pictures), not in the second.
        for flags in ([], ["--host-back", "stay", "--host-gate", "fail"]):
            where = one_run(binary, events, seed, flags)
            print(f"seed {seed} {' '.join(flags) or '(host leaves on back)'}: {events} events, ended on {where}, "
                  "still answers input")


if __name__ == "__main__":
    main()
