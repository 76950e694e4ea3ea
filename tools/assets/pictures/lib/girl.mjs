// The standing girl of the dress-up (also on the main screen), drawn in the dress-up
// container's coordinates (y up, converted with Y). Every wardrobe layer is drawn on her body.
import { f, defs, lin, rad, circle, ellipse, path, rect, g, nid, emoji, lighten, darken, starPath, heartPath, skin } from './kit.mjs';
import { girlFace } from './people.mjs';

const Y = (y) => 1024 - y;
export const HEAD = { cx: 348, cy: 805, rx: 80, ry: 86 };
const hx = HEAD.cx, hy = Y(HEAD.cy);

function limb(x1, y1, x2, y2, w, fill, line) {
  return path(`M${f(x1)} ${f(Y(y1))} L${f(x2)} ${f(Y(y2))}`, `stroke="${line}" stroke-width="${f(w + 4)}" stroke-linecap="round"`) +
    path(`M${f(x1)} ${f(Y(y1))} L${f(x2)} ${f(Y(y2))}`, `stroke="${fill}" stroke-width="${f(w)}" stroke-linecap="round"`);
}

// An arm bent softly at the elbow (bx, by), a little slimmer at the wrist, with a mitten hand
// and its thumb towards the body.
function arm(x1, y1, bx, by, x2, y2, thumbSide) {
  const d = `M${f(x1)} ${f(Y(y1))} Q${f(bx)} ${f(Y(by))} ${f(x2)} ${f(Y(y2))}`;
  let a = path(d, `fill="none" stroke="${skin.line}" stroke-width="34" stroke-linecap="round"`);
  a += path(d, `fill="none" stroke="${skin.base}" stroke-width="30" stroke-linecap="round"`);
  a += path(`M${f(x1)} ${f(Y(y1 - 8))} Q${f(bx)} ${f(Y(by))} ${f(x2)} ${f(Y(y2 + 20))}`, `fill="none" stroke="#fff" stroke-width="5" opacity="0.25" stroke-linecap="round"`);
  a += ellipse(x2 + thumbSide * 12, Y(y2 + 2), 7, 10, `fill="${skin.base}" stroke="${skin.line}" stroke-width="2" transform="rotate(${thumbSide * 25} ${f(x2 + thumbSide * 12)} ${f(Y(y2 + 2))})"`);
  a += ellipse(x2, Y(y2 - 8), 16, 20, `fill="${skin.base}" stroke="${skin.line}" stroke-width="2"`);
  return a;
}

/** Body with face, right arm, legs and a plain white slip; no hair, no dress, no left arm.
 *  Asleep: eyes closed, mouth shut. */
export function body({ asleep = false } = {}) {
  let b = '';
  // legs
  b += limb(326, 250, 324, 70, 34, skin.base, skin.line);
  b += limb(378, 250, 380, 70, 34, skin.base, skin.line);
  // right arm (viewer's right)
  b += arm(424, 672, 462, 590, 454, 510, -1);
  // torso and slip
  const tid = nid('sl');
  b += defs(lin(tid, '#FFFFFF', '#F1E6F5'));
  b += path(`M${f(300)} ${f(Y(700))} Q${f(348)} ${f(Y(690))} ${f(396)} ${f(Y(700))} L${f(430)} ${f(Y(680))} Q${f(440)} ${f(Y(640))} ${f(410)} ${f(Y(600))} L${f(400)} ${f(Y(520))} L${f(430)} ${f(Y(300))} L${f(270)} ${f(Y(300))} L${f(298)} ${f(Y(520))} L${f(288)} ${f(Y(600))} Q${f(258)} ${f(Y(640))} ${f(268)} ${f(Y(680))} Z`,
    `fill="${skin.base}" stroke="${skin.line}" stroke-width="2"`);
  b += path(`M${f(300)} ${f(Y(640))} L${f(396)} ${f(Y(640))} L${f(404)} ${f(Y(520))} L${f(428)} ${f(Y(300))} L${f(272)} ${f(Y(300))} L${f(296)} ${f(Y(520))} Z`, `fill="url(#${tid})" stroke="#D8C4E0" stroke-width="2"`);
  // head
  b += girlFace({ cx: hx, cy: hy, rx: HEAD.rx, ry: HEAD.ry, eyeL: [318, Y(800)], eyeR: [378, Y(800)], er: 14, browY: Y(830), noseY: Y(778), mouthY: Y(756), mouthW: 34, cheekY: Y(772), closed: asleep, open: !asleep });
  return b;
}

