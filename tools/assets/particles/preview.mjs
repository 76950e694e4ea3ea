// Draws still frames of the particle effects, simulated the way the engine runs them, on a
// sheet of panels, so the effects can be looked at without the game.
//   node preview.mjs OUT.png [EFFECT[@SECONDS] ...]
// Each panel is a quarter of the design screen (384 x 512 pixels for 768 x 1024 units) with
// the effect placed where the game places it; balloons get the tint the game gives them.
import { resolve } from 'node:path';
import sharp from 'sharp';
import { effects } from './effects.mjs';
import { renderTextures } from './build.mjs';

const PANEL_W = 384, PANEL_H = 512, SCALE = 0.5; // pixels per design unit

// Where the game puts each effect (design units) and the node's colour.
const placement = {
  'Tavorin_bg.plist': { at: [384, 512], t: 4 },
  'ballon_Red.plist': { at: [100, 0], tint: [1, 0, 0], t: 7 },
  'ballon_Green.plist': { at: [200, 0], tint: [0, 1, 0], t: 7 },
  'ballon_Purple.plist': { at: [300, 0], tint: [1, 0, 1], t: 7 },
  'ballon_Blue.plist': { at: [400, 0], tint: [0, 0, 1], t: 7 },
  'shower_particle.plist': { at: [384, 800], t: 1.5 },
  'steam.plist': { at: [384, 300], t: 3 },
  'Drayer.plist': { at: [600, 600], scale: [0.5, 1], t: 1.5 },
  'NailCut.plist': { at: [384, 512], t: 0.35 },
  'eyebrow.plist': { at: [384, 512], t: 0.35 },
};

