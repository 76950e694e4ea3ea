// Our characters, drawn in SVG space (y down) at explicit feature positions so that every
// activity can place eyes, nose, mouth and cheeks exactly where its spots and layers lie.
import { f, defs, rad, lin, circle, ellipse, path, g, nid, skin as girlSkin, lighten, darken } from './kit.mjs';

/** A soft face oval with ears and neck. o: {cx, cy, rx, ry, skin, ears=true, neck=true} */
export function faceBase(o) {
  const s = o.skin || girlSkin;
  const id = nid('fs');
  let b = defs(rad(id, lighten(s.base, 0.35), s.base, { cx: 0.45, cy: 0.4, r: 0.75 }));
  if (o.neck !== false) {
    const nw = o.rx * 0.42;
    b += path(`M${f(o.cx - nw)} ${f(o.cy + o.ry * 0.6)} L${f(o.cx - nw)} ${f(o.cy + o.ry * 1.25)} Q${f(o.cx)} ${f(o.cy + o.ry * 1.35)} ${f(o.cx + nw)} ${f(o.cy + o.ry * 1.25)} L${f(o.cx + nw)} ${f(o.cy + o.ry * 0.6)} Z`, `fill="${s.shade}"`);
  }
  if (o.ears !== false) {
    for (const sx of [-1, 1]) {
      b += ellipse(o.cx + sx * o.rx * 0.98, o.cy + o.ry * 0.05, o.rx * 0.16, o.ry * 0.2, `fill="${s.base}" stroke="${s.line}" stroke-width="${f(o.rx * 0.02)}"`);
      b += ellipse(o.cx + sx * o.rx * 0.99, o.cy + o.ry * 0.06, o.rx * 0.07, o.ry * 0.1, `fill="${s.shade}"`);
    }
  }
  // a face slightly wider at the cheeks, rounded chin
  const { cx, cy, rx, ry } = o;
  b += path(`M${f(cx)} ${f(cy - ry)} C${f(cx + rx * 0.75)} ${f(cy - ry)} ${f(cx + rx * 1.02)} ${f(cy - ry * 0.45)} ${f(cx + rx)} ${f(cy + ry * 0.05)} C${f(cx + rx * 0.98)} ${f(cy + ry * 0.6)} ${f(cx + rx * 0.5)} ${f(cy + ry)} ${f(cx)} ${f(cy + ry)} C${f(cx - rx * 0.5)} ${f(cy + ry)} ${f(cx - rx * 0.98)} ${f(cy + ry * 0.6)} ${f(cx - rx)} ${f(cy + ry * 0.05)} C${f(cx - rx * 1.02)} ${f(cy - ry * 0.45)} ${f(cx - rx * 0.75)} ${f(cy - ry)} ${f(cx)} ${f(cy - ry)}Z`,
    `fill="url(#${id})" stroke="${s.line}" stroke-width="${f(rx * 0.022)}"`);
  return b;
}

/** One big friendly eye at (x, y) with radius r. closed draws a happy closed eye. */
export function eye(x, y, r, { iris = '#6B3E26', closed = false, lashes = true, line = '#4A2A1A', lens = null } = {}) {
  if (closed) {
    return path(`M${f(x - r)} ${f(y)} Q${f(x)} ${f(y + r * 0.8)} ${f(x + r)} ${f(y)}`, `fill="none" stroke="${line}" stroke-width="${f(r * 0.22)}" stroke-linecap="round"`);
  }
  const id = nid('ir');
  let b = defs(rad(id, lighten(lens || iris, 0.35), darken(lens || iris, 0.25), { cx: 0.5, cy: 0.65, r: 0.6 }));
  b += ellipse(x, y, r, r * 1.12, `fill="#fff" stroke="${line}" stroke-width="${f(r * 0.1)}"`);
  b += ellipse(x, y + r * 0.1, r * 0.72, r * 0.85, `fill="url(#${id})"`);
  b += ellipse(x, y + r * 0.15, r * 0.36, r * 0.42, `fill="#2A160C"`);
  b += circle(x - r * 0.28, y - r * 0.25, r * 0.24, 'fill="#fff"');
  b += circle(x + r * 0.25, y + r * 0.3, r * 0.11, 'fill="#fff" opacity="0.9"');
  if (lashes) {
    const side = x < 0 ? -1 : 1;
    b += path(`M${f(x - r * 1.05)} ${f(y - r * 0.35)} Q${f(x)} ${f(y - r * 1.45)} ${f(x + r * 1.05)} ${f(y - r * 0.35)}`, `fill="none" stroke="${line}" stroke-width="${f(r * 0.2)}" stroke-linecap="round"`);
    b += path(`M${f(x + r * 0.95)} ${f(y - r * 0.5)} l${f(r * 0.35)} ${f(-r * 0.3)} M${f(x + r * 0.7)} ${f(y - r * 0.8)} l${f(r * 0.25)} ${f(-r * 0.35)}`, `stroke="${line}" stroke-width="${f(r * 0.14)}" stroke-linecap="round"`);
    void side;
  }
  return b;
}

