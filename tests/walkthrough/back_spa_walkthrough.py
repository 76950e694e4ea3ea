"""The back spa played from the start of the game to its completion view, with real touches.

Usage: back_spa_walkthrough.py VELVARINE_BINARY [--shots DIR]

Starts the game, waits out the loading screen, taps play and the back spa's level button,
then picks each tool through its button and works it with strokes that begin above the tool
strip, checking the dump and the event log after every step. The first run leaves through the
settings panel's menu button, the second through the back key. Before leaving, the finished
look is shared from the completion view's open fan: the first run's grown-up types the number
(and OK) on the gate the game draws, and the picture is found in the run's pictures folder; the
second run's answers wrong (--host-gate fail), and nothing is kept. Screenshots of every step go
to DIR (a fresh temporary folder if not given; its path is printed).
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Game, GameError, centre, walkthrough_run  # noqa: E402

START = (650, 760)  # beside the back, above the tool strip: where every stroke begins


def check(condition, message):
    if not condition:
        raise GameError(message)


def tool_buttons(state):
    return {n["tag"]: n for n in state["nodes"] if n["type"] == "Button" and n["picture"].startswith("Back_Spa_MainTool_")}


def enabled_tools(game):
    return sorted(tag for tag, b in tool_buttons(game.dump()).items() if b["enabled"])


def stroke(game, fingers, steps=4):
    """One touch from START through every point (a few moves between each), lifted at the last."""
    points = [START]
    for target in fingers:
        last = points[-1]
        points += [(last[0] + (target[0] - last[0]) * k / steps, last[1] + (target[1] - last[1]) * k / steps)
                   for k in range(1, steps + 1)]
    game.path(points)


def by_picture(game, picture, **fields):
    return game.find(picture=picture, **fields)


def pick(game, tool):
    check(enabled_tools(game) == [tool], f"before tool {tool} the enabled buttons are {enabled_tools(game)}")
    since = game.dump()["time"]
    game.tap_node(game.tool_button(tool))
    game.wait(0.6)
    game.dump()
    check("tap_sound.mp3" in game.sound_files(since), f"picking tool {tool} plays no tap sound")


def looped(game, sound, since):
    """The ids of the looping `sound` started since, each checked to have been stopped."""
    ids = [i for f, i, loop in game.sounds(since) if f == sound and loop]
    check(ids, f"{sound} never looped")
    stops = game.logged("stop-sound ", since)
    for i in ids:
        check(f"stop-sound {i}" in stops, f"{sound} {i} was not stopped at the touch end")
    return ids


def step_ended(game, next_tool, since, praise_after=1.1):
    game.wait(praise_after)
    game.dump()
    check(enabled_tools(game) == ([next_tool] if next_tool else []),
          f"after the step, buttons {enabled_tools(game)} are enabled, not {next_tool}")


def play_back_spa(game):
    # Soap: 18 lather spots.
    pick(game, 1)
    t = game.dump()["time"]
    spots = by_picture(game, "face_spa_babble.png")
    check(len(spots) == 18 and all(s["tag"] == 1 and s["opacity"] == 0 for s in spots), "lather not fresh")
    stroke(game, [centre(s) for s in spots[:9]])
    stroke(game, [centre(s) for s in spots[9:]])
    game.wait(1.1)
    spots = by_picture(game, "face_spa_babble.png")
    check(all(s["tag"] == 2 and s["opacity"] == 255 for s in spots), "not every spot is lathered")
    check(len(looped(game, "Bubble_playing.mp3", t)) == 2, "the soap sound starts once per stroke")
    step_ended(game, 2, t, 0)
    game.shot("soap-done")

    # Shower: its spray lands 150 above the finger.
    pick(game, 2)
    t = game.dump()["time"]
    stroke(game, [(centre(s)[0], centre(s)[1] - 150) for s in spots])
    game.wait(0.6)
    spots = by_picture(game, "face_spa_babble.png")
    check(all(s["tag"] == 1 and s["opacity"] == 0 for s in spots), "lather left after the shower")
    drops = by_picture(game, "Feet_Spa_drop_feetspa.png")
    shown = [d["opacity"] == 255 for d in drops]
    check(shown == [i % 2 == 1 for i in range(18)], f"drops shown after rinsing: {shown}")
    looped(game, "shower_playing.mp3", t)
    step_ended(game, 3, t)
    game.shot("shower-done")

    # Towel: every drop place, shown or not.
    pick(game, 3)
    t = game.dump()["time"]
    drops = by_picture(game, "Feet_Spa_drop_feetspa.png")
    stroke(game, [centre(d) for i, d in enumerate(drops) if i % 2 == 1])
    check(enabled_tools(game) == [3], "wiping the shown drops alone must not end the towel step")
    stroke(game, [centre(d) for d in drops])
    game.wait(0.6)
    drops = by_picture(game, "Feet_Spa_drop_feetspa.png")
    check(all(d["tag"] == 2 and d["opacity"] == 0 for d in drops), "drops left after the towel")
    looped(game, "towel_playing.mp3", t)
    step_ended(game, 4, t)
    game.shot("towel-done")

    # Wax strip: the stripe shows when it is picked and comes off on the first contact.
    pick(game, 4)
    t = game.dump()["time"]
    stripe = game.one("BackSpa_Char_BackStripe.png")
    check(stripe["shown"] and stripe["opacity"] == 150, "the hair stripe does not show")
    game.shot("wax-picked")
    stroke(game, [centre(stripe)])
    game.wait(1.2)
    game.shot("wax-pulling")
    check(not game.one("BackSpa_Char_BackStripe.png")["visible"], "the stripe is still there")
    check(game.sound_files(t).count("BrushRub.mp3") == 1, "the strip's rub sound plays once")
    step_ended(game, 5, t, 1.0)
    check(game.one("BackSpa_dust.png")["opacity"] == 0, "the dust did not fade with the wax")

    # Pimple remover: its tip is 75 left of and 105 above the finger.
    pick(game, 5)
    t = game.dump()["time"]
    pimples = by_picture(game, "Pimpal.png", visible=True)
    check(len(pimples) == 5 and all(p["tag"] == 1 for p in pimples), "five pimples expected")
    stroke(game, [(centre(p)[0] + 75, centre(p)[1] - 105) for p in pimples])
    pimples = [p for p in by_picture(game, "Pimpal.png") if p["tag"] != -1]
    check(all(p["tag"] == 2 and not p["visible"] for p in pimples), "pimples left")
    check(game.sound_files(t).count("Tap sound.mp3") == 5, "one tap sound per pimple")
    game.shot("pimples-done")
    step_ended(game, 6, t, 2.1)

    # Hot stones: each one touched goes into the tray.
    pick(game, 6)
    t = game.dump()["time"]
    for n in range(1, 6):
        stone = game.one(f"BackSpa_stone {n}.png")
        check(stone["shown"] and stone["tag"] == 1, f"stone {n} is not on the spine")
        game.tap_node(stone)
        if n == 3:
            game.wait(0.6)
            game.shot("stones-half")
            game.tap_node(game.one("BackSpa_stone 1.png"))  # in the tray already: nothing happens
    game.dump()
    check(game.sound_files(t).count("Stone_in_Tray.mp3") == 5, "one tray sound per stone")
    check(all(game.one(f"BackSpa_stone {n}.png", state=game.state)["tag"] == 2 for n in range(1, 6)), "stones left")
    check(enabled_tools(game) == [], "buttons still enabled at the end")
    check(not by_picture(game, "black_bg.png"), "the completion view came early")
    game.wait(1.1)
    check(len(by_picture(game, "black_bg.png")) == 1, "no completion view 1 s after the last stone")
    check("cheering.mp3" in game.sound_files(t), "no cheering")
    check(game.logged("host RateUS_PopUp", t), "the completion view asks for a rating")
    game.wait(1.0)
    game.shot("completion-view")
    check(not game.logged("missing "), f"missing assets: {game.logged('missing ')}")


def answer_the_gate(game):
    """Types the number the drawn gate asks for on its keypad, key by key, then OK."""
    game.wait(0.2)
    asked = game.dump()["gate"]
    check(asked is not None and asked["waitSeconds"] == 0, f"the gate asks no number: {asked}")
    game.shot("grown-up-gate")
    # The keypad on the design grid: 1 2 3 / 4 5 6 / 7 8 9 / OK 0 Close (bridge/GrownUpGate.cpp).
    column, row = {0: 172, 1: 384, 2: 596}, {0: 506, 1: 380, 2: 254, 3: 128}
    for digit in str(asked["number"]):
        d = int(digit)
        x, y = (column[1], row[3]) if d == 0 else (column[(d - 1) % 3], row[(d - 1) // 3])
        game.tap(x, y)
        game.wait(0.1)
    check(game.dump()["gate"] is not None, "the gate did not wait for OK")
    game.tap(column[0], row[3])
    game.wait(0.1)
    check(game.dump()["gate"] is None, "the gate is still up after its number and OK")


def share_the_look(game, pictures, gate):
    """Presses share in the open fan; with the gate passed the picture is in the pictures folder."""
    t = game.dump()["time"]
    folder = pictures
    before = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    share = game.one("Share-Button.png")
    check(share["enabled"] and share["shown"], "the fan offers no share button")
    game.tap_node(share)
    if gate == "pass":
        answer_the_gate(game)
        # The file is written beside the game; the flash comes with the line that says so.
        game.wait_for_log("picture", t)
    game.wait(0.05)
    game.shot("share-flash")
    game.wait(0.5)
    game.shot("share-thumbnail")
    game.dump()  # every line before it has run
    lines = [text for t2, text in game.log() if t2 >= t and (text.startswith("host gate") or text.startswith("host shareApp")
                                                               or text.startswith("picture"))]
    kept = sorted(set(os.listdir(folder)) - before) if os.path.isdir(folder) else []
    if gate == "fail":
        check(lines == ["host gate fail", "host shareApp"], f"a closed gate logs {lines}")
        check(not kept, f"a closed gate kept {kept}")
        check("click.mp3" not in game.sound_files(t), "a closed gate still clicks")
        return
    check(len(kept) == 1 and kept[0].endswith(".png"), f"the pictures folder holds {kept}")
    path = os.path.join(folder, kept[0])
    check(lines == ["host gate pass", "host shareApp", f"picture {path}"], f"sharing logs {lines}")
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "the picture is not a PNG")
    check(struct.unpack(">II", head[16:24]) == (768, 1024), "the picture is not the screen's size")
    check("click.mp3" in game.sound_files(t), "no shutter click")
    game.wait(1.1)  # the fan takes touches again


def reach_back_spa(game):
    d = game.open_level(3, scene="BackSpa")
    check(d["globals"]["Level_no"] == 3, "Level_no is not 3")
    game.shot("back-spa")


def leave_through_menu_button(game):
    t = game.dump()["time"]
    settings, menu = game.one("Setting-Button.png"), game.one("Menu-Button.png")
    if menu["box"] == settings["box"] or centre(menu) == centre(settings):
        game.tap_node(settings)  # the fan is closed: open it first
        game.wait(1.1)
        menu = game.one("Menu-Button.png")
    check(menu["enabled"] and menu["shown"], "the menu button is not offered")
    game.shot("settings-open")
    game.tap_node(menu)
    game.wait_for_scene("LevelScreen", seconds=3)
    check(game.logged("host keybackNativeAdDialog", t), "the menu button did not ask the host")
    game.shot("left-by-menu")


def leave_through_back_key(game):
    t = game.dump()["time"]
    game.key_back()
    game.wait_for_scene("LevelScreen", seconds=3)
    check(game.logged("host keybackNativeAdDialog", t), "the back key did not ask the host")
    game.shot("left-by-back-key")


def walk(game):
    """From the level screen to the completion view, its look shared past the gate, and back by
    the menu button, as the first run below plays it (the benchmark's whole session plays every
    activity's in turn)."""
    reach_back_spa(game)
    play_back_spa(game)
    share_the_look(game, game.pictures, "pass")
    leave_through_menu_button(game)


def main():
    with walkthrough_run("back-spa") as (binary, shots):
        with Game(binary, shots_dir=os.path.join(shots, "menu-button")) as game:
            game.start_to_level_screen()
            walk(game)
        print("back spa walkthrough, leaving by the menu button: done")
        with Game(binary, "--host-gate", "fail", shots_dir=os.path.join(shots, "back-key")) as game:
            game.start_to_level_screen()
            reach_back_spa(game)
            play_back_spa(game)
            share_the_look(game, game.pictures, "fail")
            leave_through_back_key(game)
        print("back spa walkthrough, leaving by the back key: done")


if __name__ == "__main__":
    main()