function rng(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The engine's gravity and radius modes, one fixed 1/60 s step at a time.
export function simulate(d, seconds, seed = 7) {
  const r = rng(seed), r11 = () => r() * 2 - 1;
  const rate = d.emissionRate ?? d.maxParticles / d.particleLifespan;
  const parts = [];
  let counter = 0, elapsed = 0, active = true;
  const dt = 1 / 60, rad = Math.PI / 180;
  const vary = (c, v) => c.map((x, i) => Math.min(1, Math.max(0, x + v[i] * r11())));
  for (let step = 0; step < Math.round(seconds * 60); step++) {
    for (const p of parts) {
      p.ttl -= dt;
      if (p.ttl <= 0) continue;
      if (d.emitterType === 0) {
        const len = Math.hypot(p.x, p.y);
        const rx = len ? p.x / len : 0, ry = len ? p.y / len : 0;
        p.vx += (rx * p.ra - ry * p.ta + d.gravityx) * dt;
        p.vy += (ry * p.ra + rx * p.ta + d.gravityy) * dt;
        p.x += p.vx * dt; p.y += p.vy * dt;
      } else {
        p.angle += p.dps * dt;
        p.radius = Math.max(0, p.radius + p.dr * dt);
        p.x = -Math.cos(p.angle) * p.radius; p.y = -Math.sin(p.angle) * p.radius;
      }
      p.color = p.color.map((c, i) => Math.min(1, Math.max(0, c + p.dc[i] * dt)));
      p.size = Math.max(0, p.size + p.ds * dt);
      p.rot += p.drot * dt;
    }
    for (let i = parts.length - 1; i >= 0; i--) if (parts[i].ttl <= 0) parts.splice(i, 1);
    if (active) {
      counter += dt;
      while (parts.length < d.maxParticles && counter >= 1 / rate) {
        counter -= 1 / rate;
        const ttl = Math.max(0, d.particleLifespan + d.particleLifespanVariance * r11()), life = Math.max(ttl, 1e-6);
        const start = vary(d.start, d.startVar), end = vary(d.finish, d.finishVar);
        const size = Math.max(0, d.startParticleSize + d.startParticleSizeVariance * r11());
        const endSize = d.finishParticleSize < 0 ? size : Math.max(0, d.finishParticleSize + d.finishParticleSizeVariance * r11());
        const rot = d.rotationStart + d.rotationStartVariance * r11();
        const endRot = d.rotationEnd + d.rotationEndVariance * r11();
        const a = (d.angle + d.angleVariance * r11()) * rad;
        const p = {
          ttl, x: d.sourcePositionVariancex * r11(), y: d.sourcePositionVariancey * r11(),
          color: start, dc: start.map((c, j) => (end[j] - c) / life),
          size, ds: (endSize - size) / life, rot, drot: (endRot - rot) / life,
        };
        if (d.emitterType === 0) {
          const s = d.speed + d.speedVariance * r11();
          Object.assign(p, { vx: Math.cos(a) * s, vy: Math.sin(a) * s, ra: d.radialAcceleration + d.radialAccelVariance * r11(), ta: d.tangentialAcceleration + d.tangentialAccelVariance * r11() });
        } else {
          const r0 = Math.max(0, d.maxRadius + d.maxRadiusVariance * r11()), r1 = Math.max(0, d.minRadius + d.minRadiusVariance * r11());
          Object.assign(p, { radius: r0, dr: (r1 - r0) / life, angle: a, dps: (d.rotatePerSecond + d.rotatePerSecondVariance * r11()) * rad });
          p.x = -Math.cos(a) * r0; p.y = -Math.sin(a) * r0;
        }
        parts.push(p);
      }
      elapsed += dt;
      if (d.duration >= 0 && elapsed >= d.duration) active = false;
    }
  }
  return parts;
}

async function decode(png) {
  const { data, info } = await sharp(png).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  const f = new Float32Array(info.width * info.height * 4);
  for (let i = 0; i < info.width * info.height; i++) {
    const a = data[i * 4 + 3] / 255;
    f[i * 4] = (data[i * 4] / 255) * a; f[i * 4 + 1] = (data[i * 4 + 1] / 255) * a; f[i * 4 + 2] = (data[i * 4 + 2] / 255) * a; f[i * 4 + 3] = a;
  }
  return { w: info.width, h: info.height, f };
}

// Premultiplied drawing into a float canvas, additive or normal as the effect's blend says.
function drawPanel(canvas, cw, ox, oy, d, parts, tex, place) {
  const [ex, ey] = place.at, [sx, sy] = place.scale ?? [1, 1], tint = place.tint ?? [1, 1, 1];
  const additive = d.blendFuncDestination === 1;
  for (const p of parts) {
    const cx = ox + (ex + p.x * sx) * SCALE, cy = oy + PANEL_H - (ey + p.y * sy) * SCALE;
    const half = (p.size * SCALE) / 2;
    if (half < 0.3) continue;
    const hx = half * sx, hy = half * sy;
    const cos = Math.cos((p.rot * Math.PI) / 180), sin = Math.sin((p.rot * Math.PI) / 180);
    const ext = Math.ceil(Math.hypot(hx, hy));
    const col = [p.color[0] * tint[0], p.color[1] * tint[1], p.color[2] * tint[2]], alpha = p.color[3];
    for (let py = Math.max(oy, Math.floor(cy - ext)); py < Math.min(oy + PANEL_H, cy + ext); py++) {
      for (let px = Math.max(ox, Math.floor(cx - ext)); px < Math.min(ox + PANEL_W, cx + ext); px++) {
        const dx = px + 0.5 - cx, dy = py + 0.5 - cy;
        // screen to particle axes: turning clockwise by rot on screen
        const lx = (dx * cos - dy * sin) / hx, ly = (dx * sin + dy * cos) / hy;
        if (lx < -1 || lx >= 1 || ly < -1 || ly >= 1) continue;
        const tx = Math.floor(((lx + 1) / 2) * tex.w), ty = Math.floor(((ly + 1) / 2) * tex.h);
        const ti = (ty * tex.w + tx) * 4, ci = (py * cw + px) * 4;
        const sa = tex.f[ti + 3] * alpha;
        if (sa <= 0) continue;
        for (let c = 0; c < 3; c++) {
          const s = tex.f[ti + c] * col[c] * alpha;
          canvas[ci + c] = additive ? canvas[ci + c] + s : s + canvas[ci + c] * (1 - sa);
        }
      }
    }
  }
}

export async function preview(outPng, picks) {
  const textures = await renderTextures();
  const decoded = {};
  for (const [k, v] of Object.entries(textures)) decoded[k] = await decode(v);
  const list = picks.length ? picks : Object.keys(effects);
  const cols = Math.min(4, list.length), rows = Math.ceil(list.length / cols);
  const cw = cols * PANEL_W, ch = rows * PANEL_H;
  const canvas = new Float32Array(cw * ch * 4);
  const backgrounds = [[0.98, 0.86, 0.9], [0.78, 0.86, 0.98], [0.45, 0.32, 0.5]];
  const labels = [];
  list.forEach((pick, i) => {
    const [name, at] = pick.split('@');
    const d = effects[name];
    if (!d) throw new Error(`no effect ${name}`);
    const place = placement[name] ?? { at: [384, 512], t: 0.5 };
    const t = at ? +at : place.t;
    const ox = (i % cols) * PANEL_W, oy = Math.floor(i / cols) * PANEL_H;
    const bg = backgrounds[i % backgrounds.length];
    for (let y = oy; y < oy + PANEL_H; y++) for (let x = ox; x < ox + PANEL_W; x++) {
      const k = (y * cw + x) * 4; canvas[k] = bg[0]; canvas[k + 1] = bg[1]; canvas[k + 2] = bg[2]; canvas[k + 3] = 1;
    }
    drawPanel(canvas, cw, ox, oy, d, simulate(d, t), decoded[d.texture], place);
    labels.push(`<text x="${ox + 8}" y="${oy + 20}" font-family="sans-serif" font-size="15" fill="#222">${name} @ ${t}s</text>`);
  });
  const bytes = Buffer.alloc(cw * ch * 4);
  for (let i = 0; i < cw * ch * 4; i++) bytes[i] = Math.round(Math.min(1, Math.max(0, canvas[i])) * 255);
  const overlay = Buffer.from(`<svg xmlns="http://www.w3.org/2000/svg" width="${cw}" height="${ch}">${labels.join('')}</svg>`);
  await sharp(bytes, { raw: { width: cw, height: ch, channels: 4 } }).composite([{ input: overlay }]).png().toFile(outPng);
}

if (process.argv[1] && import.meta.url === (await import('node:url')).pathToFileURL(resolve(process.argv[1])).href) {
  if (!process.argv[2]) {
    console.error('usage: node preview.mjs OUT.png [EFFECT[@SECONDS] ...]');
    process.exit(2);
  }
  await preview(resolve(process.argv[2]), process.argv.slice(3));
}