export function brow(x, y, w, { color = '#7A4A2E', thick = 0.16, tilt = 0 } = {}) {
  return path(`M${f(x - w / 2)} ${f(y + w * 0.08 + tilt)} Q${f(x)} ${f(y - w * 0.18)} ${f(x + w / 2)} ${f(y + w * 0.06 - tilt)}`, `fill="none" stroke="${color}" stroke-width="${f(w * thick)}" stroke-linecap="round"`);
}

export function nose(x, y, s, line) {
  return path(`M${f(x - s * 0.35)} ${f(y)} Q${f(x)} ${f(y + s * 0.35)} ${f(x + s * 0.35)} ${f(y)}`, `fill="none" stroke="${line}" stroke-width="${f(s * 0.14)}" stroke-linecap="round"`);
}

export function smile(x, y, w, { open = true, lip = '#E2566E' } = {}) {
  if (!open) return path(`M${f(x - w / 2)} ${f(y)} Q${f(x)} ${f(y + w * 0.45)} ${f(x + w / 2)} ${f(y)}`, `fill="none" stroke="${darken(lip, 0.2)}" stroke-width="${f(w * 0.1)}" stroke-linecap="round"`);
  return path(`M${f(x - w / 2)} ${f(y)} Q${f(x)} ${f(y + w * 0.05)} ${f(x + w / 2)} ${f(y)} Q${f(x)} ${f(y + w * 0.75)} ${f(x - w / 2)} ${f(y)}Z`, `fill="${darken(lip, 0.25)}" stroke="${darken(lip, 0.35)}" stroke-width="${f(w * 0.05)}" stroke-linejoin="round"`) +
    path(`M${f(x - w * 0.22)} ${f(y + w * 0.25)} Q${f(x)} ${f(y + w * 0.12)} ${f(x + w * 0.22)} ${f(y + w * 0.25)} Q${f(x)} ${f(y + w * 0.42)} ${f(x - w * 0.22)} ${f(y + w * 0.25)}Z`, `fill="#FF8FA0"`) +
    path(`M${f(x - w * 0.4)} ${f(y + w * 0.04)} Q${f(x)} ${f(y + w * 0.1)} ${f(x + w * 0.4)} ${f(y + w * 0.04)} L${f(x + w * 0.36)} ${f(y + w * 0.1)} Q${f(x)} ${f(y + w * 0.17)} ${f(x - w * 0.36)} ${f(y + w * 0.1)}Z`, 'fill="#fff"');
}

export function cheeks(xl, xr, y, r, color = '#FF9EAF', op = 0.55) {
  const id = nid('ck');
  return defs(rad(id, color, color, { cx: 0.5, cy: 0.5, r: 0.5, o1: op, o2: 0 })) +
    ellipse(xl, y, r, r * 0.7, `fill="url(#${id})"`) + ellipse(xr, y, r, r * 0.7, `fill="url(#${id})"`);
}

