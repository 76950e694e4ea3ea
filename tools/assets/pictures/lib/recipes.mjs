// Gathers the picture recipes of every art module and checks them against the manifest.
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as kit from './kit.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = join(here, '..');

export function readManifest() {
  return readFileSync(join(root, 'manifest.txt'), 'utf8').split('\n').map((s) => s.trim()).filter(Boolean);
}

/** Art modules in a fixed order; each exports `pictures(kit)` and optionally `scenes(kit)`. */
export async function loadModules() {
  const files = readdirSync(join(root, 'art')).filter((f) => f.endsWith('.mjs')).sort();
  const mods = [];
  for (const file of files) mods.push({ file, mod: await import(join(root, 'art', file)) });
  return mods;
}

/**
 * Every manifest name with its SVG. Names without a recipe get a plain placeholder so that
 * the game always finds a file; names that a recipe makes but the manifest lacks are an error.
 */
export async function collect(manifest) {
  const wanted = new Set(manifest);
  const byName = new Map();
  const owner = new Map();
  for (const { file, mod } of await loadModules()) {
    kit.resetIds();
    for (const r of mod.pictures(kit)) {
      if (!wanted.has(r.name)) throw new Error(`${file}: ${r.name} is not in manifest.txt`);
      if (byName.has(r.name)) throw new Error(`${file}: ${r.name} is also drawn by ${owner.get(r.name)}`);
      if (!/^<svg /.test(r.svg)) throw new Error(`${file}: ${r.name} has no SVG`);
      byName.set(r.name, { ...r, module: file });
      owner.set(r.name, file);
    }
  }
  const placeholders = [];
  for (const name of manifest) {
    if (!byName.has(name)) {
      placeholders.push(name);
      byName.set(name, { name, svg: placeholder(name), module: 'placeholder' });
    }
  }
  return { recipes: manifest.map((n) => byName.get(n)), placeholders };
}

function placeholder(name) {
  let h = 0;
  for (const c of name) h = (h * 31 + c.charCodeAt(0)) >>> 0;
  const hue = h % 360;
  if (name.endsWith('.jpg')) {
    return kit.doc(768, 1024, `<rect width="768" height="1024" fill="hsl(${hue},60%,85%)"/>`);
  }
  return kit.doc(100, 100, `<rect x="4" y="4" width="92" height="92" rx="20" fill="hsl(${hue},70%,70%)" stroke="#fff" stroke-width="4"/>`);
}
