#!/usr/bin/env node
// Contact sheets for looking at the pictures.
//
//   node pictures/sheets.mjs OUTDIR SHEETDIR
//
// For every art module: NAME-pictures.png, every picture it draws on a checkerboard with its
// name and size, and for every scene it lays out, NAME-scene-SCENE.png, the screen as the game
// builds it at the start (background, character, spots, tools in their places).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import sharp from 'sharp';
import * as kit from './lib/kit.mjs';
import { loadModules } from './lib/recipes.mjs';

const [out, sheetDir] = process.argv.slice(2);
if (!out || !sheetDir) {
  console.error('usage: node pictures/sheets.mjs OUTDIR SHEETDIR');
  process.exit(2);
}
mkdirSync(sheetDir, { recursive: true });

const esc = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
const metaCache = new Map();
async function pic(name) {
  if (!metaCache.has(name)) {
    try {
      const buf = readFileSync(join(out, name));
      const m = await sharp(buf).metadata();
      metaCache.set(name, { w: m.width, h: m.height, uri: `data:image/${name.endsWith('.jpg') ? 'jpeg' : 'png'};base64,${buf.toString('base64')}` });
    } catch {
      metaCache.set(name, null);
    }
  }
  return metaCache.get(name);
}

async function pictureSheet(title, names) {
  const cell = 200, label = 34, cols = 6;
  const rows = Math.ceil(names.length / cols);
  const W = cols * cell, Hh = rows * (cell + label) + 40;
  let body = `<rect width="${W}" height="${Hh}" fill="#fff"/><text x="10" y="28" font-family="DejaVu Sans" font-size="22" font-weight="bold">${esc(title)}</text>`;
  body += `<defs><pattern id="cb" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="20" height="20" fill="#eee"/><rect width="10" height="10" fill="#ddd"/><rect x="10" y="10" width="10" height="10" fill="#ddd"/></pattern></defs>`;
  for (let i = 0; i < names.length; i++) {
    const x = (i % cols) * cell, y = 40 + Math.floor(i / cols) * (cell + label);
    const m = await pic(names[i]);
    body += `<rect x="${x + 4}" y="${y + 4}" width="${cell - 8}" height="${cell - 8}" fill="url(#cb)"/>`;
    if (m) {
      const s = Math.min((cell - 12) / m.w, (cell - 12) / m.h, 1);
      const w = m.w * s, h = m.h * s;
      body += `<image x="${x + (cell - w) / 2}" y="${y + (cell - h) / 2}" width="${w}" height="${h}" href="${m.uri}"/>`;
      body += `<rect x="${x + (cell - w) / 2}" y="${y + (cell - h) / 2}" width="${w}" height="${h}" fill="none" stroke="#f0a" stroke-width="0.7" stroke-dasharray="3 3"/>`;
    }
    body += `<text x="${x + 4}" y="${y + cell + 12}" font-family="DejaVu Sans" font-size="10">${esc(names[i].slice(0, 36))}</text>`;
    body += `<text x="${x + 4}" y="${y + cell + 26}" font-family="DejaVu Sans" font-size="10" fill="#888">${m ? `${m.w} x ${m.h}` : 'MISSING'}</text>`;
  }
  return sharp(Buffer.from(kit.doc(W, Hh, body))).png().toBuffer();
}

// items: { pic, x, y, ax=0.5, ay=0.5, sx=1, sy=1, rot=0, opacity=1, box=false }
async function sceneSheet(title, items) {
  let body = `<rect width="768" height="1024" fill="#333"/>`;
  for (const it of items) {
    if (it.rectColor) {
      body += `<rect x="${it.x}" y="${1024 - it.y - it.h}" width="${it.w}" height="${it.h}" fill="none" stroke="${it.rectColor}" stroke-width="2"/>`;
      continue;
    }
    const m = await pic(it.pic);
    if (!m) continue;
    const { x, y, ax = 0.5, ay = 0.5, sx = 1, sy = 1, rot = 0, opacity = 1 } = it;
    const tx = `translate(${x} ${1024 - y}) rotate(${rot}) scale(${sx} ${sy})`;
    body += `<g transform="${tx}" opacity="${opacity}"><image x="${-ax * m.w}" y="${-(1 - ay) * m.h}" width="${m.w}" height="${m.h}" href="${m.uri}"/>`;
    if (it.box) body += `<rect x="${-ax * m.w}" y="${-(1 - ay) * m.h}" width="${m.w}" height="${m.h}" fill="none" stroke="${it.box === true ? '#0f0' : it.box}" stroke-width="${1.5 / Math.abs(sx)}"/>`;
    body += `</g>`;
  }
  body += `<text x="8" y="1016" font-family="DejaVu Sans" font-size="14" fill="#fff" stroke="#000" stroke-width="0.5">${esc(title)}</text>`;
  return sharp(Buffer.from(kit.doc(768, 1024, body))).png().toBuffer();
}

const only = process.argv[4];
for (const { file, mod } of await loadModules()) {
  const base = file.replace(/\.mjs$/, '');
  if (only && !base.includes(only)) continue;
  kit.resetIds();
  const names = mod.pictures(kit).map((r) => r.name);
  writeFileSync(join(sheetDir, `${base}-pictures.png`), await pictureSheet(base, names));
  for (const sc of mod.scenes ? mod.scenes(kit) : []) {
    writeFileSync(join(sheetDir, `${base}-scene-${sc.name}.png`), await sceneSheet(`${base}: ${sc.name}`, sc.items));
  }
}
console.log(`sheets written to ${sheetDir}`);
