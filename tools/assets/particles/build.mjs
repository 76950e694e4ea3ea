// Writes every particle effect of the game (Particle Designer XML plists) and the particle
// pictures they use into OUTDIR. Each plist names its picture (textureFileName, written
// beside it) and also carries it inside (textureImageData: base64 of the gzipped PNG), so
// an effect still shows if its picture file goes missing.
// A file is rewritten only when its bytes change, so a second run changes nothing.
//   node build.mjs OUTDIR
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';
import sharp from 'sharp';
import { textures } from './textures.mjs';
import { effects } from './effects.mjs';

// Keys the engine reads as whole numbers; every other number is written as <real>.
const INTEGER_KEYS = new Set(['maxParticles', 'emitterType', 'blendFuncSource', 'blendFuncDestination', 'positionType', 'yCoordFlipped']);
const COLOR_KEYS = { start: 'startColor', startVar: 'startColorVariance', finish: 'finishColor', finishVar: 'finishColorVariance' };

const xmlEscape = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const real = (v) => {
  const s = Number(v.toFixed(6)).toString();
  return s.includes('.') || s.includes('e') ? s : `${s}.0`;
};

// The flat key/value table of an effect, in Particle Designer's key names.
export function plistEntries(def, textureFile, textureData) {
  const entries = [];
  for (const [k, v] of Object.entries(def)) {
    if (k === 'texture') continue;
    if (COLOR_KEYS[k]) {
      ['Red', 'Green', 'Blue', 'Alpha'].forEach((c, i) => entries.push([COLOR_KEYS[k] + c, v[i]]));
    } else {
      entries.push([k, v]);
    }
  }
  entries.push(['textureFileName', textureFile]);
  if (textureData) entries.push(['textureImageData', textureData]);
  return entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
}

export function plistXml(entries) {
  const lines = entries.map(([k, v]) => {
    let value;
    if (typeof v === 'string') value = `<string>${xmlEscape(v)}</string>`;
    else if (INTEGER_KEYS.has(k)) value = `<integer>${Math.round(v)}</integer>`;
    else value = `<real>${real(v)}</real>`;
    return `\t<key>${k}</key>\n\t${value}`;
  });
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
    '<plist version="1.0">',
    '<dict>',
    ...lines,
    '</dict>',
    '</plist>',
    '',
  ].join('\n');
}

export async function renderTextures() {
  const out = {};
  for (const [name, svg] of Object.entries(textures)) {
    out[name] = await sharp(Buffer.from(svg)).png({ compressionLevel: 9, palette: false }).toBuffer();
  }
  return out;
}

function writeIfChanged(path, bytes) {
  if (existsSync(path) && readFileSync(path).equals(bytes)) return false;
  writeFileSync(path, bytes);
  return true;
}

export async function build(outDir) {
  mkdirSync(outDir, { recursive: true });
  const pngs = await renderTextures();
  let written = 0;
  for (const [name, png] of Object.entries(pngs)) written += writeIfChanged(join(outDir, name), png);
  for (const [name, def] of Object.entries(effects)) {
    const png = pngs[def.texture];
    if (!png) throw new Error(`${name}: no particle picture named ${def.texture}`);
    // gzip with no file name and time in its header, so the bytes never vary
    const data = gzipSync(png, { level: 9 }).toString('base64');
    const xml = plistXml(plistEntries(def, def.texture, data));
    written += writeIfChanged(join(outDir, name), Buffer.from(xml));
  }
  const total = Object.keys(pngs).length + Object.keys(effects).length;
  console.log(`particles: ${written} written, ${total - written} unchanged`);
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const outDir = process.argv[2];
  if (!outDir) {
    console.error('usage: node build.mjs OUTDIR');
    process.exit(2);
  }
  await build(resolve(outDir));
  const { check } = await import('./check.mjs');
  if (!check(resolve(outDir))) process.exit(1);
}
