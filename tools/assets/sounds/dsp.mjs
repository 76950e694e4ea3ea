// Small sample-level helpers that sox has no single effect for: event-based noises
// (bubbles, applause, water), seamless loop cutting, folding a rendered tune into a
// loop, and loudness normalisation with a peak limiter. Every random number comes from
// a seeded generator, so the same command always writes the same samples.
//
//   node dsp.mjs bubbles OUT SECONDS SEED [RATE_PER_S] [MIN_HZ] [MAX_HZ]
//   node dsp.mjs applause OUT SECONDS SEED
//   node dsp.mjs loop IN OUT SECONDS [CROSSFADE_S] [SEARCH_SAMPLES]
//   node dsp.mjs fold IN OUT SECONDS
//   node dsp.mjs normalize IN OUT TARGET_DB CEILING_DB
//   node dsp.mjs measure IN            (prints: seconds gatedDb peakDb edgeFirst edgeLast)
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const RATE = 44100;

export function rng(seed) {
  // mulberry32: tiny, fast, and the same on every machine
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export function readWav(path) {
  const b = readFileSync(path);
  if (b.toString('ascii', 0, 4) !== 'RIFF' || b.toString('ascii', 8, 12) !== 'WAVE') {
    throw new Error(`${path}: not a WAV file`);
  }
  let pos = 12, channels = 1, rate = RATE, bits = 16, fmtTag = 1, data = null;
  while (pos + 8 <= b.length) {
    const id = b.toString('ascii', pos, pos + 4);
    let size = b.readUInt32LE(pos + 4);
    const body = pos + 8;
    if (id === 'fmt ') {
      fmtTag = b.readUInt16LE(body);
      channels = b.readUInt16LE(body + 2);
      rate = b.readUInt32LE(body + 4);
      bits = b.readUInt16LE(body + 14);
      if (fmtTag === 0xfffe) fmtTag = b.readUInt16LE(body + 24);
    } else if (id === 'data') {
      if (size === 0xffffffff || body + size > b.length) size = b.length - body;
      data = b.subarray(body, body + size);
    }
    pos = body + size + (size & 1);
  }
  if (!data) throw new Error(`${path}: no data chunk`);
  if (fmtTag !== 1 || bits !== 16) throw new Error(`${path}: want 16-bit PCM, got tag ${fmtTag} ${bits} bits`);
  const frames = Math.floor(data.length / (2 * channels));
  const ch = Array.from({ length: channels }, () => new Float64Array(frames));
  for (let i = 0; i < frames; i++) {
    for (let c = 0; c < channels; c++) ch[c][i] = data.readInt16LE((i * channels + c) * 2) / 32768;
  }
  return { rate, ch };
}

export function writeWav(path, { rate, ch }) {
  const channels = ch.length, frames = ch[0].length;
  const b = Buffer.alloc(44 + frames * channels * 2);
  b.write('RIFF', 0, 'ascii'); b.writeUInt32LE(36 + frames * channels * 2, 4);
  b.write('WAVE', 8, 'ascii'); b.write('fmt ', 12, 'ascii');
  b.writeUInt32LE(16, 16); b.writeUInt16LE(1, 20); b.writeUInt16LE(channels, 22);
  b.writeUInt32LE(rate, 24); b.writeUInt32LE(rate * channels * 2, 28);
  b.writeUInt16LE(channels * 2, 32); b.writeUInt16LE(16, 34);
  b.write('data', 36, 'ascii'); b.writeUInt32LE(frames * channels * 2, 40);
  for (let i = 0; i < frames; i++) {
    for (let c = 0; c < channels; c++) {
      const v = Math.max(-1, Math.min(1, ch[c][i]));
      b.writeInt16LE(Math.round(v * 32767), 44 + (i * channels + c) * 2);
    }
  }
  writeFileSync(path, b);
}

// Foam: many small bubbles, each a sine whose pitch rises as it closes, with a fast decay.
export function bubbles(seconds, seed, perSecond = 40, minHz = 600, maxHz = 2600) {
  const r = rng(seed), n = Math.round(seconds * RATE), out = new Float64Array(n);
  const count = Math.round(seconds * perSecond);
  for (let k = 0; k < count; k++) {
    const start = Math.floor(r() * n);
    const f0 = minHz * Math.pow(maxHz / minHz, r());
    const len = Math.floor(RATE * (0.015 + 0.05 * r()));
    const amp = 0.15 + 0.35 * r() * r();
    const rise = 1.5 + 2 * r();
    let phase = 0;
    for (let i = 0; i < len; i++) {
      const t = i / len;
      phase += (2 * Math.PI * f0 * (1 + rise * t * t)) / RATE;
      const env = Math.min(1, i / 30) * Math.exp(-5 * t);
      // wrap round so a bubble near the end continues at the start: the noise stays periodic
      out[(start + i) % n] += amp * env * Math.sin(phase);
    }
  }
  return out;
}

// Hand claps: short bursts of bright noise, many hands at random times, swelling then fading.
export function applause(seconds, seed) {
  const r = rng(seed), n = Math.round(seconds * RATE), out = new Float64Array(n);
  const claps = Math.round(seconds * 70);
  for (let k = 0; k < claps; k++) {
    const t0 = r() * seconds;
    const start = Math.floor(t0 * RATE);
    const swell = Math.min(1, t0 / 0.25) * Math.min(1, (seconds - t0) / (seconds * 0.5));
    const amp = (0.2 + 0.5 * r()) * swell;
    const len = Math.floor(RATE * (0.008 + 0.012 * r()));
    const bright = 0.3 + 0.5 * r();
    let lp = 0;
    for (let i = 0; i < len && start + i < n; i++) {
      const w = r() * 2 - 1;
      lp += bright * (w - lp); // one-pole low-pass: each hand sounds a little different
      out[start + i] += amp * Math.exp((-6 * i) / len) * (w - lp * 0.6);
    }
  }
  return out;
}

// Cut a seamless loop of about SECONDS from a longer take: the take's tail after the loop
// point is cross-faded (equal power) over its head, and the loop point is moved to the
// quietest zero crossing nearby, so both ends sit at zero. A few samples of fade at each
// end keep it click-free even where a player leaves a gap between repeats.
export function loop(src, seconds, xfade = 0.25, search = 1000) {
  const F = Math.round(xfade * RATE);
  let N = Math.round(seconds * RATE);
  const x = src.ch[0];
  if (x.length < N + F + search + 1) throw new Error(`loop: take of ${x.length} samples too short for ${N}+${F}`);
  let best = N, bestCost = Infinity;
  for (let m = N - search; m <= N + search; m++) {
    if (Math.sign(x[m - 1]) !== Math.sign(x[m]) || x[m] === 0) {
      const cost = Math.abs(x[m - 1]) + Math.abs(x[m]);
      if (cost < bestCost) { bestCost = cost; best = m; }
    }
  }
  N = best;
  const ch = src.ch.map((c) => {
    const y = new Float64Array(N);
    for (let i = 0; i < N; i++) y[i] = c[i];
    for (let i = 0; i < F; i++) {
      const w = (Math.PI / 2) * (i / F);
      y[i] = c[i] * Math.sin(w) + c[N + i] * Math.cos(w);
    }
    const edge = 48;
    for (let i = 0; i < edge; i++) {
      const g = i / edge;
      y[i] *= g;
      y[N - 1 - i] *= g;
    }
    return y;
  });
  return { rate: src.rate, ch };
}

// A tune rendered once with a silent tail becomes a loop of exactly SECONDS: whatever rings
// on past the loop point (note releases, reverb) is added back onto the beginning, which is
// what a player repeating the tune would hear there.
export function fold(src, seconds) {
  const L = Math.round(seconds * src.rate);
  const ch = src.ch.map((c) => {
    const y = new Float64Array(L);
    for (let i = 0; i < c.length; i++) y[i % L] += c[i];
    return y;
  });
  return { rate: src.rate, ch };
}

// Loudness as the mean power of the 50 ms windows that are not near-silent, so a short
// word with silence around it measures like a long sound.
export function measure({ rate, ch }) {
  const n = ch[0].length, win = Math.round(rate * 0.05);
  let peak = 0, sumGated = 0, windows = 0;
  for (let s = 0; s < n; s += win) {
    let p = 0, m = 0;
    for (let i = s; i < Math.min(n, s + win); i++) {
      for (const c of ch) { p += c[i] * c[i]; m++; peak = Math.max(peak, Math.abs(c[i])); }
    }
    p /= Math.max(1, m);
    if (p > 1e-5) { sumGated += p; windows++; } // -50 dBFS gate
  }
  const db = (v) => (v > 0 ? 10 * Math.log10(v) : -120);
  return {
    seconds: n / rate,
    gatedDb: db(windows ? sumGated / windows : 0),
    peakDb: 20 * Math.log10(Math.max(peak, 1e-6)),
    first: Math.max(...ch.map((c) => Math.abs(c[0]))),
    last: Math.max(...ch.map((c) => Math.abs(c[n - 1]))),
  };
}

// Gain to the target loudness, then a look-ahead limiter holds every peak under the ceiling.
// Limiting a sharp attack lowers the loudness again, so gain and limiter are repeated until
// the loudness settles on the target.
export function normalize(src, targetDb, ceilingDb) {
  let cur = src;
  for (let pass = 0; pass < 6; pass++) {
    const off = targetDb - measure(cur).gatedDb;
    if (pass > 0 && Math.abs(off) < 0.1) break;
    cur = limit(cur, Math.pow(10, off / 20), Math.pow(10, ceilingDb / 20));
  }
  return cur;
}

function limit(src, gain, ceil) {
  const n = src.ch[0].length, look = Math.round(src.rate * 0.004);
  const release = Math.exp(-1 / (src.rate * 0.06));
  // wanted gain reduction per sample, then the minimum over the look-ahead window
  const need = new Float64Array(n);
  for (let i = 0; i < n; i++) {
    let a = 0;
    for (const c of src.ch) a = Math.max(a, Math.abs(c[i] * gain));
    need[i] = a > ceil ? ceil / a : 1;
  }
  const g = new Float64Array(n);
  let env = 1;
  for (let i = 0; i < n; i++) {
    let want = 1;
    for (let j = i; j < Math.min(n, i + look); j++) want = Math.min(want, need[j]);
    env = want < env ? want : want - (want - env) * release;
    g[i] = env;
  }
  return { rate: src.rate, ch: src.ch.map((c) => c.map((v, i) => v * gain * g[i])) };
}

function main(argv) {
  const [cmd, ...a] = argv;
  const mono = (y) => ({ rate: RATE, ch: [y] });
  switch (cmd) {
    case 'bubbles':
      writeWav(a[0], mono(bubbles(+a[1], +a[2], a[3] ? +a[3] : undefined, a[4] ? +a[4] : undefined, a[5] ? +a[5] : undefined)));
      break;
    case 'applause':
      writeWav(a[0], mono(applause(+a[1], +a[2])));
      break;
    case 'loop':
      writeWav(a[1], loop(readWav(a[0]), +a[2], a[3] ? +a[3] : undefined, a[4] !== undefined ? +a[4] : undefined));
      break;
    case 'fold':
      writeWav(a[1], fold(readWav(a[0]), +a[2]));
      break;
    case 'normalize':
      writeWav(a[1], normalize(readWav(a[0]), +a[2], +a[3]));
      break;
    case 'measure': {
      const m = measure(readWav(a[0]));
      console.log([m.seconds.toFixed(3), m.gatedDb.toFixed(1), m.peakDb.toFixed(1), m.first.toFixed(4), m.last.toFixed(4)].join(' '));
      break;
    }
    default:
      console.error('usage: node dsp.mjs bubbles|applause|loop|fold|normalize|measure ...');
      process.exit(2);
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) main(process.argv.slice(2));
