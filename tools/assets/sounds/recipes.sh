# Recipes for the game's sounds; sourced by build.sh. Each make_* writes a 16-bit WAV to
# $1. Noise comes from sox with -R (the same random numbers on every run) or from dsp.mjs
# with a fixed seed, so every build writes the same samples.
# Globals from build.sh: $here (this folder), $work (a scratch folder for this sound).

SOX="sox -R -V1"
SF2="${SF2:-/usr/share/sounds/sf2/FluidR3_GM.sf2}"
dsp() { node "$here/dsp.mjs" "$@"; }

# ---- the praise voice ---------------------------------------------------------------
# A bright female voice, a little over a semitone up, a touch quicker and with a little more
# sparkle in the highs, so the praise sounds young and glad. It is kept plain beyond that:
# a larger pitch shift or a bent melody blurs the words, and a child must catch each one
# (tests/assets/check_spoken_words.py listens for that).
make_say() {
  local out="$1" text="$2"
  printf '%s\n' "$text" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$work/voice.wav"
  $SOX "$work/voice.wav" -r 44100 -c 1 -b 16 "$work/quick.wav" highpass 90 tempo -s 1.06
  trim_quiet "$work/quick.wav" "$work/trimmed.wav" -50
  $SOX "$work/trimmed.wav" "$work/sung.wav" pitch 130 treble +3 3500
  $SOX "$work/sung.wav" "$out" pad 0.02 0.06 fade q 0.005 0 0.03
}

# The same voice when a tool is let go mid-stroke, heard again and again: gentle and playful,
# never scolding. Asked, not exclaimed (the text ends in a question mark, so the "no" rises),
# slower and a little higher than the praise, the highs soft; build.sh plays it quieter than the
# praise. A pitch bend or a room around it made the words hard to catch.
make_soothe() {
  local out="$1" text="$2"
  printf '%s\n' "$text" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$work/voice.wav"
  $SOX "$work/voice.wav" -r 44100 -c 1 -b 16 "$work/slow.wav" highpass 90 tempo -s 0.9
  trim_quiet "$work/slow.wav" "$work/trimmed.wav" -50
  $SOX "$work/trimmed.wav" "$out" pitch 180 lowpass 5000 pad 0.02 0.1 fade q 0.01 reverse fade q 0.08 reverse
}

# Cuts the near-silence before and after a sound (sox cannot fade in the same run).
trim_quiet() { # in out threshold_db
  $SOX "$1" "$2" silence 1 0.002 "$3"d reverse silence 1 0.01 "$3"d reverse
}

# ---- notes rendered with General MIDI instruments ------------------------------------
render_abc() {
  local abc="$1" wav="$2"
  abc2midi "$abc" -o "$work/tune.mid" >/dev/null
  fluidsynth -ni -q -g 0.6 -r 44100 -F "$work/raw.wav" "$SF2" "$work/tune.mid" >/dev/null 2>&1
  $SOX "$work/raw.wav" -b 16 "$wav"
}

# A short melodic effect: rendered, trimmed of the silence around it, faded at the end.
make_jingle() {
  local out="$1" abc="$here/abc/$2"
  render_abc "$abc" "$work/jingle.wav"
  $SOX "$work/jingle.wav" -c 1 "$work/mono.wav"
  trim_quiet "$work/mono.wav" "$work/trimmed.wav" -55
  $SOX "$work/trimmed.wav" "$out" fade q 0.001 0 0.05
}

# The music: the tune is written with silent bars after its end; folding the rendered
# take onto itself at the tune's length puts the ringing-out back onto the start.
make_music() {
  local out="$1" abc="$here/abc/$2" seconds="$3"
  render_abc "$abc" "$work/take.wav"
  dsp fold "$work/take.wav" "$out" "$seconds"
}

# ---- tool loops ------------------------------------------------------------------------
# Each loop_* writes a take a little longer than LOOP_S; make_loop cuts the seamless loop.
LOOP_S=3
make_loop() {
  local out="$1" name="$2"
  LOOP_S=3 LOOP_SEARCH=1000
  "loop_$name" "$work/take.wav"
  dsp loop "$work/take.wav" "$out" "$LOOP_S" 0.3 "$LOOP_SEARCH"
}

