#!/usr/bin/env node
// Checks that every picture the game loads exists in OUTDIR.
//
//   node pictures/check.mjs OUTDIR
//
// Exits 1 and lists the missing names, one a line, when any is absent or empty.
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { readManifest } from './lib/recipes.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node pictures/check.mjs OUTDIR');
  process.exit(2);
}
const missing = readManifest().filter((name) => {
  try { return statSync(join(out, name)).size === 0; } catch { return true; }
});
if (missing.length) {
  console.error(`${missing.length} pictures missing in ${out}:`);
  for (const m of missing) console.error(`  ${m}`);
  process.exit(1);
}
console.log(`all ${readManifest().length} pictures present`);
