#!/usr/bin/env python3
"""Every button the player taps lies wholly on the screen, where its screen places it.

A button's box is its picture's size around the point its screen puts it at (the sizes of our
pictures decide every hit), so a picture too big for its place is cut by the screen's edge and
overlaps its neighbours: a tap then reaches the wrong button or none. For each screen the table
below holds the places of its buttons on the 768 x 1024 design grid; the check reads each
picture's size from the asset folder and fails, listing them, on every button

- that leaves the screen (buttons in a paged strip: the page they are on; buttons in a list
  that scrolls: across the list, since along it they move), or
- that overlaps another button of its row (a tap fires at most one).

    check_button_boxes.py ASSETDIR
"""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
W, H = 768, 1024
PAGE = 768


def places(fmt, xs_ys, scale=1.0, names=None):
    """[(picture, x, y, scale)] for a format filled with 1, 2, ... (or with `names`)."""
    out = []
    for i, (x, y) in enumerate(xs_ys):
        n = names[i] if names else i + 1
        out.append((fmt % n if "%" in fmt else fmt, x, y, scale))
    return out


def items(fmt, count, x, y, scale=1.0):
    """Every picture of a button that takes turns at one place (item buttons of a list)."""
    return [(fmt % n, x, y, scale) for n in range(1, count + 1)]


def corner(more, rate):
    return [("More.png", *more, 1.0), ("Rate-Us.png", *rate, 1.0)]


