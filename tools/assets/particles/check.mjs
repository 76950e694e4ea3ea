// Fails, listing them, when any particle effect the game loads is missing from OUTDIR, has
// no description in effects.mjs, or names a picture that is not there.
//   node check.mjs OUTDIR
import { readFileSync, existsSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { effects } from './effects.mjs';

const here = dirname(fileURLToPath(import.meta.url));

export function gameNames() {
  return readFileSync(join(here, 'names.txt'), 'utf8')
    .split('\n')
    .map((l) => l.trim())
    .filter((l) => l && !l.startsWith('#'));
}

export function problems(outDir) {
  const found = [];
  for (const name of gameNames()) {
    if (!effects[name]) found.push(`particle effect without a description: ${name}`);
    const path = join(outDir, name);
    if (!existsSync(path)) {
      found.push(`missing particle effect: ${name}`);
      continue;
    }
    const xml = readFileSync(path, 'utf8');
    if (!/<key>maxParticles<\/key>\s*<integer>[1-9]/.test(xml)) found.push(`particle effect without particles: ${name}`);
    const texture = /<key>textureFileName<\/key>\s*<string>([^<]+)<\/string>/.exec(xml);
    if (!texture || !existsSync(join(outDir, texture[1]))) found.push(`particle picture missing for ${name}: ${texture ? texture[1] : '(none named)'}`);
  }
  return found;
}

export function check(outDir) {
  const found = problems(outDir);
  for (const p of found) console.log(p);
  if (found.length) console.log(`particles: ${found.length} problem(s)`);
  else console.log(`particles: all ${gameNames().length} present`);
  return found.length === 0;
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  if (!process.argv[2]) {
    console.error('usage: node check.mjs OUTDIR');
    process.exit(2);
  }
  process.exit(check(resolve(process.argv[2])) ? 0 : 1);
}
