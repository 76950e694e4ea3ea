#!/usr/bin/env bash
# Fails, listing them, when any sound the game plays is missing from OUTDIR (or has no
# recipe in recipes.tsv).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?usage: check.sh OUTDIR}"
missing=0
while IFS= read -r name; do
  case "$name" in '' | '#'*) continue ;; esac
  if ! cut -d'|' -f1 "$here/recipes.tsv" | sed 's/ *$//' | grep -qxF -- "$name"; then
    echo "sound without a recipe: $name"; missing=$((missing + 1))
  fi
  if [ ! -s "$out/$name" ]; then
    echo "missing sound: $name"; missing=$((missing + 1))
  fi
done < "$here/names.txt"
[ "$missing" = 0 ] || { echo "sounds: $missing problem(s)"; exit 1; }
echo "sounds: all $(grep -cv '^#\|^$' "$here/names.txt") present"
