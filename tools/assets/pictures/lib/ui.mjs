// Backgrounds, the game's name lettering and icon buttons.
import { f, doc, defs, lin, rad, circle, ellipse, path, rect, g, nid, emoji, rng, lighten, darken, starPath, heartPath, shadowFilter, roundButton, tile } from './kit.mjs';

/** A soft pastel backdrop of w x h with bokeh dots, sparkles and hearts. */
export function pastelBg(w, h, top, bottom, seed, { dots = 26, hearts = 8, stars = 14 } = {}) {
  const id = nid('bg'), bl = nid('bl');
  let b = defs(lin(id, top, bottom), `<filter id="${bl}" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>`);
  b += rect(0, 0, w, h, 0, `fill="url(#${id})"`);
  const r = rng(seed);
  let d = '';
  for (let i = 0; i < dots; i++) d += circle(r() * w, r() * h, 14 + r() * 46, `fill="#fff" opacity="${f(0.08 + r() * 0.18)}"`);
  b += g(d, `filter="url(#${bl})"`);
  for (let i = 0; i < hearts; i++) b += path(heartPath(r() * w, r() * h, 18 + r() * 26), `fill="#fff" opacity="${f(0.18 + r() * 0.2)}"`);
  for (let i = 0; i < stars; i++) b += path(starPath(r() * w, r() * h, 5 + r() * 9, 2.2, 4, 0), `fill="#fff" opacity="${f(0.35 + r() * 0.4)}"`);
  return b;
}

// Stroke letters of the game's name on a 100-high em (0 top, 100 baseline).
const LETTERS = {
  V: { w: 56, d: 'M2 8 L28 100 L54 8' },
  e: { w: 50, d: 'M5 74 H45 A21 23 0 1 0 39 93' },
  l: { w: 24, d: 'M9 2 L9 86 Q9 99 21 97' },
  v: { w: 44, d: 'M2 50 L22 100 L42 50' },
  a: { w: 50, d: 'M44 52 V100 M44 76 C44 46 4 46 4 76 C4 106 44 106 44 76' },
  r: { w: 38, d: 'M7 50 V100 M7 72 Q12 50 35 52' },
  i: { w: 18, d: 'M9 54 V100 M9 10 L9 10.5' },  // the dot far enough up to stay apart from the stem
  n: { w: 50, d: 'M7 50 V100 M7 70 Q7 50 26 50 Q44 50 44 70 V100' },
};

/** The word "Velvarine" in bubbly lettering, its baseline centred at (cx, base), em height em. */
export function gameName(cx, base, em, { fill1 = '#FF7EC8', fill2 = '#C13BD8', rim = '#7A1F8F' } = {}) {
  const word = 'Velvarine';
  const gap = 14;
  let total = 0;
  for (const ch of word) total += LETTERS[ch].w + gap;
  total -= gap;
  const s = em / 100;
  const id = nid('nm'), sh = nid('ns');
  let strokes = '';
  let x = 0;
  for (const ch of word) {
    strokes += `<path transform="translate(${f(x)} 0)" d="${LETTERS[ch].d}"/>`;
    x += LETTERS[ch].w + gap;
  }
  const tr = `translate(${f(cx - (total * s) / 2)} ${f(base - 100 * s)}) scale(${f(s)})`;
  const common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"';
  return defs(lin(id, fill1, fill2), shadowFilter(sh, 6 / s, 3 / s, 0.35)) +
    g(
      g(strokes, `${common} stroke="#fff" stroke-width="44"`) +
      g(strokes, `${common} stroke="${rim}" stroke-width="32"`) +
      g(strokes, `${common} stroke="url(#${id})" stroke-width="22"`) +
      g(strokes, `${common} stroke="#fff" stroke-opacity="0.45" stroke-width="6" transform="translate(-3 -4)"`),
      `transform="${tr}" filter="url(#${sh})"`);
}

/** Settings-fan style round icon button (s x s) with an emoji or a drawn icon. */
export function iconButton(s, icon, colours) {
  return doc(s, s, roundButton(s, icon, colours));
}

export const palette = {
  pink: { c1: '#FF9ACB', c2: '#E0449A' },
  purple: { c1: '#C59BFF', c2: '#7E4BE0' },
  gold: { c1: '#FFD86B', c2: '#F29B1D' },
  green: { c1: '#8FE88A', c2: '#2FB24A' },
  grey: { c1: '#D7D3DE', c2: '#8E879C' },
  blue: { c1: '#8FD0FF', c2: '#3388E8' },
  teal: { c1: '#7FE8DA', c2: '#1FAFA0' },
  orange: { c1: '#FFC07A', c2: '#F2762E' },
};

/** A round arrow button pointing in dir ('right','left','up','down'). */
export function arrowButton(w, h, dir, colours = palette.pink) {
  const s = Math.min(w, h);
  const id = nid('ar'), sh = nid('as');
  const rot = { right: 0, down: 90, left: 180, up: 270 }[dir];
  const cx = w / 2, cy = h / 2;
  const a = s * 0.36;
  return doc(w, h, defs(lin(id, lighten(colours.c1, 0.2), colours.c2), shadowFilter(sh, s * 0.04, s * 0.03, 0.3)) +
    g(path(`M${f(-a * 0.9)} ${f(-a * 0.55)} L${f(a * 0.1)} ${f(-a * 0.55)} L${f(a * 0.1)} ${f(-a * 1.1)} L${f(a * 1.15)} 0 L${f(a * 0.1)} ${f(a * 1.1)} L${f(a * 0.1)} ${f(a * 0.55)} L${f(-a * 0.9)} ${f(a * 0.55)} Z`,
      `fill="url(#${id})" stroke="#fff" stroke-width="${f(s * 0.07)}" stroke-linejoin="round"`), `transform="translate(${f(cx)} ${f(cy)}) rotate(${rot})" filter="url(#${sh})"`));
}

export { emoji, roundButton, tile };