/** Hair back (long hair behind the head). */
export function hairBack(cx, top, w, len, color) {
  const id = nid('hb');
  return defs(lin(id, lighten(color, 0.15), darken(color, 0.15))) +
    path(`M${f(cx)} ${f(top)} C${f(cx + w * 0.62)} ${f(top)} ${f(cx + w * 0.56)} ${f(top + len * 0.45)} ${f(cx + w * 0.58)} ${f(top + len * 0.8)} Q${f(cx + w * 0.62)} ${f(top + len)} ${f(cx + w * 0.35)} ${f(top + len)} L${f(cx - w * 0.35)} ${f(top + len)} Q${f(cx - w * 0.62)} ${f(top + len)} ${f(cx - w * 0.58)} ${f(top + len * 0.8)} C${f(cx - w * 0.56)} ${f(top + len * 0.45)} ${f(cx - w * 0.62)} ${f(top)} ${f(cx)} ${f(top)}Z`,
      `fill="url(#${id})" stroke="${darken(color, 0.3)}" stroke-width="${f(w * 0.012)}"`);
}

/** Hair top with a soft side-swept fringe, over the forehead. */
export function hairFringe(cx, cy, rx, ry, color, { fringeY = 0.25 } = {}) {
  const id = nid('hf');
  const top = cy - ry * 1.18;
  const fy = cy - ry * fringeY;
  return defs(lin(id, lighten(color, 0.22), darken(color, 0.05))) +
    path(`M${f(cx - rx * 1.08)} ${f(cy + ry * 0.15)} C${f(cx - rx * 1.2)} ${f(top + ry * 0.1)} ${f(cx - rx * 0.5)} ${f(top - ry * 0.05)} ${f(cx)} ${f(top)} C${f(cx + rx * 0.6)} ${f(top - ry * 0.05)} ${f(cx + rx * 1.2)} ${f(top + ry * 0.1)} ${f(cx + rx * 1.08)} ${f(cy + ry * 0.15)} C${f(cx + rx * 0.98)} ${f(fy - ry * 0.1)} ${f(cx + rx * 0.75)} ${f(fy - ry * 0.35)} ${f(cx + rx * 0.55)} ${f(fy - ry * 0.42)} C${f(cx + rx * 0.3)} ${f(fy - ry * 0.05)} ${f(cx - rx * 0.2)} ${f(fy + ry * 0.02)} ${f(cx - rx * 0.45)} ${f(fy - ry * 0.05)} C${f(cx - rx * 0.6)} ${f(fy - ry * 0.2)} ${f(cx - rx * 0.85)} ${f(fy - ry * 0.1)} ${f(cx - rx * 0.95)} ${f(fy + ry * 0.1)} Z`,
      `fill="url(#${id})" stroke="${darken(color, 0.3)}" stroke-width="${f(rx * 0.02)}" stroke-linejoin="round"`) +
    path(`M${f(cx - rx * 0.55)} ${f(top + ry * 0.2)} Q${f(cx - rx * 0.1)} ${f(top + ry * 0.05)} ${f(cx + rx * 0.35)} ${f(top + ry * 0.18)}`, `fill="none" stroke="#fff" stroke-opacity="0.35" stroke-width="${f(rx * 0.07)}" stroke-linecap="round"`);
}

/** A whole friendly girl face: o = {cx, cy, rx, ry, eyeL:[x,y], eyeR:[x,y], er, browY, noseY, mouthY, cheekY} */
export function girlFace(o) {
  const s = o.skin || girlSkin;
  let b = faceBase(o);
  const er = o.er || o.rx * 0.17;
  b += cheeks(o.eyeL[0] - er * 0.2, o.eyeR[0] + er * 0.2, o.cheekY || o.eyeL[1] + er * 2.3, er * 1.1);
  if (o.brows !== false) {
    b += brow(o.eyeL[0], o.browY || o.eyeL[1] - er * 2, er * 2.2, { color: o.browColor });
    b += brow(o.eyeR[0], o.browY || o.eyeR[1] - er * 2, er * 2.2, { color: o.browColor });
  }
  if (o.eyes !== false) {
    b += eye(o.eyeL[0], o.eyeL[1], er, { closed: o.closed, lens: o.lens });
    b += eye(o.eyeR[0], o.eyeR[1], er, { closed: o.closed, lens: o.lens });
  }
  b += nose(o.cx + (o.noseDx || 0), o.noseY || (o.eyeL[1] + o.mouthY) / 2, er * 0.9, s.line);
  if (o.mouth !== false) b += smile(o.cx + (o.mouthDx || 0), o.mouthY, o.mouthW || er * 2.6, { open: o.open !== false });
  return b;
}
