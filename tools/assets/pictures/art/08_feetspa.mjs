// The feet spa: a foot seen from above, toes up, with dirt and long dirty toenails.
const Y = (y) => 1024 - y;
export const LONG = [[231.25, 792.54], [336.08, 823.49], [421.94, 770.57], [493.82, 730.64], [571.69, 635.8]];
export const DIRTY = [[227.26, 742.62], [336.08, 799.53], [420.94, 749.61], [492.82, 703.68], [570.69, 618.82]];
const TOE_R = [54, 40, 36, 32, 28];
export const POLISH = ['#FF3D7F', '#9B5CFF', '#2FA8FF', '#FF8A1F', '#2FC46B'];

function footShape() {
  // sole, toes and the leg running down out of the picture
  let d = `M250 ${Y(0)} C250 ${Y(200)} 190 ${Y(360)} 185 ${Y(520)} C180 ${Y(640)} 200 ${Y(700)} 230 ${Y(700)} L560 ${Y(600)} C620 ${Y(560)} 610 ${Y(420)} 560 ${Y(340)} C520 ${Y(260)} 500 ${Y(150)} 500 ${Y(0)} Z`;
  return d;
}
function toes(k, fill, stroke) {
  return DIRTY.map(([x, y], i) => k.ellipse(x + (i ? 0 : -2), Y(y - TOE_R[i] * 0.45), TOE_R[i], TOE_R[i] * 1.25, `fill="${fill}" stroke="${stroke}" stroke-width="3"`)).join('');
}
function nails(k, fillFor, extra = () => '') {
  return DIRTY.map(([x, y], i) => {
    const w = TOE_R[i] * 0.62, h = TOE_R[i] * 0.72;
    return k.path(`M${x - w} ${Y(y - h * 0.6)} L${x - w} ${Y(y + h * 0.3)} Q${x - w} ${Y(y + h)} ${x} ${Y(y + h)} Q${x + w} ${Y(y + h)} ${x + w} ${Y(y + h * 0.3)} L${x + w} ${Y(y - h * 0.6)} Q${x} ${Y(y - h * 0.85)} ${x - w} ${Y(y - h * 0.6)} Z`, `fill="${fillFor(i)}" stroke="#D98E8E" stroke-width="2"`) +
      k.ellipse(x - w * 0.35, Y(y + h * 0.4), w * 0.18, h * 0.28, 'fill="#fff" opacity="0.6"') + extra(i, x, y, w, h);
  }).join('');
}

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, rng, tile, drop } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  let bg = defs(lin('w', '#D6F0FF', '#B9DDF7'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let y = 0; y < 1024; y += 64) for (let x = 0; x < 768; x += 64) bg += rect(x + 3, y + 3, 58, 58, 8, 'fill="#fff" opacity="0.16"');
  bg += emoji('bubbles', 70, Y(760), 70) + emoji('sponge', 700, Y(680), 70) + emoji('potted-plant', 690, Y(420), 90) + emoji('lotion-bottle', 80, Y(430), 80);
  add('Feet_Spa_bg.jpg', doc(768, 1024, bg));
  let tub = defs(lin('tb', '#BFE9FF', '#5DB8F0'));
  tub += rect(0, 0, 768, 1024, 0, 'fill="#E0F4FF"');
  tub += rect(60, Y(960), 648, 880, 120, 'fill="url(#tb)" stroke="#fff" stroke-width="26"');
  for (let i = 0; i < 20; i++) tub += circle(100 + (i * 83) % 560, Y(120 + (i * 131) % 800), 10 + (i % 4) * 6, 'fill="#fff" opacity="0.35"');
  add('Feet_Spa_tab_bg_feetspa.jpg', doc(768, 1024, tub));

  const sid = nid('ft');
  let foot = defs(rad(sid, lighten(skin.base, 0.15), skin.shade, { cx: 0.45, cy: 0.35, r: 0.8 }));
  foot += toes(k, skin.base, skin.line);
  foot += path(footShape(), `fill="url(#${sid})" stroke="${skin.line}" stroke-width="3"`);
  foot += toes(k, skin.base, 'none');
  foot += path(`M230 ${Y(690)} Q390 ${Y(700)} 560 ${Y(598)}`, `fill="none" stroke="${skin.shade}" stroke-width="4" opacity="0.6"`);
  add('Feet_Spa_leg.png', cut(foot, 384, 480, 700, 960));

  const r = rng(8);
  let dirt = `<defs><clipPath id="fc"><path d="${footShape()}"/>${toes(k, '#000', 'none')}</clipPath><filter id="fb"><feGaussianBlur stdDeviation="6"/></filter></defs>`;
  let dd = '';
  for (let i = 0; i < 40; i++) dd += ellipse(200 + r() * 400, Y(200 + r() * 600), 18 + r() * 30, 12 + r() * 20, `fill="#8C6E50" opacity="${f(0.15 + r() * 0.15)}"`);
  let sp = '';
  for (let i = 0; i < 120; i++) sp += circle(200 + r() * 400, Y(150 + r() * 680), 1.5 + r() * 2.5, 'fill="#6B5440" opacity="0.6"');
  dirt += g(g(dd, 'filter="url(#fb)"') + sp, 'clip-path="url(#fc)"');
  add('FeetSpa_Dirt.png', cut(dirt, 384, 480, 700, 960));

  // Dirty toenails: a rounded nail gone dull yellow, with soft smudges of dirt and a faint shine.
  const smudge = rng(21);
  DIRTY.forEach(([x, y], i) => {
    const w = TOE_R[i] * 0.62, h = TOE_R[i] * 0.72;
    const gid = nid('dn'), cid = nid('dc'), bid = nid('db');
    const shape = `M${f(x - w)} ${f(Y(y - h * 0.55))} C${f(x - w * 1.05)} ${f(Y(y + h * 0.7))} ${f(x - w * 0.55)} ${f(Y(y + h))} ${f(x)} ${f(Y(y + h))} ` +
      `C${f(x + w * 0.55)} ${f(Y(y + h))} ${f(x + w * 1.05)} ${f(Y(y + h * 0.7))} ${f(x + w)} ${f(Y(y - h * 0.55))} Q${f(x)} ${f(Y(y - h * 0.85))} ${f(x - w)} ${f(Y(y - h * 0.55))} Z`;
    let b = defs(rad(gid, '#EFE2B4', '#C4AC6C', { cx: 0.4, cy: 0.3, r: 0.8 }),
      `<clipPath id="${cid}"><path d="${shape}"/></clipPath><filter id="${bid}"><feGaussianBlur stdDeviation="${f(w * 0.12)}"/></filter>`);
    b += path(shape, `fill="url(#${gid})" stroke="#A8905A" stroke-width="2"`);
    let dirt = '';
    for (let q = 0; q < 4; q++) dirt += ellipse(x + (smudge() - 0.5) * w * 1.4, Y(y + (smudge() - 0.4) * h * 1.2), w * (0.22 + smudge() * 0.2), h * (0.15 + smudge() * 0.15), 'fill="#7A5C32" opacity="0.45"');
    b += g(g(dirt, `filter="url(#${bid})"`), `clip-path="url(#${cid})"`);
    b += ellipse(x - w * 0.3, Y(y + h * 0.45), w * 0.28, h * 0.14, 'fill="#fff" opacity="0.35"');
    add(`Feet_Spa_nail_darty_${i + 1}.png`, cut(b, x, y, w * 2 + 12, h * 2 + 12));
  });
  LONG.forEach(([x, y], i) => {
    const w = TOE_R[i] * 0.58, top = y + 18, bot = DIRTY[i][1] + TOE_R[i] * 0.6;
    // The grown tip: a rounded edge of pale nail standing out beyond the toe.
    const b = path(`M${f(x - w)} ${f(Y(bot))} L${f(x - w * 0.95)} ${f(Y(top - 10))} C${f(x - w * 0.9)} ${f(Y(top + 4))} ${f(x - w * 0.45)} ${f(Y(top + 10))} ${f(x)} ${f(Y(top + 10))} ` +
      `C${f(x + w * 0.45)} ${f(Y(top + 10))} ${f(x + w * 0.9)} ${f(Y(top + 4))} ${f(x + w * 0.95)} ${f(Y(top - 10))} L${f(x + w)} ${f(Y(bot))} Z`,
      'fill="#F4EACB" stroke="#C9B27A" stroke-width="2"') +
      path(`M${f(x - w * 0.6)} ${f(Y(top + 2))} Q${f(x)} ${f(Y(top + 8))} ${f(x + w * 0.6)} ${f(Y(top + 2))}`, 'fill="none" stroke="#fff" stroke-width="3" opacity="0.6" stroke-linecap="round"');
    add(`Feet_Spa_nail_cut_${i + 1}.png`, cut(b, x, y, w * 2 + 12, Math.max(60, (top + 20 - y) * 2 + 10, (y - bot) * 2 + 10)));
  });
  add('Feet_Spa_nail_normal.png', cut(nails(k, () => '#FFC9C9'), 385.0, 720.66, 480, 300));
  POLISH.forEach((c, i) => add(`Feet_Spa_nailpolish_color_${i + 1}_use.png`, cut(nails(k, () => c, (j, x, y, w, h) => path(k.heartPath(x + w * 0.22, Y(y - h * 0.12), w * 0.62), 'fill="#fff" opacity="0.8"')), 385.0, 720.66, 480, 300)));

  // Tub water: clear after the cut, milky and bubbly while the bottle pours.
  const water = (c, bubbles) => {
    let b = `<defs><radialGradient id="wt" cx="0.5" cy="0.55" r="0.55"><stop offset="0.55" stop-color="${c}" stop-opacity="0.05"/><stop offset="1" stop-color="${c}" stop-opacity="0.7"/></radialGradient></defs>`;
    b += ellipse(384, Y(528), 350, 370, 'fill="url(#wt)"');
    for (let i = 0; i < 4; i++) b += ellipse(384, Y(528), 200 + i * 40, 210 + i * 40, `fill="none" stroke="#fff" stroke-width="3" opacity="${0.35 - i * 0.07}"`);
    const rb = rng(bubbles);
    for (let i = 0; i < bubbles; i++) { const a = rb() * Math.PI * 2, rr = 280 + rb() * 60; b += circle(384 + Math.cos(a) * rr, Y(528) + Math.sin(a) * rr, 8 + rb() * 14, 'fill="#fff" opacity="0.7"'); }
    return b;
  };
  add('Feet_Spa_water_1_use.png', cut(water('#5DB8F0', 12), 384, 527.97, 720, 760));
  add('Feet_Spa_water_2_use.png', cut(water('#C8A8FF', 40), 384, 527.97, 720, 760));

  // Bottle poured into the tub: its spout at (19, 74), where the falling drop hangs.
  const bottle = defs(lin('bt', '#FFD1EC', '#F27FB8')) + `<g transform="rotate(-28 110 80)">` + rect(60, 40, 130, 80, 30, 'fill="url(#bt)" stroke="#C0387E" stroke-width="4"') + rect(20, 62, 46, 36, 10, 'fill="#fff" stroke="#C0387E" stroke-width="4"') + path(k.heartPath(125, 80, 30), 'fill="#fff" opacity="0.8"') + '</g>';
  add('Feet_Spa_bottel_use.png', doc(220, 160, bottle));

  // Nail cutter, open and pressed: the blade at (70, 160) = 30 left, 60 down of the centre.
  const cutter = (pressed) => defs(lin('cm', '#F4F7FB', '#98A3B3')) +
    path(`M70 165 L170 ${pressed ? 70 : 40}`, 'stroke="url(#cm)" stroke-width="22" stroke-linecap="round"') +
    path('M70 165 L175 110', 'stroke="#8D97A6" stroke-width="20" stroke-linecap="round"') +
    path('M60 150 L80 178', 'stroke="#5E6878" stroke-width="8" stroke-linecap="round"') + circle(150, 95, 8, 'fill="#FF8CC6"');
  add('Feet_Spa_nailcuttter_use_1.png', doc(200, 200, cutter(false)));
  add('Feet_Spa_nailcuttter_use_2.png', doc(200, 200, cutter(true)));

  // Polish remover: a cotton pad at (75, 40), 60 above the centre, on a little bottle.
  const remover = defs(lin('rm', '#E9F7FF', '#9CCFF0')) + rect(45, 90, 60, 100, 18, 'fill="url(#rm)" stroke="#5E9ACB" stroke-width="4"') + rect(58, 70, 34, 24, 6, 'fill="#5E9ACB"') + circle(75, 40, 34, 'fill="#fff" stroke="#D9D9E8" stroke-width="4"') + circle(66, 32, 8, 'fill="#F4F4FA"');
  add('Feet_Spa_nailremover_Use.png', doc(150, 200, remover));

  // Polish bottles: held at the top right (anchor 0.9, 1.0), the brush tip at (43, 110).
  const pbottle = (c) => defs(lin(nid('pb'), lighten(c, 0.3), c)) + path('M44 108 L120 40', 'stroke="#3A3A48" stroke-width="8" stroke-linecap="round"') + ellipse(42, 110, 9, 14, `fill="${c}" transform="rotate(40 42 110)"`) +
    rect(108, 8, 52, 40, 10, 'fill="#3A3A48"') + rect(100, 46, 68, 80, 22, `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="4"`) + rect(110, 56, 16, 50, 8, 'fill="#fff" opacity="0.45"');
  POLISH.forEach((c, i) => add(`Feet_Spa_nailpolish_${i + 1}_use.png`, doc(170, 190, pbottle(c))));

  const inTile = (body, vb, x, y, w, h) => `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="${vb}">${body}</svg>`;
  const icons = [
    emoji('soap', 60, 62, 78), emoji('shower', 60, 62, 78), `<svg x="14" y="24" width="92" height="70" viewBox="0 0 170 130">${k.towel('#FF9CCB')}</svg>`,
    inTile(remover, '0 0 150 200', 30, 12, 60, 96), inTile(cutter(false), '30 20 170 170', 14, 14, 92, 92), inTile(bottle, '0 0 220 160', 10, 24, 100, 72),
    ...POLISH.map((c) => emoji('nail-polish', 60, 62, 70, { filter: '' }) && inTile(pbottle(c), '0 0 170 190', 18, 12, 86, 96)),
  ];
  icons.forEach((ic, i) => add(`Feet_Spa_MainTool_${i + 1}.png`, doc(120, 120, tile(120, 120, ic, { c1: '#FFFFFF', c2: '#CDEBFF', ring: '#5AA9F0' }))));
  return out;
}