# Soapy lather: a crowd of tiny bubbles over a soft fizz.
loop_bubbles() {
  dsp bubbles "$work/b1.wav" 4 11 55 500 2000
  dsp bubbles "$work/b2.wav" 4 12 160 1800 5000
  $SOX -n -r 44100 -c 1 -b 16 "$work/fizz.wav" synth 4 pinknoise highpass 2500 lowpass 7000 vol 0.12
  $SOX -m -v 0.9 "$work/b1.wav" -v 0.35 "$work/b2.wav" "$work/fizz.wav" "$1"
}

# Running water: broad noise with a lively spatter of drops.
shower_take() {
  local seed="$1" body="$2"
  $SOX -n -r 44100 -c 1 -b 16 "$work/rush.wav" synth 4 pinknoise highpass 250 lowpass 9000 \
    equalizer 2500 1.2q +4 vol "$body"
  dsp bubbles "$work/drops.wav" 4 "$seed" 220 1500 6000
  $SOX -m "$work/rush.wav" -v 0.25 "$work/drops.wav" "$work/shower.wav"
}
loop_shower() { shower_take 21 0.7; cp "$work/shower.wav" "$1"; }
loop_shower_soft() { shower_take 22 0.5; $SOX "$work/shower.wav" "$1" lowpass 7000; }

# A soft towel rubbing back and forth: muffled noise in strokes, three strokes a second.
loop_towel() {
  LOOP_SEARCH=150
  $SOX -n -r 44100 -c 1 -b 16 "$1" synth 4 brownnoise synth 4 pinknoise mix \
    highpass 300 lowpass 2200 tremolo 3 85 vol 0.9
}

# Cream being smoothed on: a wet, slow squish with a few thick bubbles.
loop_cream() {
  LOOP_SEARCH=150
  $SOX -n -r 44100 -c 1 -b 16 "$work/smear.wav" synth 4 pinknoise \
    highpass 200 lowpass 1400 equalizer 700 1q +6 tremolo 2 70
  dsp bubbles "$work/squish.wav" 4 31 14 250 900
  $SOX -m "$work/smear.wav" -v 0.6 "$work/squish.wav" "$1"
}

# A nail file or brush: bright, scratchy strokes, five a second.
loop_brush() {
  LOOP_S=1.2 LOOP_SEARCH=100
  $SOX -n -r 44100 -c 1 -b 16 "$1" synth 2 whitenoise highpass 1800 lowpass 8000 \
    equalizer 4000 1q +5 tremolo 5 95
}

# Gentle steam: a high hiss that swells and settles.
loop_steam() {
  LOOP_S=4 LOOP_SEARCH=200
  $SOX -n -r 44100 -c 1 -b 16 "$1" synth 5 whitenoise highpass 2200 lowpass 9500 \
    tremolo 0.5 35 vol 0.8
}

# A hair dryer: the fan's broad rush with a soft motor hum under it. The hum's pitch
# repeats a whole number of times in the loop, so the loop point is not heard.
loop_dryer() {
  LOOP_S=2 LOOP_SEARCH=0
  $SOX -n -r 44100 -c 1 -b 16 "$work/air.wav" synth 3 whitenoise synth 3 pinknoise mix \
    highpass 250 lowpass 7000 equalizer 1800 1.5q +5
  $SOX -n -r 44100 -c 1 -b 16 "$work/motor.wav" synth 3 sawtooth 180 lowpass 1200 highpass 150 vol 0.05
  $SOX -m "$work/air.wav" "$work/motor.wav" "$1"
}

# An electric trimmer: a bright, thin buzz at 120 Hz with a little rattle.
loop_trimmer() {
  LOOP_S=2 LOOP_SEARCH=0
  $SOX -n -r 44100 -c 1 -b 16 "$work/buzz.wav" synth 3 sawtooth 120 synth 3 square mix 240 \
    highpass 300 lowpass 4500 equalizer 1500 1q +6 overdrive 4 vol 0.5
  $SOX -n -r 44100 -c 1 -b 16 "$work/rattle.wav" synth 3 whitenoise bandpass 3000 1q \
    synth 3 square amod 60 vol 0.06
  $SOX -m "$work/buzz.wav" "$work/rattle.wav" "$1"
}

