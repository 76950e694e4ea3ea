#!/usr/bin/env node
// Writes every picture of the game into OUTDIR under exactly its file name.
//
//   node pictures/build.mjs OUTDIR
//
// Each picture is an SVG recipe (art/*.mjs) rasterised by sharp, and kept as a palette PNG where
// that cannot be told from full colour (lib/faithful_png.mjs), but for the pictures named in
// exact.txt, whose pixels the game reads. A stamp file in OUTDIR keeps
// a hash of each picture's recipe output, so a second run with unchanged sources renders
// nothing and rewrites nothing.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync, renameSync } from 'node:fs';
import { join } from 'node:path';
import sharp from 'sharp';
import { collect, readManifest } from './lib/recipes.mjs';
import { FEWER_COLOURS, faithfulJpeg, faithfulPng, LIMITS } from '../lib/faithful_png.mjs';
import { readNames } from '../lib/name_list.mjs';

const STAMP = '.pictures-stamp.json';
// Bump when the encoding below changes, so every picture is written again.
const ENCODING = `png9-nofilter/jpeg88..70-420/faithful ${JSON.stringify(LIMITS)} fewer ${JSON.stringify(FEWER_COLOURS)}/v4`;
const EXACT = readNames(new URL('./exact.txt', import.meta.url));

async function main() {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: node pictures/build.mjs OUTDIR');
    process.exit(2);
  }
  mkdirSync(out, { recursive: true });
  sharp.cache(false);

  const manifest = readManifest();
  const { recipes, placeholders } = await collect(manifest);
  if (placeholders.length) {
    console.error(`pictures: ${placeholders.length} names have no art yet, drawing placeholders: ${placeholders.slice(0, 8).join(', ')}${placeholders.length > 8 ? ', ...' : ''}`);
  }

  const stampPath = join(out, STAMP);
  let stamp = {};
  try { stamp = JSON.parse(readFileSync(stampPath, 'utf8')); } catch { stamp = {}; }
  const version = `${ENCODING}|sharp ${sharp.versions.sharp}|vips ${sharp.versions.vips}`;

  const todo = [];
  const next = {};
  for (const r of recipes) {
    const hash = createHash('sha256').update(version).update(EXACT.has(r.name) ? 'exact' : 'faithful').update('\0').update(r.name).update('\0').update(r.svg).digest('hex').slice(0, 24);
    next[r.name] = hash;
    if (stamp[r.name] !== hash || !existsSync(join(out, r.name))) todo.push(r);
  }

  let done = 0;
  const workers = Array.from({ length: 6 }, async () => {
    while (todo.length) {
      const r = todo.shift();
      const buf = await render(r);
      const file = join(out, r.name);
      writeFileSync(file + '.tmp', buf);
      renameSync(file + '.tmp', file);
      done++;
    }
  });
  await Promise.all(workers);

  const keep = Object.fromEntries(Object.entries({ ...stamp, ...next }).filter(([k]) => k in next));
  const text = JSON.stringify(keep, Object.keys(keep).sort(), 0);
  if (!existsSync(stampPath) || readFileSync(stampPath, 'utf8') !== text) writeFileSync(stampPath, text);
  console.log(`pictures: ${recipes.length} pictures, ${done} drawn, ${recipes.length - done} unchanged`);
}

export async function render(r) {
  const img = sharp(Buffer.from(r.svg), { density: 72, limitInputPixels: false });
  if (r.name.endsWith('.jpg')) {
    const flat = await img.flatten({ background: '#ffffff' }).png({ compressionLevel: 1 }).toBuffer();
    const encode = (quality) => sharp(flat).jpeg({ quality, chromaSubsampling: '4:2:0', mozjpeg: false }).toBuffer();
    return faithfulJpeg(flat, encode, [88, 82, 76, 70]);
  }
  const full = await img.png({ compressionLevel: 9, adaptiveFiltering: false, palette: false }).toBuffer();
  return EXACT.has(r.name) ? full : (await faithfulPng(full, LIMITS, [FEWER_COLOURS])).png;
}

const isMain = process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop());
if (isMain) {
  main().catch((e) => {
    console.error(e.stack || String(e));
    process.exit(1);
  });
}
