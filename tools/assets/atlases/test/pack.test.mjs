// The atlas packer: who shares a page, that places never overlap and stay on their page, and
// that the gutter repeats a picture's edge pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { GUTTER, PAGE_SIZE, blit, groups, pack, parseScreens, soundsText } from '../pack.mjs';

test('a screen packs its own pictures; pictures of two screens go to the shared pages; big, unknown and alone ones stay out', () => {
  const screens = parseScreens('# comment\n[A]\na.png\nboth.png\nbg.png\nmissing.png\n\n[B]\nboth.png\nb.png\nwrapped.png\n');
  const sizes = {
    'a.png': { width: 10, height: 10 }, 'b.png': { width: 10, height: 10 }, 'both.png': { width: 4, height: 4 },
    'bg.png': { width: 768, height: 1024 }, 'wrapped.png': { width: 8, height: 8 },
  };
  assert.deepEqual(groups(screens, sizes, new Set(['wrapped.png'])), { A: ['a.png'], B: ['b.png'], shared: ['both.png'] });
});

test('each screen\'s sounds are listed for decoding ahead, its pictures left out', () => {
  const screens = parseScreens('[A]\na.png\nclick.mp3\nGood Job.mp3\n[B]\nb.png\n');
  assert.equal(soundsText(screens).split('\n').filter((l) => l && !l.startsWith('#')).join('|'), '[A]|click.mp3|Good Job.mp3');
});

test('places lie inside their page with a gutter between them, over as many pages as needed', () => {
  const sizes = {};
  const names = [];
  for (let i = 0; i < 40; i++) {
    names.push(`p${i}.png`);
    sizes[`p${i}.png`] = { width: 300 + (i * 37) % 200, height: 200 + (i * 53) % 300 };
  }
  const pages = pack(names, sizes);
  assert.ok(pages.length > 1);
  const placed = pages.flatMap((p) => p.places.map((q) => ({ ...q, page: p })));
  assert.deepEqual(placed.map((q) => q.name).sort(), [...names].sort());
  for (const q of placed) {
    assert.ok(q.x >= GUTTER && q.y >= GUTTER, q.name);
    assert.ok(q.x + q.width + GUTTER <= q.page.width && q.y + q.height + GUTTER <= q.page.height && q.page.height <= PAGE_SIZE, q.name);
    for (const r of placed) {
      if (r === q || r.page !== q.page) continue;
      const apart = q.x + q.width + GUTTER <= r.x - GUTTER || r.x + r.width + GUTTER <= q.x - GUTTER ||
        q.y + q.height + GUTTER <= r.y - GUTTER || r.y + r.height + GUTTER <= q.y - GUTTER;
      assert.ok(apart, `${q.name} and ${r.name} overlap`);
    }
  }
});

test('the gutter repeats the edge pixels, corners included', () => {
  // A 2 x 2 picture: red, green / blue, white; placed at (1, 1) on a 4 x 4 page.
  const px = Uint8Array.from([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128]);
  const page = new Uint8Array(4 * 4 * 4);
  blit(page, 4, { x: 1, y: 1, width: 2, height: 2 }, px);
  const at = (x, y) => [...page.slice((y * 4 + x) * 4, (y * 4 + x) * 4 + 4)];
  assert.deepEqual(at(0, 0), [255, 0, 0, 255]);
  assert.deepEqual(at(3, 0), [0, 255, 0, 255]);
  assert.deepEqual(at(0, 3), [0, 0, 255, 255]);
  assert.deepEqual(at(3, 3), [255, 255, 255, 128]);
  assert.deepEqual(at(1, 0), at(1, 1));
  assert.deepEqual(at(3, 2), at(2, 2));
});