# Groups: (screen, kind, buttons, options). Kinds:
#   "fixed"  each box inside the screen, boxes do not overlap
#   "paged"  strip coordinates, pages of 768: each box inside its page, boxes do not overlap
#   "row"    a horizontal scrolling list from y0 to y0 + h: boxes inside it across; along it
#            they follow one another with the list's margin, so they never overlap
#   "column" a vertical scrolling list from x0 to x0 + w (buttons centred in it): boxes inside
#            the list and the screen across; "turns" buttons take turns at the same place
#   "alone"  each box inside the screen, overlaps allowed (overlays lying on their own button)
SETTINGS = ("Setting-Button.png", 60, 960, 1.2)
GROUPS = [
    ("main screen", "fixed", [("Play_Button.png", 670, 150, 1.0), ("Setting-Button.png", 60, 150, 1.2)], {}),
    ("level screen", "fixed", [("Home_Button.png", 60, 700, 1.0)], {}),
    ("level screen buttons", "column-like", places("LevelScreen_Level_%d.png", [(x, 0) for x in (150, 384, 620)]), {}),
    ("face spa corner", "fixed", corner((700, 968), (700, 858)) + [SETTINGS], {}),
    ("face spa tool panel", "paged", [
        ("sop_01_brindleholt.png", 140.40, 70), ("shower_panel_brindleholt.png", 415.95, 110),
        ("Towel-button_brindleholt.png", 665.54, 100), ("Blackheads-button_brindleholt.png", 913, 110.55),
        ("pimpleRemover_panel_brindleholt.png", 1183, 110), ("tweezer_panel_brindleholt.png", 1433, 110),
        ("Spa_panelMask_02_brindleholt.png", 1681, 110), ("shower_panel_brindleholt.png", 1951, 110),
        ("Towel-button_brindleholt.png", 2201, 110), ("Spa_panelMask_brindleholt.png", 2449, 110),
        ("shower_panel_brindleholt.png", 2719, 110), ("Towel-button_brindleholt.png", 2969, 110),
        ("Plate_brindleholt.png", 3222, 110.42), ("Steamer_panel_brindleholt.png", 3472, 140),
        ("Towel-button_brindleholt.png", 3737, 110)], {}),
    ("face spa panel overlays", "paged-alone", [
        ("sop_02_brindleholt.png", 140.40, 90), ("Spa_panelMask_03_brindleholt.png", 1696, 110),
        ("Spa_panelMask02_brindleholt.png", 2464, 110), ("cucumber_panel_01_brindleholt.png", 3182, 120.42),
        ("cucumber_panel_02_brindleholt.png", 3257, 120.42)], {}),
    ("leg spa corner", "fixed", corner((700, 968), (700, 858)) + [SETTINGS], {}),
    ("leg spa tool panel", "paged", [
        ("tweezer_panel_brindleholt.png", 140, 110), ("Leg_Mask_tool_brindleholt.png", 415, 110),
        ("WX_pannel_brindleholt.png", 665, 110), ("sop_01_brindleholt.png", 908.40, 90),
        ("shower_panel_brindleholt.png", 1183.95, 140), ("Towel-button_brindleholt.png", 1433.54, 110)], {}),
    ("leg spa panel overlays", "paged-alone", [("sop_02_brindleholt.png", 908.40, 110)], {}),
    ("hair spa corner", "fixed", corner((60, 400), (700, 400)) + [SETTINGS], {}),
    ("hair spa tools", "row", items("HairSpa_button_%d.png", 6, 0, 0), {"y0": 42, "h": 300}),
    ("back spa corner", "fixed", corner((160, 50), (280, 50)) + [SETTINGS], {}),
    ("back spa tools", "row", items("Back_Spa_MainTool_%d.png", 6, 0, 0), {"y0": 12, "h": 300}),
    # The tray stands where its stones go; each stone is a button on the spine and then in the tray.
    ("back spa stone tray", "alone", [("BackSpa_plat.png", 664.538269, 478.055878, 1.0)]
     + places("BackSpa_stone %d.png", [(618.613892, 454.095276), (640.577759, 494.029572), (687.500488, 539.953979),
                                       (738.416687, 491.034515), (683.50708, 459.087067)]), {}),
    ("back spa stones on the spine", "fixed", places("BackSpa_stone %d.png", [
        (405.963837, 666.7453), (407.960571, 605.845581), (408.958923, 539.953979), (409.957275, 456.092041),
        (406.962219, 365.241516)]), {}),
    ("nail decoration corner", "fixed", corner((60, 450), (60, 330)) + [SETTINGS], {}),
    ("nail decoration tools", "row", items("Nail_Spa_MainTool_%d.png", 6, 0, 0), {"y0": 12, "h": 300}),
    ("nail decoration trays", "column",
     [(f"NailDecoration_Panel_Item_{t}_{k}.png", 725, 0, 1.0) for t in (4, 5, 6) for k in range(1, 11)]
     + [("lock.png", 725, 0, 1.0)], {"x0": 650, "w": 150}),
    ("feet spa corner", "fixed", corner((60, 330), (700, 330)) + [SETTINGS], {}),
    ("feet spa tools", "row", items("Feet_Spa_MainTool_%d.png", 11, 0, 0), {"y0": 12, "h": 300}),
    ("beard grooming corner", "fixed", corner((60, 650), (60, 500)) + [SETTINGS], {}),
    ("beard grooming tools", "row", items("Boy_BearedView_button_%d.png", 6, 0, 0), {"y0": 12, "h": 300}),
    ("boy dress-up corner", "fixed", corner((580, 300), (700, 300)) + [SETTINGS], {}),
    ("boy dress-up categories", "row", items("Boy_DressUp_Button_%d.png", 4, 0, 0), {"y0": 62, "h": 200}),
    ("boy dress-up items", "column",
     [(f"Boy_DressUp_Panel_Item_{c}_{n}.png", 725, 0, 1.0) for c in range(1, 5) for n in range(1, 11)]
     + [("lock.png", 725, 0, 1.0)], {"x0": 650, "w": 150}),
    ("makeup corner", "fixed", corner((60, 834), (60, 714)) + [SETTINGS], {}),
    ("makeup strip", "paged", places("MakeupView_DownTool_Btn_%d.png", [
        (130, 100), (390, 110), (650, 110), (898, 110), (1158, 110), (1418, 110), (1666, 110), (1926, 110), (2181, 100)]), {}),
    ("girl dress-up corner", "fixed", corner((60, 90), (180, 90)) + [SETTINGS], {}),
    ("girl dress-up categories", "fixed", places("DressupView_DownTool_Btn_%d.png", [
        (52.55, y) for y in (780.56, 670.74, 560, 450, 340, 230)]), {}),
    ("room cleaning corner", "fixed", corner((284, 970), (450, 970)) + [("Setting-Button.png", 70, 70, 1.2)], {}),
    ("cake decoration", "fixed", corner((60, 760), (60, 650)) + [
        ("Setting-Button.png", 60, 60, 1.2), ("CakeDecoration_arrow.png", 700, 512, 1.0),
        ("CakeDecoration_arrow.png", 100, 512, 1.0)], {}),
    ("cake bases", "paged", places("CakeDecoration_cake_%d_panel.png", [(162, 915), (395, 915), (614, 915)]), {}),
    *[(f"cake tiers of base {i}", "paged", places(f"CakeDecoration_cake_{i}_%d_panel.png",
                                                  [(930, 915), (1163, 915), (1382, 915)]), {}) for i in (1, 2, 3)],
    ("cake creams", "paged", places("CakeDecoration_cake_use_%d_panel.png", [(1698, 915), (1931, 915), (2150, 915)]), {}),
    ("cake cliparts", "paged", places("CakeDecoration_clipart_%d_panel.png", [
        (2428, 915), (2564, 915), (2705, 915), (2849, 915), (2968, 915)]), {}),
    ("cake toys", "paged", places("CakeDecoration_toy_%d_panel.png", [(3208, 915), (3406, 915), (3563, 915), (3698, 915)]), {}),
]