export const BUBBLES = [[287.49, 662.75], [193.31, 635.8], [189.32, 533.96], [197.31, 422.15], [218.27, 401.18], [292.15, 376.22], [294.15, 375.23], [376.01, 372.23], [479.84, 363.24], [573.69, 405.18], [574.69, 489.04], [577.68, 553.93], [529.76, 555.93], [491.82, 512.0], [494.82, 453.1], [419.94, 451.1], [385.0, 461.08], [343.07, 459.09], [271.19, 480.05], [274.18, 560.92], [275.18, 560.92], [334.08, 564.91], [338.08, 560.92], [345.06, 558.92], [432.92, 575.89], [433.92, 575.89], [472.85, 616.83], [483.84, 623.82], [452.89, 653.77], [439.91, 660.76], [433.92, 662.75], [422.94, 669.74], [434.92, 673.73], [396.98, 682.72], [396.98, 682.72], [382.0, 689.71], [342.07, 712.67], [279.17, 662.75], [360.04, 634.8], [360.04, 634.8], [408.96, 520.99]];

export function scenes() {
  const frame = [{ pic: 'Feet_Spa_bg.jpg', x: 384, y: 512 }, { pic: 'Feet_Spa_leg.png', x: 384, y: 480 }];
  const ui = [{ pic: 'Makeup_Main_Panel.png', x: 384, y: 125 }, ...[1, 2, 3, 4].map((n) => ({ pic: `Feet_Spa_MainTool_${n}.png`, x: 60 + (n - 1) * 220, y: 162 })),
    { pic: 'More.png', x: 60, y: 330 }, { pic: 'Rate-Us.png', x: 700, y: 330 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 }];
  return [
    { name: 'start', items: [...frame, { pic: 'FeetSpa_Dirt.png', x: 384, y: 480 }, ...LONG.map(([x, y], i) => ({ pic: `Feet_Spa_nail_cut_${i + 1}.png`, x, y, box: true })), ...DIRTY.map(([x, y], i) => ({ pic: `Feet_Spa_nail_darty_${i + 1}.png`, x, y })), ...BUBBLES.map(([x, y]) => ({ pic: 'face_spa_babble.png', x, y, opacity: 0.7 })), ...ui] },
    { name: 'tub-polish', items: [{ pic: 'Feet_Spa_tab_bg_feetspa.jpg', x: 384, y: 512 }, { pic: 'Feet_Spa_leg.png', x: 384, y: 480 }, { pic: 'Feet_Spa_nailpolish_color_1_use.png', x: 385, y: 720.66 }, { pic: 'Feet_Spa_water_2_use.png', x: 384, y: 527.97, opacity: 0.8 },
      { pic: 'Feet_Spa_bottel_use.png', x: 464.87, y: 657.76 }, { pic: 'Feet_Spa_drop_2_feetspa.png', x: 374.02, y: 663.75, ay: 1 },
      { pic: 'Feet_Spa_nailpolish_2_use.png', x: 700, y: 854, ax: 0.9, ay: 1, box: true }, { pic: 'Pimpal.png', x: 590, y: 744, box: '#f0f' },
      { pic: 'Feet_Spa_nailcuttter_use_1.png', x: 640, y: 520, box: true }, { pic: 'Pimpal.png', x: 610, y: 460, box: '#f0f' }, ...ui] },
  ];
}
