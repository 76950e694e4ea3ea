#!/usr/bin/env bash
# Builds every sound of the game into OUTDIR as MP3, from recipes.tsv.
# A sound is rebuilt only when its recipe line, the recipe code it uses, its note file or
# the shared helpers change: .sound-stamps in OUTDIR keeps one hash per sound.
#   bash build.sh OUTDIR [NAME...]     (names: only those sounds)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:?usage: build.sh OUTDIR [NAME...]}"
shift
mkdir -p "$out"
out="$(cd "$out" && pwd)"

for tool in text2wave abc2midi fluidsynth sox lame node; do
  command -v "$tool" >/dev/null || {
    echo "sounds: '$tool' is missing; install: apt-get install -y festival festvox-us-slt-hts abcmidi fluidsynth fluid-soundfont-gm sox libsox-fmt-mp3 lame" >&2
    exit 1
  }
done

source "$here/recipes.sh"

# One loudness for every sound (mean power of the non-silent part), peaks held below -1 dBFS.
TARGET_DB=-18
CEILING_DB=-1

stamps="$out/.sound-stamps"
[ -f "$stamps" ] || : > "$stamps"
declare -A old
while IFS=' ' read -r hash name; do old["$name"]="$hash"; done < <(sed 's/\t/ /' "$stamps")

recipe_hash() { # name recipe arg
  local name="$1" recipe="$2" arg="$3"
  {
    printf '%s|%s|%s|%s|%s\n' "$name" "$recipe" "$arg" "$TARGET_DB" "$CEILING_DB"
    declare -f "make_$recipe" render_abc dsp finish
    case "$recipe" in
      loop) declare -f "loop_$arg" shower_take 2>/dev/null || true ;;
      fx) declare -f "fx_$arg"; [ "$arg" = cheering ] && cat "$here/abc/fanfare.abc" ;;
      jingle | music) cat "$here/abc/${arg%% *}" ;;
    esac
    cat "$here/dsp.mjs"
  } | sha256sum | cut -d' ' -f1
}

# Loudness, then MP3: mono effects at 48 kbit/s, the stereo music at 48 kbit/s (joint stereo): both
# clean on a tablet's speaker (lame keeps up to about 10 kHz at these rates: what such a small
# speaker gives out above that is faint) at less than half the download of 96 and 128.
finish() { # wav mp3
  local wav="$1" mp3="$2" channels
  dsp normalize "$wav" "$work/norm.wav" "$TARGET_DB" "$CEILING_DB"
  channels="$(soxi -c "$work/norm.wav")"
  if [ "$channels" = 1 ]; then
    lame --quiet --noreplaygain -m m -b 48 "$work/norm.wav" "$mp3.part"
  else
    lame --quiet --noreplaygain -m j -b 48 "$work/norm.wav" "$mp3.part"
  fi
  mv "$mp3.part" "$mp3"
}

build_one() { # name recipe arg hash
  local name="$1" recipe="$2" arg="$3"
  work="$(mktemp -d)"
  # The gentle voice stays behind the praise.
  [ "$recipe" = soothe ] && TARGET_DB=$((TARGET_DB - 5))
  # shellcheck disable=SC2086
  if [ "$recipe" = music ]; then make_music "$work/sound.wav" $arg; else "make_$recipe" "$work/sound.wav" "$arg"; fi
  finish "$work/sound.wav" "$out/$name"
  rm -rf "$work"
}

made=0 kept=0 failed=0
new_stamps="$(mktemp)"
pids=() names=()
reap() { # waits for the oldest build still running
  if ! wait "${pids[0]}"; then
    echo "sounds: failed to build '${names[0]}'" >&2
    rm -f "$out/${names[0]}"
    failed=$((failed + 1))
  fi
  pids=("${pids[@]:1}") names=("${names[@]:1}")
}
while IFS='|' read -r name recipe arg; do
  name="$(echo "$name" | sed 's/^ *//; s/ *$//')"
  recipe="$(echo "$recipe" | tr -d ' ')"
  arg="$(echo "$arg" | sed 's/^ *//; s/ *$//')"
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  if [ $# -gt 0 ]; then
    keep=0; for n in "$@"; do [ "$n" = "$name" ] && keep=1; done
    if [ $keep = 0 ]; then
      [ -n "${old[$name]:-}" ] && printf '%s\t%s\n' "${old[$name]}" "$name" >> "$new_stamps"
      continue
    fi
  fi
  hash="$(recipe_hash "$name" "$recipe" "$arg")"
  printf '%s\t%s\n' "$hash" "$name" >> "$new_stamps"
  if [ "${old[$name]:-}" = "$hash" ] && [ -f "$out/$name" ]; then
    kept=$((kept + 1))
    continue
  fi
  # sounds are independent: build them side by side, a few at a time
  ( build_one "$name" "$recipe" "$arg" ) &
  pids+=($!) names+=("$name")
  made=$((made + 1))
  [ ${#pids[@]} -ge "${SOUND_JOBS:-$(nproc)}" ] && reap
done < "$here/recipes.tsv"
while [ ${#pids[@]} -gt 0 ]; do reap; done

# keep stamps only for sounds that were built: a failed one is retried next time
sort -k2 "$new_stamps" | while IFS=$'\t' read -r hash name; do
  [ -f "$out/$name" ] && printf '%s\t%s\n' "$hash" "$name"
done > "$new_stamps.sorted"
cmp -s "$new_stamps.sorted" "$stamps" || cp "$new_stamps.sorted" "$stamps"
rm -f "$new_stamps.sorted"
rm -f "$new_stamps"
echo "sounds: $made built, $kept unchanged, $failed failed"
[ "$failed" = 0 ] && bash "$here/check.sh" "$out"
