#!/usr/bin/env bash
# Builds every picture, particle file and sound of the game into assets/.
# Each stage skips outputs whose sources have not changed, so a second run is quick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets}"
mkdir -p "$out"
out="$(cd "$out" && pwd)" # the stages run from this folder: a relative OUTDIR must not move
cd "$here"
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
for stage in pictures particles atlases; do  # atlases pack what the pictures stage made
  [ -f "$stage/build.mjs" ] && node "$stage/build.mjs" "$out"
done
[ -f sounds/build.sh ] && bash sounds/build.sh "$out"
bash font/build.sh "$out"  # the font the game sets its words in
exit 0
