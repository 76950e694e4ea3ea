// Reads a list of picture names, one a line; "#" starts a comment line, names may hold spaces.
import { existsSync, readFileSync } from 'node:fs';

export function readNames(file) {
  if (!existsSync(file)) return new Set();
  return new Set(readFileSync(file, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')));
}
