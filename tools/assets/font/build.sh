#!/usr/bin/env bash
# Writes the font the game sets its words in (the grown-ups' gate, corner and album) into OUTDIR:
# Debian's DejaVu Sans Bold cut down to the letters such words can use, so the browser's download
# carries some 30 KB of it rather than 700 KB.
#   bash build.sh OUTDIR
# Kept: printable ASCII and Latin-1 (accented letters, ×, degrees, ...), the dashes, quotes,
# bullet and ellipsis of General Punctuation, the euro, trade mark and minus signs: a range, not a
# list of the letters used today, so a new word in English or a name with an accent still sets.
# Kerning stays (the engine reads it from GPOS); hinting goes, since the engine never uses it.
# tests/game/shipped_font_test.cpp checks every word the game shows against the result.
set -euo pipefail
out="${1:?usage: build.sh OUTDIR}"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
target="$out/DejaVuSans-Bold.ttf"
unicodes="U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2212"
options=(--layout-features=kern --no-hinting --name-IDs='*' --notdef-outline)

command -v pyftsubset >/dev/null || {
  echo "font: 'pyftsubset' is missing; install: apt-get install -y fonttools" >&2
  exit 1
}
[ -f "$font" ] || { echo "font: $font is missing; install: apt-get install -y fonts-dejavu-core" >&2; exit 1; }

# Made again when the font, the range or the options change.
recipe="$(sha256sum "$font" | cut -c1-16) $unicodes ${options[*]} fonttools $(dpkg-query -W -f='${Version}' fonttools 2>/dev/null || true)"
stamp="$out/.font-stamp"
if [ -f "$target" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then exit 0; fi
pyftsubset "$font" --output-file="$target.part" --unicodes="$unicodes" "${options[@]}" 2>/dev/null
mv "$target.part" "$target"
printf '%s' "$recipe" > "$stamp"
echo "font: $(basename "$target"), $(stat -c %s "$target") bytes"