# A razor gliding over foam: a soft, fine scrape in slow strokes.
loop_razor() {
  LOOP_S=2 LOOP_SEARCH=150
  $SOX -n -r 44100 -c 1 -b 16 "$work/scrape.wav" synth 3 whitenoise highpass 1800 lowpass 7000 \
    equalizer 4500 1q +4 tremolo 2 80
  dsp bubbles "$work/crackle.wav" 3 41 90 2500 6000
  $SOX -m "$work/scrape.wav" -v 0.2 "$work/crackle.wav" "$1"
}

# ---- one-shots -------------------------------------------------------------------------
make_fx() { "fx_$2" "$1"; }

# Popping a pimple: a round little "pop" that rises in pitch.
fx_pop() {
  $SOX -n -r 44100 -c 1 -b 16 "$1" synth 0.11 sine 220-1300 fade q 0.002 0.11 0.08 \
    pad 0.005 0.02
}

# The nail cutter: a crisp metal click and a short ring.
fx_clip() {
  $SOX -n -r 44100 -c 1 -b 16 "$work/click.wav" synth 0.02 whitenoise highpass 2500 \
    fade q 0.0005 0.02 0.018
  $SOX -n -r 44100 -c 1 -b 16 "$work/ring.wav" synth 0.25 sine 3100 synth 0.25 sine amod 4700 \
    fade q 0.001 0.25 0.24 vol 0.25
  $SOX -m "$work/click.wav" "$work/ring.wav" "$work/one.wav"
  $SOX "$work/one.wav" "$1" pad 0.005 0.05
}

# Scissors: two quick snips, each a short swish closing on a click.
fx_snip() {
  $SOX -n -r 44100 -c 1 -b 16 "$work/swish.wav" synth 0.09 whitenoise highpass 3500 \
    fade q 0.07 0.09 0.005 vol 0.5
  $SOX -n -r 44100 -c 1 -b 16 "$work/click.wav" synth 0.03 whitenoise bandpass 5000 2q \
    fade q 0.0005 0.03 0.028 pad 0.085
  $SOX -m "$work/swish.wav" "$work/click.wav" "$work/snip.wav"
  $SOX "$work/snip.wav" "$work/snip2.wav" pitch 150 vol 0.85
  $SOX "$work/snip.wav" "$work/snip1.wav" pad 0.005 0.07
  $SOX "$work/snip1.wav" "$work/snip2.wav" "$1" pad 0 0.1
}

# Water poured from a bottle into the tub: a glugging stream that tails off.
fx_pour() {
  $SOX -n -r 44100 -c 1 -b 16 "$work/stream.wav" synth 4 pinknoise highpass 300 lowpass 4000 \
    equalizer 900 1q +5 tremolo 7 30
  dsp bubbles "$work/glug.wav" 4 51 45 180 800
  $SOX -m "$work/stream.wav" -v 0.7 "$work/glug.wav" "$1" fade q 0.15 4 1.6
}

# The completion cheer: a glockenspiel fanfare, a crowd of little voices and clapping.
fx_cheering() {
  render_abc "$here/abc/fanfare.abc" "$work/fanfare.wav"
  $SOX "$work/fanfare.wav" -c 1 "$work/fanfare1.wav" trim 0 3.2 fade q 0.001 0 0.8
  # four little voices, each a little higher, quicker and later than the one before
  local voices=() i=0 cents delay speed
  for voice in "300 0.00 1.00" "480 0.07 1.04" "650 0.15 1.08" "820 0.22 1.12"; do
    read -r cents delay speed <<<"$voice"
    printf '%s\n' "Yay! Hooray!" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$work/yay$i.wav"
    $SOX "$work/yay$i.wav" -r 44100 -c 1 -b 16 "$work/yayp$i.wav" pitch "$cents" tempo -s "$speed" \
      pad "$delay" vol 0.6
    voices+=("$work/yayp$i.wav")
    i=$((i + 1))
  done
  dsp applause "$work/claps.wav" 3.2 61
  $SOX -m "$work/fanfare1.wav" "${voices[@]}" -v 0.7 "$work/claps.wav" "$work/mix.wav"
  # reverb works in stereo inside sox, so the fade runs on its own afterwards
  $SOX "$work/mix.wav" "$work/hall.wav" pad 0 0.6 reverb 30 50 60 remix -
  $SOX "$work/hall.wav" "$1" fade q 0.001 0 0.8
}
