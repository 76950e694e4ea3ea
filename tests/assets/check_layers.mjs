#!/usr/bin/env node
// Pictures that the game lays over one another read as they should, pixel by pixel.
//
//   node check_layers.mjs ASSETDIR
//
// Each case places two pictures at the points their screen puts them at (centred, y up) and
// measures what a child sees: a title that leaves a button in view, hairs that a mask covers, a
// strip that lies on its leg, a lock badge that leaves its item visible, a smooth skin without a
// hard edge. Exits 1 listing every case that fails.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const sharp = createRequire(join(root, 'tools', 'assets', 'package.json'))('sharp');

// over: pixels of `top` (alpha > 1/4) lying over seen pixels of `under`, as a share of `under`'s
//   (with `core`: only those of `under`'s middle, that share of its width and height).
// uncovered: seen pixels of `top` not lying on solid (alpha > 0.9) pixels of `under`, as a share.
// rows: the largest change of alpha from one row to the next along the picture's middle column.
// seen: the number of seen pixels (alpha > 1/2).
// offscreen: seen pixels (alpha > 1/4) of `top` outside the 768 x 1024 screen, as a share.
const CASES = [
  { what: 'the loading title leaves the makeup button in view', rule: 'over', max: 0.02,
    top: ['Loding_Salon_Title.png', 384, 800], under: ['Splash_MakeupView_DownTool_Btn_6.png', 384, 820] },
  { what: 'the right-leg mask covers every short hair of the right leg', rule: 'uncovered', max: 0.005,
    top: ['R_Leg_Hair_brindleholt.png', 297.14, 561.92], under: ['right_leg_mask_1brindleholt.png', 292.15, 632.8] },
  { what: 'the left-leg mask covers every short hair of the left leg', rule: 'uncovered', max: 0.005,
    top: ['L_Leg_Hair_brindleholt.png', 153.38, 576.89], under: ['left_leg_mask_1brindleholt.png', 161.37, 596.86] },
  { what: 'the left wax strip lies on the leg', rule: 'uncovered', max: 0.03,
    top: ['leg_wax_anim1_brindleholt.png', 107.46, 585.88], under: ['Leg_spa_leg_brindleholt.png', 247.23, 575.89] },
  { what: 'the right wax strip lies on the leg', rule: 'uncovered', max: 0.03,
    top: ['right_leg_wax_anim1_brindleholt.png', 299.14, 615.83], under: ['Leg_spa_leg_brindleholt.png', 247.23, 575.89] },
  { what: 'a lock badge leaves its nail tray item visible', rule: 'over', max: 0.1, core: 0.6,
    top: ['lock.png', 0, 0], under: ['NailDecoration_Panel_Item_4_2.png', 0, 0] },
  { what: "a lock badge leaves its boy's dress-up item visible", rule: 'over', max: 0.1, core: 0.6,
    top: ['lock.png', 0, 0], under: ['Boy_DressUp_Panel_Item_1_2.png', 0, 0] },
  { what: 'the left after-wax skin has no hard edge', rule: 'rows', max: 0.08, top: ['L_Leg_afterwax_left_leg_brindleholt.png', 0, 0] },
  { what: 'the right after-wax skin has no hard edge', rule: 'rows', max: 0.08, top: ['R_Leg_afterwax_brindleholt.png', 0, 0] },
  // The back spa's tools waiting at (700, 854) beside the back, wholly in sight.
  ...[['Feet_Spa_soap_Use.png', 0.5, 0.5], ['Feet_Spa_towel_Use.png', 0.5, 0.5], ['BackSpa_leg_wax_anim_1.png', 0.5, 0.5],
    ['BackSpa_pimpleRemover_Use.png', 0.5, 0.5], ['face_spa_Shower_Use.png', 0.6, 0.8]].map(([name, ax, ay]) => (
    { what: `the back spa's ${name} waits wholly on screen`, rule: 'offscreen', max: 0, top: [name, 700, 854, ax, ay] })),
  { what: 'nose hair 1 is plainly visible', rule: 'seen', min: 250, top: ['Boy_Beared_nose_hair_1.png', 0, 0] },
  { what: 'nose hair 2 is plainly visible', rule: 'seen', min: 250, top: ['Boy_Beared_nose_hair_2.png', 0, 0] },
];

// A picture placed with its anchor (centre unless given) on the game point (x, y).
async function load(dir, [name, x, y, ax = 0.5, ay = 0.5]) {
  const { data, info } = await sharp(join(dir, name)).ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  const alpha = (i, j) => (i < 0 || j < 0 || i >= info.width || j >= info.height ? 0 : data[(j * info.width + i) * 4 + 3] / 255);
  return { name, w: info.width, h: info.height, left: x - info.width * ax, top: y + info.height * (1 - ay), alpha };
}

// The alpha of `pic` at the game point (gx, gy).
const at = (pic, gx, gy) => pic.alpha(Math.floor(gx - pic.left), Math.floor(pic.top - gy));

function measure(c, top, under) {
  if (c.rule === 'seen') {
    let n = 0;
    for (let j = 0; j < top.h; j++) for (let i = 0; i < top.w; i++) if (top.alpha(i, j) > 0.5) n++;
    return n;
  }
  if (c.rule === 'offscreen') {
    let seen = 0, off = 0;
    for (let j = 0; j < top.h; j++) for (let i = 0; i < top.w; i++) {
      if (top.alpha(i, j) <= 0.25) continue;
      seen++;
      const gx = top.left + i + 0.5, gy = top.top - j - 0.5;
      if (gx < 0 || gx > 768 || gy < 0 || gy > 1024) off++;
    }
    return seen ? off / seen : 1;
  }
  if (c.rule === 'rows') {
    const i = Math.floor(top.w / 2);
    let worst = 0;
    for (let j = 1; j < top.h; j++) worst = Math.max(worst, Math.abs(top.alpha(i, j) - top.alpha(i, j - 1)));
    return worst;
  }
  const [a, b] = c.rule === 'over' ? [under, top] : [top, under];
  let seen = 0, hit = 0;
  const margin = (1 - (c.core ?? 1)) / 2;
  for (let j = Math.floor(a.h * margin); j < a.h * (1 - margin); j++) {
    for (let i = Math.floor(a.w * margin); i < a.w * (1 - margin); i++) {
      if (a.alpha(i, j) <= (c.rule === 'over' ? 0.5 : 0.25)) continue;
      seen++;
      const other = at(b, a.left + i + 0.5, a.top - j - 0.5);
      if (c.rule === 'over' ? other > 0.25 : other <= 0.9) hit++;
    }
  }
  return seen ? hit / seen : 1;
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node check_layers.mjs ASSETDIR');
  process.exit(2);
}
let failed = 0;
for (const c of CASES) {
  let value;
  try {
    value = measure(c, await load(dir, c.top), c.under ? await load(dir, c.under) : null);
  } catch (e) {
    console.log(`FAIL ${c.what}: ${e.message}`);
    failed++;
    continue;
  }
  const ok = c.min !== undefined ? value >= c.min : value <= c.max;
  const shown = Number.isInteger(value) ? String(value) : value.toFixed(3);
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${c.what}: ${shown} (${c.min !== undefined ? `at least ${c.min}` : `at most ${c.max}`})`);
}
console.log(`layers: ${CASES.length - failed} of ${CASES.length} read as they should`);
process.exit(failed ? 1 : 0);