/** The left arm, drawn over the dress. */
export function hand() {
  return arm(272, 672, 240, 610, 250, 560, 1);
}

const DRESS = [
  { c: '#FF7FB6', style: 'aline' }, { c: '#9A7BFF', style: 'gown' }, { c: '#4FC3F7', style: 'tiers' }, { c: '#FFB347', style: 'dots' },
  { c: '#7BD88F', style: 'stripes' }, { c: '#FF5E8A', style: 'hearts' }, { c: '#F5D547', style: 'stars' }, { c: '#FF9EDB', style: 'gown' },
  { c: '#5BC8C0', style: 'aline' }, { c: '#C56BFF', style: 'stars' },
];
export const dressCount = DRESS.length;

/** Dress n (1..10). */
export function dress(n) {
  const d = DRESS[n - 1];
  const id = nid('dr'), pat = nid('pt'), clip = nid('cl');
  const wide = d.style === 'gown' ? 190 : d.style === 'tiers' ? 170 : 150;
  const hem = d.style === 'gown' ? 150 : 200;
  const skirt = `M${f(300)} ${f(Y(530))} L${f(396)} ${f(Y(530))} Q${f(348 + wide * 0.75)} ${f(Y(380))} ${f(348 + wide)} ${f(Y(hem + 10))} Q${f(348)} ${f(Y(hem - 25))} ${f(348 - wide)} ${f(Y(hem + 10))} Q${f(348 - wide * 0.75)} ${f(Y(380))} ${f(300)} ${f(Y(530))} Z`;
  const bodice = `M${f(296)} ${f(Y(668))} Q${f(348)} ${f(Y(640))} ${f(400)} ${f(Y(668))} L${f(404)} ${f(Y(530))} Q${f(348)} ${f(Y(515))} ${f(292)} ${f(Y(530))} Z`;
  let b = defs(lin(id, lighten(d.c, 0.25), darken(d.c, 0.12)), `<clipPath id="${clip}"><path d="${skirt}"/></clipPath>`);
  // straps
  b += path(`M${f(304)} ${f(Y(666))} L${f(300)} ${f(Y(698))} M${f(392)} ${f(Y(666))} L${f(396)} ${f(Y(698))}`, `stroke="${darken(d.c, 0.1)}" stroke-width="9" stroke-linecap="round"`);
  b += path(skirt, `fill="url(#${id})" stroke="${darken(d.c, 0.3)}" stroke-width="3"`);
  let deco = '';
  if (d.style === 'dots') for (let i = 0; i < 24; i++) deco += circle(200 + (i % 6) * 60 + (Math.floor(i / 6) % 2) * 30, Y(480 - Math.floor(i / 6) * 70), 10, 'fill="#fff" opacity="0.8"');
  if (d.style === 'stripes') for (let i = 0; i < 9; i++) deco += rect(150 + i * 44, Y(540), 18, 400, 0, 'fill="#fff" opacity="0.45"');
  if (d.style === 'hearts') for (let i = 0; i < 14; i++) deco += path(heartPath(220 + (i % 5) * 58 + (Math.floor(i / 5) % 2) * 28, Y(460 - Math.floor(i / 5) * 85), 26), 'fill="#fff" opacity="0.75"');
  if (d.style === 'stars') for (let i = 0; i < 14; i++) deco += path(starPath(220 + (i % 5) * 58 + (Math.floor(i / 5) % 2) * 28, Y(460 - Math.floor(i / 5) * 85), 14), 'fill="#FFFBE0" opacity="0.9"');
  if (d.style === 'tiers') for (let i = 0; i < 3; i++) deco += path(`M${f(140)} ${f(Y(440 - i * 80))} Q${f(348)} ${f(Y(400 - i * 80))} ${f(560)} ${f(Y(440 - i * 80))}`, `fill="none" stroke="${lighten(d.c, 0.55)}" stroke-width="10"`);
  if (d.style === 'gown') deco += path(`M${f(348)} ${f(Y(530))} L${f(348)} ${f(Y(hem - 20))}`, `stroke="${lighten(d.c, 0.5)}" stroke-width="6" opacity="0.6"`) +
    [0, 1, 2, 3, 4, 5, 6].map((i) => path(starPath(190 + i * 52, Y(hem + 40 + (i % 2) * 30), 7, 3, 4, 0), 'fill="#fff" opacity="0.9"')).join('');
  if (d.style === 'aline') deco += path(`M${f(348 - wide + 10)} ${f(Y(hem + 28))} Q${f(348)} ${f(Y(hem - 8))} ${f(348 + wide - 10)} ${f(Y(hem + 28))}`, `fill="none" stroke="#fff" stroke-width="8" stroke-dasharray="2 14" stroke-linecap="round"`);
  b += g(deco, `clip-path="url(#${clip})"`);
  b += path(bodice, `fill="${lighten(d.c, 0.1)}" stroke="${darken(d.c, 0.3)}" stroke-width="3"`);
  // a sash with a bow
  b += path(`M${f(292)} ${f(Y(536))} Q${f(348)} ${f(Y(520))} ${f(404)} ${f(Y(536))}`, `fill="none" stroke="${lighten(d.c, 0.6)}" stroke-width="12" stroke-linecap="round"`);
  b += path(`M${f(348)} ${f(Y(530))} l-22 -12 l0 24 Z M${f(348)} ${f(Y(530))} l22 -12 l0 24 Z`, `fill="${lighten(d.c, 0.6)}" stroke="${darken(d.c, 0.2)}" stroke-width="2"`);
  b += circle(348, Y(530), 6, `fill="${lighten(d.c, 0.3)}"`);
  return b;
}

