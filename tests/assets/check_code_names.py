#!/usr/bin/env python3
"""Every picture, particle file and sound that the game's code names exists in the asset folder.

Plain names must exist as they are. Names with %d are formats: they must exist for the first
number their screen uses (1, and 0 for the few that count from 0; a group number of a
two-number format may start higher), and every file the formats expand to is checked by the
asset tool's own manifests.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CODE_DIRS = ["app", "bridge", "screens", "frame", "activities"]
LITERAL = re.compile(r'"([^"\n]+\.(?:png|jpg|mp3|plist))"')


def names_in_code():
    found = {}
    for d in CODE_DIRS:
        for path in sorted((ROOT / d).rglob("*.[ch]*")):
            for m in LITERAL.finditer(path.read_text(encoding="utf-8", errors="replace")):
                found.setdefault(m.group(1), f"{path.relative_to(ROOT)}")
    return found


def exists(assets, name):
    if "%" not in name:
        return (assets / name).is_file()
    for first in (1, 0):
        if (assets / (name.replace("%d", str(first)))).is_file():
            return True
    # Two numbers: the first names a group that may be numbered from elsewhere (the nail trays
    # are the tools 4 to 6); the item number still counts from 1.
    if name.count("%d") == 2:
        for group in range(2, 13):
            if (assets / name.replace("%d", str(group), 1).replace("%d", "1")).is_file():
                return True
    return False


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets"
    if not assets.is_dir():
        print(f"no asset folder at {assets}: run tools/assets/build.sh first")
        return 1
    missing = [(n, where) for n, where in names_in_code().items() if not exists(assets, n)]
    for n, where in missing:
        print(f"missing asset {n!r} (named in {where})")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
