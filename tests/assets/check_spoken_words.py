#!/usr/bin/env python3
"""Every spoken sound of the game is understood as its own word.

Each `say` line of the sound recipes is decoded from the built MP3 and handed to an
off-the-shelf recognizer (pocketsphinx with its US English model) that may only choose among
the game's own spoken words. A child hears the voice without any context, so a file the
recognizer takes for another word, or for nothing, is a word a child may not catch either.

    check_spoken_words.py ASSETDIR

Exits 1 listing every file not heard as its word, 77 (skipped) when the recognizer or sox is
not installed.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
RECIPES = ROOT / "tools" / "assets" / "sounds" / "recipes.tsv"
MODEL = pathlib.Path("/usr/share/pocketsphinx/model/en-us")
SKIP = 77


def spoken_files():
    """(file name, words) of every spoken recipe, words lower case without punctuation."""
    found = []
    for line in RECIPES.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        if len(parts) == 3 and parts[1] in ("say", "soothe"):
            found.append((parts[0], words_of(parts[2])))
    return found


def words_of(text):
    return " ".join(re.sub(r"[^a-z' ]", " ", text.lower()).split())


def grammar(phrases):
    alternatives = " | ".join(sorted(set(phrases)))
    return f"#JSGF V1.0;\ngrammar praise;\npublic <praise> = {alternatives};\n"


def heard(mp3, gram, scratch):
    wav = scratch / "word.wav"
    subprocess.run(["sox", "-R", str(mp3), "-r", "16000", "-c", "1", "-b", "16", str(wav), "pad", "0.3", "0.3"],
                   check=True, capture_output=True)
    out = subprocess.run(
        ["pocketsphinx_continuous", "-infile", str(wav), "-jsgf", str(gram),
         "-dict", str(MODEL / "cmudict-en-us.dict"), "-hmm", str(MODEL / "en-us"),
         "-logfn", "/dev/null"],
        check=True, capture_output=True, text=True).stdout
    return " ".join(out.split())


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets"
    if not shutil.which("pocketsphinx_continuous") or not shutil.which("sox") or not MODEL.is_dir():
        print("pocketsphinx, pocketsphinx-en-us or sox is not installed (tools/setup.sh test installs them)")
        return SKIP
    files = spoken_files()
    if not files:
        print(f"no spoken sounds found in {RECIPES}")
        return 1
    wrong = []
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)
        gram = scratch / "praise.gram"
        gram.write_text(grammar(w for _, w in files), encoding="utf-8")
        for name, words in files:
            mp3 = assets / name
            if not mp3.is_file():
                wrong.append((name, words, "(missing file)"))
                continue
            got = heard(mp3, gram, scratch)
            if got != words:
                wrong.append((name, words, got or "(nothing)"))
    for name, words, got in wrong:
        print(f"{name!r}: says {words!r}, heard {got!r}")
    print(f"spoken words: {len(files) - len(wrong)} of {len(files)} heard as their word")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
