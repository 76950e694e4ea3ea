#!/usr/bin/env node
// Packs each screen's pictures into a few atlas pages, after the picture stage has written them,
// and lists each screen's effects for the engine to decode ahead ("sounds-ahead.txt").
//
//   node atlases/build.mjs OUTDIR
//
// screens.txt names the pictures each screen loads and the effects it plays. Each screen's own pictures share its pages;
// pictures that several screens load share the "shared" pages. JPEG pictures, big ones and the
// names in alone.txt keep their own texture. The pages go to OUTDIR as atlas_<group>_<n>.png
// with the index atlases.txt, which the engine reads to find a picture by its name; every
// picture file stays where it is. Each page is kept as a palette PNG where that looks like the
// full-colour page (lib/faithful_png.mjs); a page whose pictures need more colours than one palette
// holds is packed again as two pages, each with a palette of its own. A stamp of the inputs skips
// an unchanged second run.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, renameSync, unlinkSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import sharp from 'sharp';
import { ALONE_PIXELS, GUTTER, PAGE_SIZE, blit, groups, indexText, pack, parseScreens, soundsText } from './pack.mjs';
import { faithfulPng, LIMITS } from '../lib/faithful_png.mjs';
import { readNames } from '../lib/name_list.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const INDEX = 'atlases.txt';
const STAMP = '.atlases-stamp.json';
const VERSION = `atlases/v2 faithful ${JSON.stringify(LIMITS)}`;

function writeIfChanged(file, text) {
  if (readList(file) === text) return;
  writeFileSync(file + '.tmp', text);
  renameSync(file + '.tmp', file);
}

function readList(file) {
  return existsSync(file) ? readFileSync(file, 'utf8') : '';
}

async function decode(file) {
  const { data, info } = await sharp(file).toColourspace('srgb').ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  if (info.channels !== 4) throw new Error(`${file}: ${info.channels} channels after decoding`);
  return { data, width: info.width, height: info.height };
}

async function main() {
  const out = process.argv[2];
  if (!out) {
    console.error('usage: node atlases/build.mjs OUTDIR');
    process.exit(2);
  }
  sharp.cache(false);
  const screens = parseScreens(readList(join(here, 'screens.txt')));
  const alone = readNames(join(here, 'alone.txt'));

  const names = [...new Set(Object.values(screens).flat())].filter((n) => n.toLowerCase().endsWith('.png')).sort();
  const sizes = {};
  const hash = createHash('sha256').update(`${VERSION} ${PAGE_SIZE} ${GUTTER} ${ALONE_PIXELS}`).update(readList(join(here, 'screens.txt'))).update(readList(join(here, 'alone.txt')));
  for (const name of names) {
    const file = join(out, name);
    if (!existsSync(file)) continue;  // a picture the picture stage did not make: nothing to pack
    const bytes = readFileSync(file);
    hash.update(name).update('\0').update(bytes);
    const meta = await sharp(bytes).metadata();
    sizes[name] = { width: meta.width, height: meta.height };
  }
  const digest = hash.digest('hex').slice(0, 24);
  let stamp = {};
  try { stamp = JSON.parse(readFileSync(join(out, STAMP), 'utf8')); } catch { stamp = {}; }
  writeIfChanged(join(out, 'sounds-ahead.txt'), soundsText(screens));
  if (stamp.digest === digest && existsSync(join(out, INDEX))) return;

  const pagesByFile = new Map();
  const compose = async (page) => {
    const rgba = Buffer.alloc(page.width * page.height * 4);
    for (const place of page.places) {
      const picture = await decode(join(out, place.name));
      blit(rgba, page.width, place, picture.data);
    }
    return sharp(rgba, { raw: { width: page.width, height: page.height, channels: 4 } }).png({ compressionLevel: 9 }).toBuffer();
  };
  // The pages of one group's pictures, each with the PNG to write.
  const faithfulPages = async (names) => {
    const done = [];
    for (const page of pack(names, sizes)) {
      const kept = await faithfulPng(await compose(page));
      if (kept.palette || page.places.length === 1) {
        done.push({ page, png: kept.png });
        continue;
      }
      // Every other picture of the height-sorted page to each half, so both halves hold alike shapes.
      const order = page.places.map((q) => q.name);
      done.push(...await faithfulPages(order.filter((_, i) => i % 2 === 0)));
      done.push(...await faithfulPages(order.filter((_, i) => i % 2 === 1)));
    }
    return done;
  };
  for (const [group, members] of Object.entries(groups(screens, sizes, alone))) {
    (await faithfulPages(members)).forEach(({ page, png }, i) => {
      const file = `atlas_${group}_${i + 1}.png`;
      pagesByFile.set(file, page);
      writeFileSync(join(out, file) + '.tmp', png);
      renameSync(join(out, file) + '.tmp', join(out, file));
    });
  }
  // Pages of an earlier run that this one did not write again.
  for (const old of stamp.pages ?? []) {
    if (!pagesByFile.has(old) && existsSync(join(out, old))) unlinkSync(join(out, old));
  }
  writeFileSync(join(out, INDEX) + '.tmp', indexText(pagesByFile));
  renameSync(join(out, INDEX) + '.tmp', join(out, INDEX));
  writeFileSync(join(out, STAMP), JSON.stringify({ digest, pages: [...pagesByFile.keys()] }));
  const packed = [...pagesByFile.values()].reduce((n, p) => n + p.places.length, 0);
  console.log(`atlases: ${packed} pictures on ${pagesByFile.size} pages`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
