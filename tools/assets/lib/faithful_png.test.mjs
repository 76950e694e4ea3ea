// The look check behind the palette pictures: what it lets through and what it keeps in full colour.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import sharp from 'sharp';
import { faithfulPng, likeness, LIMITS } from './faithful_png.mjs';

const W = 64, H = 64;
// A picture from a function of (x, y) -> [r, g, b, a].
function picture(f) {
  const data = Buffer.alloc(W * H * 4);
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) data.set(f(x, y), (y * W + x) * 4);
  return { data, width: W, height: H };
}
const png = (p) => sharp(p.data, { raw: { width: W, height: H, channels: 4 } }).png().toBuffer();
const flat = () => picture(() => [240, 120, 180, 255]);
const gradient = () => picture((x, y) => [x * 4, y * 4, 255 - x * 2, 255]);

test('the check tells apart what an eye sees from what it does not', () => {
  const cases = [
    // name, original, candidate, alike
    ['the same picture', flat(), flat(), true],
    ['a slight change of one level', flat(), picture(() => [241, 120, 180, 255]), true],
    ['one block in another hue', flat(), picture((x, y) => (x < 8 && y < 8 ? [120, 200, 120, 255] : [240, 120, 180, 255])), false],
    ['a smooth gradient in four bands', gradient(), picture((x, y) => [(x >> 4) * 64, (y >> 4) * 64, 255 - (x >> 4) * 32, 255]), false],
    ['the same colour turned half transparent', flat(), picture(() => [240, 120, 180, 128]), false],
  ];
  for (const [name, original, candidate, alike] of cases) {
    const seen = likeness(original, candidate);
    const passes = seen.mean >= 0.985 && seen.worst >= 0.9 && seen.colour <= 6;
    assert.equal(passes, alike, `${name}: ${JSON.stringify(seen)}`);
  }
});

test('a picture of few colours becomes a smaller palette PNG that looks the same', async () => {
  const stripes = await png(picture((x) => (x % 16 < 8 ? [250, 200, 40, 255] : [40, 90, 220, 255])));
  const kept = await faithfulPng(stripes);
  assert.equal(kept.palette, true, kept.reason);
  assert.ok(kept.png.length <= stripes.length);
});

test('a palette of fewer colours is kept only where it still looks the same', async () => {
  const cases = [
    // name, picture, quality kept (null: full colour)
    ['two colours: the smallest palette does', picture((x) => (x % 16 < 8 ? [250, 200, 40, 255] : [40, 90, 220, 255])), 10],
    ['a smooth gradient bands with few colours: the next quality', gradient(), 100],
  ];
  for (const [name, p, quality] of cases) {
    const full = await png(p);
    const kept = await faithfulPng(full, undefined, [{ quality: 10, limits: LIMITS }]);
    assert.equal(kept.palette ? kept.quality : null, quality, `${name}: ${kept.reason}`);
    const { data, info } = await sharp(kept.png).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
    const seen = likeness(p, { data, width: info.width, height: info.height });
    assert.ok(seen.mean >= 0.985, `${name}: the kept picture looks the same (${JSON.stringify(seen)})`);
  }
});