const HAIR = [
  { c: '#8B5A3C', style: 'long' }, { c: '#F2C75C', style: 'pigtails' }, { c: '#3B2A26', style: 'bun' }, { c: '#D9672E', style: 'pony' },
  { c: '#FF8CC6', style: 'long' }, { c: '#6B4A9E', style: 'curly' }, { c: '#A0522D', style: 'pigtails' }, { c: '#F7E08A', style: 'curly' },
  { c: '#4A90D9', style: 'bun' }, { c: '#2E1E1A', style: 'pony' },
];
export const hairCount = HAIR.length;

/** Hair n (1..10): locks around the face, never over it. */
// fringeLift raises the fringe (in head heights) where a face must show its eyes and brows.
export function hair(n, head = HEAD, Yf = Y, { fringeLift = 0 } = {}) {
  const hd = HAIR[n - 1];
  const cx = head.cx, cy = Yf(head.cy), rx = head.rx, ry = head.ry;
  const id = nid('ha'), m = nid('hm');
  const c = hd.c, line = darken(c, 0.35);
  const fill = `fill="url(#${id})" stroke="${line}" stroke-width="3" stroke-linejoin="round"`;
  let back = '';
  if (hd.style === 'long') back += path(`M${f(cx - rx * 1.15)} ${f(cy - ry * 0.2)} C${f(cx - rx * 1.35)} ${f(cy + ry * 1.2)} ${f(cx - rx * 1.2)} ${f(cy + ry * 1.9)} ${f(cx - rx * 0.7)} ${f(cy + ry * 2.2)} L${f(cx + rx * 0.7)} ${f(cy + ry * 2.2)} C${f(cx + rx * 1.2)} ${f(cy + ry * 1.9)} ${f(cx + rx * 1.35)} ${f(cy + ry * 1.2)} ${f(cx + rx * 1.15)} ${f(cy - ry * 0.2)} Z`, fill);
  if (hd.style === 'curly') for (let i = 0; i < 9; i++) { const a = Math.PI * (0.05 + i * 0.11); back += circle(cx - Math.cos(a) * rx * 1.1, cy + Math.sin(a) * ry * 0.9, rx * 0.34, fill); }
  if (hd.style === 'pigtails') for (const s of [-1, 1]) back += ellipse(cx + s * rx * 1.2, cy + ry * 0.75, rx * 0.3, ry * 0.85, fill) + circle(cx + s * rx * 1.05, cy - ry * 0.05, rx * 0.16, `fill="#FF6FA8" stroke="#C23A78" stroke-width="2"`);
  if (hd.style === 'pony') back += path(`M${f(cx + rx * 0.8)} ${f(cy - ry * 0.6)} C${f(cx + rx * 1.9)} ${f(cy - ry * 0.4)} ${f(cx + rx * 1.7)} ${f(cy + ry * 1.2)} ${f(cx + rx * 1.3)} ${f(cy + ry * 1.7)} C${f(cx + rx * 1.45)} ${f(cy + ry * 0.9)} ${f(cx + rx * 1.2)} ${f(cy + ry * 0.1)} ${f(cx + rx * 0.7)} ${f(cy - ry * 0.1)} Z`, fill);
  if (hd.style === 'bun') back += circle(cx, cy - ry * 1.15, rx * 0.45, fill);
  // the cap of hair over the top of the head, with a fringe, framing the face
  const cap = `M${f(cx - rx * 1.1)} ${f(cy + ry * 0.25)} C${f(cx - rx * 1.3)} ${f(cy - ry * 1.5)} ${f(cx + rx * 1.3)} ${f(cy - ry * 1.5)} ${f(cx + rx * 1.1)} ${f(cy + ry * 0.25)} C${f(cx + rx * 1.0)} ${f(cy - ry * 0.15)} ${f(cx + rx * 0.85)} ${f(cy - ry * (0.45 + fringeLift))} ${f(cx + rx * 0.55)} ${f(cy - ry * (0.52 + fringeLift))} C${f(cx + rx * 0.3)} ${f(cy - ry * (0.3 + fringeLift))} ${f(cx - rx * 0.1)} ${f(cy - ry * (0.28 + fringeLift))} ${f(cx - rx * 0.4)} ${f(cy - ry * (0.4 + fringeLift))} C${f(cx - rx * 0.62)} ${f(cy - ry * (0.3 + fringeLift))} ${f(cx - rx * 0.9)} ${f(cy - ry * 0.1)} ${f(cx - rx * 1.1)} ${f(cy + ry * 0.25)} Z`;
  let b = defs(lin(id, lighten(c, 0.22), darken(c, 0.08)),
    `<mask id="${m}"><rect x="${f(cx - 400)}" y="${f(cy - 400)}" width="800" height="900" fill="#fff"/><ellipse cx="${f(cx)}" cy="${f(cy + ry * 0.08)}" rx="${f(rx * 0.97)}" ry="${f(ry * 0.95)}" fill="#000"/></mask>`);
  b += g(back, `mask="url(#${m})"`);
  b += path(cap, fill);
  b += path(`M${f(cx - rx * 0.6)} ${f(cy - ry * 0.85)} Q${f(cx - rx * 0.1)} ${f(cy - ry * 1.02)} ${f(cx + rx * 0.4)} ${f(cy - ry * 0.88)}`, `fill="none" stroke="#fff" stroke-opacity="0.4" stroke-width="${f(rx * 0.08)}" stroke-linecap="round"`);
  return b;
}

