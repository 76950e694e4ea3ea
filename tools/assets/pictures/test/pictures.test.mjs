// node --test tools/assets/pictures/test
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cut } from '../lib/kit.mjs';
import { collect, readManifest } from '../lib/recipes.mjs';

const here = dirname(fileURLToPath(import.meta.url));

test('a cut-out puts the sprite anchor on the game point (y up)', () => {
  const cases = [
    // x, y, w, h, ax, ay -> view box left, top (SVG, y down)
    [384, 512, 100, 50, 0.5, 0.5, 334, 487],
    [700, 854, 200, 700, 0.245, 0.8, 651, 30],
    [384, 0, 480, 880, 0.5, 0, 144, 144],
  ];
  for (const [x, y, w, h, ax, ay, left, top] of cases) {
    const vb = cut('', x, y, w, h, ax, ay).match(/viewBox="([^"]+)"/)[1].split(' ').map(Number);
    assert.deepEqual(vb, [left, top, w, h], `cut at (${x}, ${y}) anchor (${ax}, ${ay})`);
  }
});

test('every manifest name has its own drawing, none is a placeholder', async () => {
  const { placeholders } = await collect(readManifest());
  assert.deepEqual(placeholders, []);
});

test('the name check fails and lists what is missing', () => {
  const dir = mkdtempSync(join(tmpdir(), 'pics-'));
  const names = readManifest();
  for (const n of names.slice(1)) writeFileSync(join(dir, n), 'x');
  const r = spawnSync(process.execPath, [join(here, '..', 'check.mjs'), dir], { encoding: 'utf8' });
  assert.equal(r.status, 1);
  assert.match(r.stderr, new RegExp(names[0].replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
  writeFileSync(join(dir, names[0]), 'x');
  assert.equal(spawnSync(process.execPath, [join(here, '..', 'check.mjs'), dir]).status, 0);
});
