// Drawing kit shared by every picture recipe.
//
// Scenes are drawn on the game's 768 x 1024 design page. SVG runs y down, the game runs y up,
// so a game point (x, y) is drawn at (x, 1024 - y): use P(x, y) / fy(y) for that.
// A sprite is then cut out of its scene around the place where the game puts it, so every
// layer lines up with the body beneath by construction.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const emojiSet = JSON.parse(readFileSync(require.resolve('@iconify-json/fluent-emoji/icons.json'), 'utf8'));

export const H = 1024;
export const fy = (y) => H - y;
export const P = (x, y) => [x, H - y];
export const f = (n) => (Math.round(n * 100) / 100).toString();

let uid = 0;
// Recipes run in a fixed order, so ids are the same on every run (the output stays byte-identical).
export const resetIds = () => { uid = 0; };
export const nid = (p = 'i') => `${p}${++uid}`;

/** One Fluent Emoji glyph (32 x 32 box) with its ids made unique, placed centred at (cx, cy) in SVG space. */
export function emoji(name, cx, cy, size, { rot = 0, flip = false, filter = '', opacity = 1 } = {}) {
  const icon = emojiSet.icons[name];
  if (!icon) throw new Error(`no emoji ${name}`);
  const pre = nid('e');
  const body = icon.body
    .replace(/id="([^"]+)"/g, (_, id) => `id="${pre}${id}"`)
    .replace(/url\(#([^)]+)\)/g, (_, id) => `url(#${pre}${id})`)
    .replace(/href="#([^"]+)"/g, (_, id) => `href="#${pre}${id}"`);
  const w = icon.width || emojiSet.width || 32;
  const h = icon.height || emojiSet.height || 32;
  const s = size / Math.max(w, h);
  const fl = flip ? ' scale(-1 1)' : '';
  const filt = filter ? ` filter="url(#${filter})"` : '';
  return `<g transform="translate(${f(cx)} ${f(cy)}) rotate(${f(rot)})${fl} scale(${f(s)}) translate(${f(-w / 2)} ${f(-h / 2)})"${filt} opacity="${opacity}">${body}</g>`;
}

/** A whole SVG document of w x h pixels showing the given view box of the drawing. */
export function doc(w, h, body, vb = [0, 0, w, h]) {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="${vb.map(f).join(' ')}">${body}</svg>`;
}

/**
 * Cut a sprite of w x h out of a design-page drawing: the sprite's anchor (ax, ay), in the
 * game's y-up sense, lands on the game point (x, y).
 */
export function cut(body, x, y, w, h, ax = 0.5, ay = 0.5) {
  const left = x - ax * w;
  const top = H - (y + (1 - ay) * h);
  return doc(w, h, body, [left, top, w, h]);
}

// The item buttons of the right-hand scrolling lists (the nail trays, the boy's dress-up) stand
// centred at x 725, so they may be at most 86 wide to stay on the screen. The lock badge picture
// has the same size: centred on its item, it shows its badge in the item's top right corner.
export const ITEM = { w: 84, h: 112 };

// ---- colours and soft shapes -------------------------------------------------------------

export const skin = { base: '#FFD9C2', shade: '#F3B89A', line: '#D98E6E', cheek: '#FF9EAF' };
export const boySkin = { base: '#F6CBA8', shade: '#E4A982', line: '#C47F5A', cheek: '#F79A8C' };

export function lin(id, c1, c2, { x1 = 0, y1 = 0, x2 = 0, y2 = 1 } = {}) {
  return `<linearGradient id="${id}" x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}"><stop offset="0" stop-color="${c1}"/><stop offset="1" stop-color="${c2}"/></linearGradient>`;
}
export function rad(id, c1, c2, { cx = 0.4, cy = 0.35, r = 0.75, o1 = 1, o2 = 1 } = {}) {
  return `<radialGradient id="${id}" cx="${cx}" cy="${cy}" r="${r}"><stop offset="0" stop-color="${c1}" stop-opacity="${o1}"/><stop offset="1" stop-color="${c2}" stop-opacity="${o2}"/></radialGradient>`;
}
export const defs = (...d) => `<defs>${d.join('')}</defs>`;