const GEM = ['#FF4F8B', '#4FC3F7', '#9A7BFF', '#7BD88F', '#FFB347', '#FF6FD8', '#5BC8C0', '#F5D547', '#FF7A7A', '#C56BFF'];

/** Tiara n (1..10) centred at (x, y) (SVG space), width w. */
export function tiara(n, x, y, w) {
  const gem = GEM[n - 1];
  const gold = n % 3 === 0 ? ['#F2F4F8', '#AEB6C6'] : ['#FFE27A', '#E3A21A'];
  const id = nid('ti');
  const pts = 3 + (n % 3) * 2;
  const hgt = w * 0.45;
  let d = `M${f(x - w / 2)} ${f(y + hgt * 0.35)}`;
  for (let i = 0; i <= pts; i++) {
    const px = x - w / 2 + (w * i) / pts;
    const peak = i % 2 === 0 ? hgt * (i === pts / 2 || Math.abs(i - pts / 2) < 1 ? 0.95 : 0.6) : hgt * 0.25;
    d += ` L${f(px)} ${f(y + hgt * 0.35 - peak)}`;
  }
  d += ` L${f(x + w / 2)} ${f(y + hgt * 0.35)} Q${f(x)} ${f(y + hgt * 0.55)} ${f(x - w / 2)} ${f(y + hgt * 0.35)} Z`;
  let b = defs(lin(id, gold[0], gold[1]));
  b += path(d, `fill="url(#${id})" stroke="${darken(gold[1], 0.25)}" stroke-width="${f(w * 0.025)}" stroke-linejoin="round"`);
  const top = n === 4 || n === 8 ? path(heartPath(x, y - hgt * 0.45, w * 0.2), `fill="${gem}" stroke="#fff" stroke-width="2"`) :
    n === 5 || n === 9 ? path(starPath(x, y - hgt * 0.45, w * 0.13), `fill="${gem}" stroke="#fff" stroke-width="2"`) :
      circle(x, y - hgt * 0.4, w * 0.08, `fill="${gem}" stroke="#fff" stroke-width="2"`);
  b += top;
  for (const s of [-1, 1]) b += circle(x + s * w * 0.25, y + hgt * 0.12, w * 0.045, `fill="${lighten(gem, 0.3)}" stroke="#fff" stroke-width="1.5"`);
  return b;
}

