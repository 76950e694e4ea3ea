// The sample helpers that make loops and set loudness: a seam a child would hear as a
// click, or a peak that clips, is what these catch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { RATE, rng, bubbles, loop, fold, normalize, measure } from './dsp.mjs';

const mono = (y) => ({ rate: RATE, ch: [y] });
const noise = (seconds, seed) => {
  const r = rng(seed);
  return Float64Array.from({ length: Math.round(seconds * RATE) }, () => (r() * 2 - 1) * 0.5);
};
const meanStep = (y) => y.reduce((s, v, i) => (i ? s + Math.abs(v - y[i - 1]) : 0), 0) / y.length;

test('the same seed gives the same samples', () => {
  assert.deepEqual(bubbles(0.5, 3), bubbles(0.5, 3));
  assert.notDeepEqual(bubbles(0.5, 3), bubbles(0.5, 4));
});

test('a cut loop starts and ends at zero and joins without a step', () => {
  for (const [name, take, seconds, search] of [
    ['noise with a zero-crossing search', noise(3.6, 1), 3, 1000],
    ['a 120 Hz tone cut at whole periods', Float64Array.from({ length: 3 * RATE }, (_, i) => Math.sin((2 * Math.PI * 120 * i) / RATE)), 2, 0],
  ]) {
    const y = loop(mono(take), seconds, 0.3, search).ch[0];
    assert.ok(Math.abs(y.length - seconds * RATE) <= search, name);
    assert.ok(Math.abs(y[0]) < 1e-3 && Math.abs(y[y.length - 1]) < 1e-3, `${name}: ends not at zero`);
    assert.ok(Math.abs(y[0] - y[y.length - 1]) < meanStep(y), `${name}: step at the seam`);
  }
});

test('a loop asked of a take too short for its cross-fade is refused', () => {
  assert.throws(() => loop(mono(noise(1, 2)), 0.9, 0.3, 1000), /too short/);
});

test('folding puts what rings past the end back on the start', () => {
  const take = new Float64Array(RATE * 3);
  take[RATE * 2 + 5] = 0.5; // an echo after a 2 s tune
  const y = fold(mono(take), 2).ch[0];
  assert.equal(y.length, RATE * 2);
  assert.equal(y[5], 0.5);
});

test('normalising reaches the loudness and holds peaks under the ceiling', () => {
  const quiet = noise(1, 5).map((v) => v * 0.05);
  const spiky = noise(1, 6).map((v, i) => (i === RATE / 2 ? 0.99 : v * 0.02));
  for (const [name, y] of [['quiet noise', quiet], ['a spike in quiet noise', spiky]]) {
    const m = measure(normalize(mono(y), -18, -1));
    assert.ok(m.peakDb <= -0.99, `${name}: peak ${m.peakDb}`);
    assert.ok(Math.abs(m.gatedDb + 18) < 0.6, `${name}: loudness ${m.gatedDb}`);
  }
});