/** A soft drop shadow filter; use filter="url(#id)". */
export function shadowFilter(id, dy = 4, blur = 4, op = 0.25) {
  return `<filter id="${id}" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur in="SourceAlpha" stdDeviation="${blur}"/><feOffset dy="${dy}"/><feComponentTransfer><feFuncA type="linear" slope="${op}"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
}
export function blurFilter(id, s = 3) {
  return `<filter id="${id}" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="${s}"/></filter>`;
}
/** Shift an emoji's colours by a hue angle (degrees); sat multiplies saturation. */
export function hueFilter(id, deg, sat = 1) {
  return `<filter id="${id}" color-interpolation-filters="sRGB"><feColorMatrix type="hueRotate" values="${deg}"/><feColorMatrix type="saturate" values="${sat}"/></filter>`;
}
/** Colour a shape to a tint while keeping its light and shade. */
export function tintFilter(id, hex, mix = 1) {
  const [r, g, b] = hexRgb(hex).map((v) => v / 255);
  const m = (c) => `${f(0.3 * mix)} ${f(0.59 * mix)} ${f(0.11 * mix)} 0 ${f(c * (1 - mix) * 0 + c * 0.25)}`;
  // luminance into the tint, plus a little of the tint as floor
  return `<filter id="${id}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="${f(0.3 * r * 1.6)} ${f(0.59 * r * 1.6)} ${f(0.11 * r * 1.6)} 0 ${f(r * 0.15)} ${f(0.3 * g * 1.6)} ${f(0.59 * g * 1.6)} ${f(0.11 * g * 1.6)} 0 ${f(g * 0.15)} ${f(0.3 * b * 1.6)} ${f(0.59 * b * 1.6)} ${f(0.11 * b * 1.6)} 0 ${f(b * 0.15)} 0 0 0 1 0"/></filter>`;
}
export function hexRgb(hex) {
  const h = hex.replace('#', '');
  return [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
}
export function mixHex(a, b, t) {
  const A = hexRgb(a), B = hexRgb(b);
  return '#' + A.map((v, i) => Math.round(v + (B[i] - v) * t).toString(16).padStart(2, '0')).join('');
}
export const lighten = (c, t) => mixHex(c, '#ffffff', t);
export const darken = (c, t) => mixHex(c, '#000000', t);

/** Deterministic pseudo-random numbers for scattered details (hairs, sparkles, dust). */
export function rng(seed) {
  let s = seed >>> 0 || 1;
  return () => {
    s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0;
    return (s % 100000) / 100000;
  };
}

export const circle = (cx, cy, r, attrs = '') => `<circle cx="${f(cx)}" cy="${f(cy)}" r="${f(r)}" ${attrs}/>`;
export const ellipse = (cx, cy, rx, ry, attrs = '') => `<ellipse cx="${f(cx)}" cy="${f(cy)}" rx="${f(rx)}" ry="${f(ry)}" ${attrs}/>`;
export const rect = (x, y, w, h, r, attrs = '') => `<rect x="${f(x)}" y="${f(y)}" width="${f(w)}" height="${f(h)}" rx="${f(r)}" ${attrs}/>`;
export const path = (d, attrs = '') => `<path d="${d}" ${attrs}/>`;
export const g = (body, attrs = '') => `<g ${attrs}>${body}</g>`;

/** A water drop (tip up) centred at (cx, cy) with height h. */
export function drop(cx, cy, h, id, { color = '#6EC8FF', shine = true } = {}) {
  const w = h * 0.68;
  const top = cy - h / 2, bot = cy + h / 2;
  const d = `M${f(cx)} ${f(top)} C${f(cx + w * 0.15)} ${f(top + h * 0.25)} ${f(cx + w / 2)} ${f(cy + h * 0.05)} ${f(cx + w / 2)} ${f(cy + h * 0.2)} A${f(w / 2)} ${f(w / 2)} 0 0 1 ${f(cx - w / 2)} ${f(cy + h * 0.2)} C${f(cx - w / 2)} ${f(cy + h * 0.05)} ${f(cx - w * 0.15)} ${f(top + h * 0.25)} ${f(cx)} ${f(top)}Z`;
  return defs(rad(id, lighten(color, 0.7), color, { cx: 0.4, cy: 0.6, r: 0.7 })) +
    path(d, `fill="url(#${id})" stroke="${darken(color, 0.15)}" stroke-width="${f(h * 0.04)}"`) +
    (shine ? ellipse(cx - w * 0.16, cy + h * 0.12, w * 0.09, h * 0.13, 'fill="#fff" opacity="0.85"') : '') +
    (bot ? '' : '');
}

/** A round, glossy button face of size s x s with an icon body drawn inside. */
export function roundButton(s, inner, { c1 = '#FF8CC6', c2 = '#E0459A', ring = '#FFFFFF' } = {}) {
  const id = nid('rb'), sh = nid('sh');
  const r = s / 2 - s * 0.06;
  return defs(rad(id, lighten(c1, 0.25), c2, { cx: 0.4, cy: 0.3, r: 0.8 }), shadowFilter(sh, s * 0.03, s * 0.025, 0.3)) +
    g(circle(s / 2, s / 2, r, `fill="url(#${id})" stroke="${ring}" stroke-width="${f(s * 0.05)}"`) +
      ellipse(s / 2, s * 0.28, r * 0.62, r * 0.26, 'fill="#fff" opacity="0.28"'), `filter="url(#${sh})"`) + inner;
}

/** A rounded-square tile of w x h (tool and item buttons). */
export function tile(w, h, inner, { c1 = '#FFF4FA', c2 = '#FFC8E4', ring = '#FF7DB8', r = 0.24 } = {}) {
  const id = nid('tl'), sh = nid('sh');
  const m = Math.min(w, h) * 0.06;
  return defs(lin(id, c1, c2), shadowFilter(sh, Math.min(w, h) * 0.03, Math.min(w, h) * 0.025, 0.28)) +
    g(rect(m, m, w - 2 * m, h - 2 * m, Math.min(w, h) * r, `fill="url(#${id})" stroke="${ring}" stroke-width="${f(Math.min(w, h) * 0.05)}"`) +
      rect(m * 2.2, m * 2, w - 4.4 * m, (h - 2 * m) * 0.32, Math.min(w, h) * r * 0.7, 'fill="#fff" opacity="0.45"'), `filter="url(#${sh})"`) + inner;
}

/** A five-pointed star path centred at (cx, cy). */
export function starPath(cx, cy, R, r = R * 0.48, pts = 5, rot = -90) {
  let d = '';
  for (let i = 0; i < pts * 2; i++) {
    const a = ((rot + (i * 180) / pts) * Math.PI) / 180;
    const rr = i % 2 ? r : R;
    d += `${i ? 'L' : 'M'}${f(cx + rr * Math.cos(a))} ${f(cy + rr * Math.sin(a))}`;
  }
  return d + 'Z';
}
/** A heart path centred at (cx, cy) of width w. */
export function heartPath(cx, cy, w) {
  const s = w / 2;
  return `M${f(cx)} ${f(cy + s * 0.85)} C${f(cx - s * 1.6)} ${f(cy - s * 0.1)} ${f(cx - s * 0.9)} ${f(cy - s * 1.2)} ${f(cx)} ${f(cy - s * 0.45)} C${f(cx + s * 0.9)} ${f(cy - s * 1.2)} ${f(cx + s * 1.6)} ${f(cy - s * 0.1)} ${f(cx)} ${f(cy + s * 0.85)}Z`;
}

/**
 * A folded bath towel on a 170 x 130 box (scale it with a nested svg): a soft front face with
 * its folded edge on top, two stripes and a fringe, so that it reads as a towel even as a small
 * button icon.
 */
export function towel(c) {
  const id = nid('tw');
  const edge = darken(c, 0.3);
  let b = defs(lin(id, lighten(c, 0.35), c));
  b += rect(22, 26, 126, 84, 12, `fill="${darken(c, 0.14)}" stroke="${edge}" stroke-width="3"`);
  b += rect(14, 14, 142, 86, 14, `fill="url(#${id})" stroke="${edge}" stroke-width="4"`);
  b += rect(14, 14, 142, 22, 11, `fill="${lighten(c, 0.5)}" stroke="${edge}" stroke-width="4"`);
  b += rect(16, 62, 138, 18, 0, 'fill="#fff"') + rect(16, 60, 138, 4, 0, `fill="${darken(c, 0.35)}"`) + rect(16, 78, 138, 4, 0, `fill="${darken(c, 0.35)}"`);
  for (let x = 26; x <= 144; x += 11) b += path(`M${x} 100 L${x} 118`, `stroke="${darken(c, 0.3)}" stroke-width="5" stroke-linecap="round"`);
  const r = rng(7);
  for (let i = 0; i < 18; i++) b += circle(24 + r() * 122, 42 + r() * 20, 1.6, `fill="${darken(c, 0.1)}" opacity="0.6"`);
  return b;
}

/**
 * A wax strip on a 170 x 130 box: honey-coloured, its near end peeling up to show a few hairs
 * caught in the wax, so that it reads as a wax strip and not as a plain bar.
 */
export function waxStrip() {
  const id = nid('wx'), id2 = nid('wb');
  let b = defs(lin(id, '#FFF3C4', '#F5C96B'), lin(id2, '#FFFDF2', '#F3DFA2'));
  b += `<g transform="rotate(-12 85 65)">`;
  b += rect(14, 38, 142, 58, 12, `fill="url(#${id})" stroke="#C98A1A" stroke-width="5"`);
  for (let i = 0; i < 5; i++) b += path(`M${40 + i * 18} 58 q4 10 -2 22`, 'fill="none" stroke="#5A3A26" stroke-width="3.2" stroke-linecap="round"');
  b += path('M126 38 Q160 20 164 52 Q150 44 130 58 Z', `fill="url(#${id2})" stroke="#C98A1A" stroke-width="4" stroke-linejoin="round"`);
  b += rect(22, 44, 60, 8, 4, 'fill="#fff" opacity="0.6"');
  return b + '</g>';
}

/** Three smooth hot stones stacked, on a 120 x 120 box. */
export function hotStones() {
  const st = (cx, cy, rx, ry, c) => {
    const id = nid('hs');
    return defs(rad(id, lighten(c, 0.35), darken(c, 0.25), { cx: 0.38, cy: 0.3, r: 0.8 })) +
      ellipse(cx, cy, rx, ry, `fill="url(#${id})" stroke="${darken(c, 0.45)}" stroke-width="3"`) +
      ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.28, ry * 0.2, 'fill="#fff" opacity="0.35"');
  };
  return st(60, 86, 38, 16, '#5F6470') + st(60, 64, 30, 13, '#6E6A66') + st(60, 45, 22, 10, '#545B66') +
    path('M76 32 q14 -14 26 -6 q-12 12 -26 6 Z', 'fill="#5FBF6A" stroke="#3C8F47" stroke-width="2"');
}