/** Earring pair n (1..10) hanging from the lobes at (xl, y) and (xr, y) (SVG space). */
export function earrings(n, xl, xr, y, s = 1) {
  const c = GEM[(n + 3) % 10];
  let b = '';
  for (const x of [xl, xr]) {
    b += path(`M${f(x)} ${f(y)} l0 ${f(10 * s)}`, `stroke="#E3A21A" stroke-width="${f(3 * s)}"`);
    const cy = y + 22 * s;
    const kind = n % 5;
    if (kind === 0) b += circle(x, cy, 10 * s, `fill="${c}" stroke="#fff" stroke-width="2"`);
    if (kind === 1) b += path(heartPath(x, cy, 24 * s), `fill="${c}" stroke="#fff" stroke-width="2"`);
    if (kind === 2) b += path(starPath(x, cy, 13 * s), `fill="${c}" stroke="#fff" stroke-width="2"`);
    if (kind === 3) b += circle(x, cy, 12 * s, `fill="none" stroke="#FFD24A" stroke-width="${f(4 * s)}"`) + circle(x, cy + 12 * s, 5 * s, `fill="${c}"`);
    if (kind === 4) b += path(`M${f(x)} ${f(cy - 12 * s)} L${f(x + 9 * s)} ${f(cy + 4 * s)} L${f(x)} ${f(cy + 16 * s)} L${f(x - 9 * s)} ${f(cy + 4 * s)} Z`, `fill="${c}" stroke="#fff" stroke-width="2"`);
  }
  return b;
}

export const FLOWERS = ['hibiscus', 'cherry-blossom', 'rose', 'sunflower', 'tulip', 'blossom', 'rosette', 'lotus', 'hyacinth', 'bouquet'];

const SHOE = ['#FF5E8A', '#9A7BFF', '#4FC3F7', '#FFB347', '#7BD88F', '#FF9EDB', '#F5D547', '#C56BFF', '#5BC8C0', '#FF7A7A'];
/** Shoe pair n (1..10) on the feet. */
export function shoes(n) {
  const c = SHOE[n - 1];
  const id = nid('sh');
  let b = defs(lin(id, lighten(c, 0.3), darken(c, 0.1)));
  for (const x of [324, 380]) {
    const out = x < 350 ? -1 : 1;
    b += path(`M${f(x - 22)} ${f(Y(78))} Q${f(x)} ${f(Y(92))} ${f(x + 22)} ${f(Y(78))} L${f(x + 24 + out * 10)} ${f(Y(48))} Q${f(x + out * 8)} ${f(Y(36))} ${f(x - 24 + out * 10)} ${f(Y(48))} Z`, `fill="url(#${id})" stroke="${darken(c, 0.35)}" stroke-width="2.5" stroke-linejoin="round"`);
    if (n % 2 === 0) b += path(`M${f(x - 18)} ${f(Y(80))} L${f(x + 18)} ${f(Y(80))}`, `stroke="${darken(c, 0.3)}" stroke-width="4" stroke-linecap="round"`);
    if (n % 3 === 0) b += rect(x - 8 + out * 14, Y(50), 8, 18, 2, `fill="${darken(c, 0.3)}"`);
    b += n % 2 ? path(heartPath(x + out * 6, Y(66), 14), 'fill="#fff" opacity="0.85"') : circle(x + out * 6, Y(64), 5, 'fill="#fff"');
  }
  return b;
}

export { skin };