# The item buttons of the makeup and the girl dress-up take turns at five slots of the side panel.
SLOTS = [(688.50, y) for y in (895.37, 778.56, 660, 543, 426)]
MAKEUP_ITEMS = ["MakeupView_panel_eyeball_0%d.png", "MakeupView_panel_eyeline_0%d.png", "MakeupView_Eyelash_panel_0%d.png",
                "MakeupView_panel_eyeshadow_0%d.png", "MakeupView_Panel_blush_0%d.png", "MakeupView_Panel_hair_0%d.png",
                "MakeupView_panel_earing_0%d.png", "MakeupView_lips_panel_0%d.png", "MakeupView_Panel_tiara_0%d.png"]
DRESS_ITEMS = [("DressupView_Panel_dress_0%d.png", 1.1), ("DressupView_Panel_hair_0%d.png", 0.8),
               ("DressupView_Panel_tiara_0%d.png", 0.8), ("DressupView_Panel_earing_0%d.png", 0.8),
               ("DressupView_Panel_flower_0%d.png", 0.8), ("DressupView_shoes_panel_0%d.png", 0.8)]
for fmt in MAKEUP_ITEMS:
    GROUPS.append((f"makeup items {fmt}", "slots", [(fmt % n, *SLOTS[(n - 1) % 5], 0.8) for n in range(1, 11)], {}))
for fmt, s in DRESS_ITEMS:
    GROUPS.append((f"girl dress-up items {fmt}", "slots", [(fmt % n, *SLOTS[(n - 1) % 5], s) for n in range(1, 11)], {}))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def box(size, x, y, scale):
    w, h = size[0] * scale, size[1] * scale
    return (x - w / 2, y - h / 2, x + w / 2, y + h / 2)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def fmt_box(b):
    return "[" + ", ".join(f"{v:.0f}" for v in b) + "]"


def check(assets):
    faults = []
    sizes = {}

    def size_of(name):
        if name not in sizes:
            try:
                sizes[name] = png_size(assets / name)
            except (OSError, ValueError) as e:
                sizes[name] = None
                faults.append(f"{name}: cannot read ({e})")
        return sizes[name]

    for screen, kind, buttons, opt in GROUPS:
        boxes = []
        for name, x, y, *rest in buttons:
            scale = rest[0] if rest else 1.0
            size = size_of(name)
            if size is None:
                continue
            page = 0
            if kind.startswith("paged"):
                page = int(x // PAGE)
                x -= PAGE * page
            b = box(size, x, y, scale)
            where = f"{screen}: {name} at ({x:g}, {y:g})"
            if kind == "row":
                w, h = size[0] * scale, size[1] * scale
                y_mid = opt["y0"] + opt["h"] / 2
                top, bottom = y_mid + h / 2, y_mid - h / 2
                if bottom < max(0, opt["y0"]) or top > min(H, opt["y0"] + opt["h"]) or w > W:
                    faults.append(f"{screen}: {name} ({w:g} x {h:g}) does not fit its strip "
                                  f"(y {opt['y0']}..{opt['y0'] + opt['h']})")
                continue
            if kind == "column":
                left, right = b[0], b[2]
                if left < max(0, opt["x0"]) or right > min(W, opt["x0"] + opt["w"]):
                    faults.append(f"{where}: x {left:.0f}..{right:.0f} leaves the list or the screen "
                                  f"(x {opt['x0']}..{min(W, opt['x0'] + opt['w'])})")
                continue
            if kind == "column-like":
                if b[0] < 0 or b[2] > W:
                    faults.append(f"{where}: x {b[0]:.0f}..{b[2]:.0f} leaves the screen")
                continue
            if b[0] < 0 or b[1] < 0 or b[2] > W or b[3] > H:
                faults.append(f"{where}: box {fmt_box(b)} leaves the screen")
            if kind in ("fixed", "paged"):
                for other_name, other_page, other in boxes:
                    if other_page == page and overlaps(b, other):
                        faults.append(f"{where}: box {fmt_box(b)} overlaps {other_name} {fmt_box(other)}")
                boxes.append((name, page, b))
    # A slot holds one item at a time; the five slots of a side panel must not overlap.
    for screen, kind, buttons, _ in GROUPS:
        if kind != "slots":
            continue
        page = [box(size_of(n), x, y, s) for n, x, y, s in buttons[:5] if size_of(n)]
        for i in range(len(page)):
            for j in range(i + 1, len(page)):
                if overlaps(page[i], page[j]):
                    faults.append(f"{screen}: slots {i + 1} and {j + 1} overlap")
    return faults


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets"
    if not assets.is_dir():
        print(f"no asset folder at {assets}: run tools/assets/build.sh first")
        return 1
    faults = check(assets)
    for f in faults:
        print(f)
    count = sum(len(b) for _, _, b, _ in GROUPS)
    print(f"button boxes: {len(faults)} faults in {count} buttons")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
