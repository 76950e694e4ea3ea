// The particle files as the engine reads them: every key it looks for, numbers it can
// parse, a picture both beside the file and inside it, and lifetimes that fit each use
// (a celebration that never ended would pile up on screen; a tool effect that ended
// would leave the tool dry).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { build } from './build.mjs';
import { problems, gameNames } from './check.mjs';
import { effects } from './effects.mjs';
import { simulate } from './preview.mjs';

const ENGINE_KEYS = `maxParticles duration emitterType angle angleVariance speed speedVariance gravityx gravityy
  radialAcceleration radialAccelVariance tangentialAcceleration tangentialAccelVariance sourcePositionx
  sourcePositiony sourcePositionVariancex sourcePositionVariancey particleLifespan particleLifespanVariance
  startColorRed startColorGreen startColorBlue startColorAlpha startColorVarianceRed startColorVarianceGreen
  startColorVarianceBlue startColorVarianceAlpha finishColorRed finishColorGreen finishColorBlue finishColorAlpha
  finishColorVarianceRed finishColorVarianceGreen finishColorVarianceBlue finishColorVarianceAlpha
  startParticleSize startParticleSizeVariance finishParticleSize finishParticleSizeVariance rotationStart
  rotationStartVariance rotationEnd rotationEndVariance maxRadius maxRadiusVariance minRadius minRadiusVariance
  rotatePerSecond rotatePerSecondVariance blendFuncSource blendFuncDestination textureFileName textureImageData
  positionType yCoordFlipped`.split(/\s+/).filter(Boolean);

const out = mkdtempSync(join(tmpdir(), 'particles-'));
await build(out);
process.on('exit', () => rmSync(out, { recursive: true, force: true }));

const read = (name) => {
  const xml = readFileSync(join(out, name), 'utf8');
  const dict = {};
  for (const m of xml.matchAll(/<key>([^<]+)<\/key>\s*<(real|integer|string)>([^<]*)<\/\2>/g)) dict[m[1]] = { type: m[2], text: m[3] };
  return dict;
};

test('every effect the game loads is written, with its picture', () => {
  assert.deepEqual(problems(out), []);
  assert.deepEqual(Object.keys(effects).sort(), [...gameNames()].sort());
});

test('every file has every key the engine reads, numbers it can parse', () => {
  for (const name of gameNames()) {
    const d = read(name);
    for (const key of ENGINE_KEYS) assert.ok(d[key], `${name}: no ${key}`);
    for (const [key, v] of Object.entries(d)) {
      if (v.type !== 'string') assert.ok(Number.isFinite(Number(v.text)), `${name}: ${key} = ${v.text}`);
    }
    for (const key of ['maxParticles', 'blendFuncSource', 'blendFuncDestination', 'positionType', 'emitterType']) {
      assert.equal(d[key].type, 'integer', `${name}: ${key}`);
    }
    const embedded = gunzipSync(Buffer.from(d.textureImageData.text, 'base64'));
    assert.ok(embedded.equals(readFileSync(join(out, d.textureFileName.text))), `${name}: embedded picture differs`);
  }
});

test('celebrations end by themselves; the ambient, balloon and tool effects run on', () => {
  const endless = ['Tavorin_bg.plist', 'shower_particle.plist', 'steam.plist', 'Drayer.plist',
    'ballon_Red.plist', 'ballon_Green.plist', 'ballon_Purple.plist', 'ballon_Blue.plist'];
  for (const name of gameNames()) {
    const d = effects[name];
    if (endless.includes(name)) {
      assert.equal(d.duration, -1, name);
      continue;
    }
    assert.ok(d.duration > 0 && d.duration + d.particleLifespan + d.particleLifespanVariance < 3, `${name} lasts too long`);
    // a burst must emit a crowd before it stops, not one or two particles
    const alive = simulate(d, d.duration + 0.05).length;
    assert.ok(alive >= Math.min(6, d.maxParticles), `${name}: only ${alive} particles`);
  }
});

test('balloons are pale, so the colour the game tints them with shows', () => {
  for (const name of gameNames().filter((n) => n.startsWith('ballon_'))) {
    const { start, startVar } = effects[name];
    for (let c = 0; c < 3; c++) assert.ok(start[c] - startVar[c] >= 0.8, `${name}: colour channel ${c} too dark`);
    assert.ok(effects[name].speed > 0 && effects[name].angle === 90, `${name} does not rise`);
  }
});

test('a second build rewrites nothing', async () => {
  const before = gameNames().map((n) => statSync(join(out, n)).mtimeMs);
  await build(out);
  assert.deepEqual(gameNames().map((n) => statSync(join(out, n)).mtimeMs), before);
});
