// The face spa: a big friendly face that is washed, cleared, masked, steamed and dried.
import { girlFace } from '../lib/people.mjs';

const Y = (y) => 1024 - y;
const FACE = { cx: 390, cy: Y(595), rx: 212, ry: 250 };
const EYES = [[289.16, 645.78], [492.82, 642.78]];
export const PIMPLES = [[253.21, 550.71], [296.14, 460.83], [496.81, 550.73], [436.91, 445.9], [392.98, 590.67], [407.96, 740.41]];
export const DROPS = [[318.11, 708.51], [384.0, 705.52], [454.88, 714.5], [505.8, 504.85], [463.87, 460.96], [330.09, 440.0], [270.19, 490.91], [299.14, 532.8], [381.0, 530.8], [377.01, 626.65]];
const BROWS = [['L01', 316.11, 703.68], ['L02', 273.18, 717.66], ['R01', 494.82, 720.66], ['R02', 450.89, 700.69]];

function faceOval() {
  const { cx, cy, rx, ry } = FACE;
  return `M${cx} ${cy - ry} C${cx + rx * 0.75} ${cy - ry} ${cx + rx * 1.02} ${cy - ry * 0.45} ${cx + rx} ${cy + ry * 0.05} C${cx + rx * 0.98} ${cy + ry * 0.6} ${cx + rx * 0.5} ${cy + ry} ${cx} ${cy + ry} C${cx - rx * 0.5} ${cy + ry} ${cx - rx * 0.98} ${cy + ry * 0.6} ${cx - rx} ${cy + ry * 0.05} C${cx - rx * 1.02} ${cy - ry * 0.45} ${cx - rx * 0.75} ${cy - ry} ${cx} ${cy - ry}Z`;
}
// A face layer (film, foam, mask): on the face, leaving the eyes and mouth free. A layer whose
// picture ends above the chin (`bottom`, its picture's lower edge in game y) ends in a curve
// along the jaw there, not in the picture's straight edge.
function faceLayer(k, id, body, bottom = 0) {
  const [l, r] = EYES;
  const jaw = bottom ? `<clipPath id="${id}j"><ellipse cx="390" cy="${Y(bottom + 6 + 230)}" rx="240" ry="230"/></clipPath>` : '';
  const inner = `<g mask="url(#${id}m)">${body}</g>`;
  return `<defs>${jaw}<clipPath id="${id}c"><path d="${faceOval()}"/></clipPath><mask id="${id}m"><rect width="768" height="1024" fill="#fff"/><ellipse cx="${l[0]}" cy="${Y(l[1])}" rx="44" ry="46" fill="#000"/><ellipse cx="${r[0]}" cy="${Y(r[1])}" rx="44" ry="46" fill="#000"/><ellipse cx="390" cy="${Y(468)}" rx="52" ry="30" fill="#000"/></mask></defs>` +
    `<g clip-path="url(#${id}c)">${bottom ? `<g clip-path="url(#${id}j)">${inner}</g>` : inner}</g>`;
}

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, rng, tile, drop, starPath } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });
  const btn = (inner, c2 = '#FFD3EA') => tile(120, 120, inner, { c1: '#FFFFFF', c2, ring: '#F27FB8' });
  const inTile = (svgBody, vb, x = 14, y = 14, w = 92, h = 92) => `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="${vb}">${svgBody}</svg>`;

  let bg = defs(lin('w', '#FFE6F2', '#FFD0E6'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let x = 0; x < 768; x += 96) bg += rect(x, 0, 48, 1024, 0, 'fill="#fff" opacity="0.18"');
  bg += ellipse(390, Y(330), 360, 230, 'fill="#fff" opacity="0.6"');
  bg += emoji('cherry-blossom', 60, Y(780), 70) + emoji('lotion-bottle', 700, Y(740), 80) + emoji('bubbles', 70, Y(420), 70) + emoji('potted-plant', 705, Y(330), 90);
  add('Spa_bg_brindleholt.jpg', doc(768, 1024, bg));

  // The girl: hair behind, the face, neck and a bathrobe.
  let ch = defs(lin('hb', '#6E4128', '#4E2C18'), lin('rb', '#FFFFFF', '#F3DDEB'));
  ch += path(`M130 ${Y(560)} C100 ${Y(900)} 250 ${Y(990)} 390 ${Y(990)} C530 ${Y(990)} 680 ${Y(900)} 650 ${Y(560)} C640 ${Y(440)} 600 ${Y(330)} 560 ${Y(300)} L220 ${Y(300)} C180 ${Y(330)} 140 ${Y(440)} 130 ${Y(560)} Z`, 'fill="url(#hb)" stroke="#3E2212" stroke-width="4"');
  ch += path(`M150 ${Y(20)} Q160 ${Y(250)} 300 ${Y(300)} L480 ${Y(300)} Q620 ${Y(250)} 630 ${Y(20)} Z`, 'fill="url(#rb)" stroke="#D9B3CB" stroke-width="4"');
  ch += path(`M300 ${Y(300)} L390 ${Y(150)} L480 ${Y(300)}`, `fill="${skin.shade}" stroke="#D9B3CB" stroke-width="4"`);
  ch += girlFace({ ...FACE, eyeL: EYES[0].map((v, i) => (i ? Y(v) : v)), eyeR: EYES[1].map((v, i) => (i ? Y(v) : v)), er: 34, browY: Y(708), noseY: Y(560), mouthY: Y(480), mouthW: 80, cheekY: Y(560) });
  ch += path(`M300 ${Y(300)} Q260 ${Y(150)} 240 ${Y(20)} M480 ${Y(300)} Q520 ${Y(150)} 540 ${Y(20)}`, 'fill="none" stroke="#E9C3DA" stroke-width="6"');
  add('spa_char_brindleholt.png', cut(ch, 368.03, 585.88, 720, 1100));

  // The hairline over the forehead, drawn above the masks so they stop at the hair.
  let df = defs(lin('fr', '#7A4A2E', '#5A341E'));
  df += path(`M160 ${Y(600)} C150 ${Y(860)} 260 ${Y(1000)} 390 ${Y(1000)} C520 ${Y(1000)} 630 ${Y(860)} 620 ${Y(600)} C600 ${Y(700)} 580 ${Y(760)} 540 ${Y(790)} C480 ${Y(760)} 430 ${Y(780)} 390 ${Y(805)} C350 ${Y(780)} 300 ${Y(770)} 240 ${Y(790)} C200 ${Y(760)} 180 ${Y(700)} 160 ${Y(600)} Z`, 'fill="url(#fr)" stroke="#3E2212" stroke-width="4"');
  df += path(`M250 ${Y(920)} Q390 ${Y(990)} 530 ${Y(920)}`, 'fill="none" stroke="#fff" stroke-opacity="0.3" stroke-width="14" stroke-linecap="round"');
  df += emoji('ribbon', 560, Y(930), 90, { rot: 15 });
  add('DummyFace_brindleholt.png', cut(df, 384, 865.42, 680, 330));

  // Unruly eyebrow tufts.
  for (const [id, x, y] of BROWS) {
    let b = '';
    const r = rng(x | 0);
    for (let i = 0; i < 7; i++) b += path(`M${f(x - 18 + i * 6)} ${f(Y(y - 8))} q${f((r() - 0.5) * 10)} ${f(-10 - r() * 8)} ${f((r() - 0.5) * 16)} ${f(-20 - r() * 6)}`, 'fill="none" stroke="#5A341E" stroke-width="3.2" stroke-linecap="round"');
    add(`eyebrow_${id}_brindleholt.png`, cut(b, x, y, 56, 44));
  }

  // The masks' marker, seen under the brush and left where the brush is lifted: a soft glint of
  // fresh mask, the pimple's size (its box is what meets the mask), nothing like a blemish.
  add('Spa_mask_dab_brindleholt.png', doc(36, 36, defs(rad('md', '#FFFFFF', '#FFFFFF', { cx: 0.5, cy: 0.5, r: 0.5, o1: 0.75, o2: 0 })) +
    circle(18, 18, 17, 'fill="url(#md)"') + path(k.starPath(18, 18, 14, 3.2, 4, 0), 'fill="#FFFFFF" stroke="#CDEFD8" stroke-width="1.2"')));

  // Pimple (also the hidden marker of the pimple remover and the tweezer).
  add('Spa_pimple_brindleholt.png', doc(36, 36, defs(rad('p', '#FFE1D8', '#EE6A70', { cx: 0.42, cy: 0.38, r: 0.62 })) + circle(18, 18, 16, 'fill="#F7A399" opacity="0.5"') + circle(18, 18, 11, 'fill="url(#p)"') + circle(15, 14, 3.5, 'fill="#FFF6E8"')));

  const r = rng(3);
  let dust = '';
  for (let i = 0; i < 40; i++) dust += ellipse(200 + r() * 380, Y(360 + r() * 480), 20 + r() * 30, 14 + r() * 20, `fill="#A08868" opacity="${f(0.08 + r() * 0.1)}"`);
  for (let i = 0; i < 90; i++) dust += circle(200 + r() * 380, Y(360 + r() * 480), 1.5 + r() * 2, 'fill="#7D6651" opacity="0.45"');
  add('spa_maskdust_brindleholt.png', cut(faceLayer(k, 'dm', dust), 395.98, 607.84, 440, 520));

  let bh = '';
  for (let i = 0; i < 26; i++) bh += circle(366 + r() * 50, Y(548 + r() * 32), 1.6 + r() * 1.6, 'fill="#3A2A22" opacity="0.8"');
  add('blackdot_brindleholt.png', cut(bh, 390.99, 563.91, 80, 52));

  const foam = (c1, c2, seed, bubbles) => {
    const rr = rng(seed);
    let b = path(faceOval(), `fill="${c1}"`);
    for (let i = 0; i < bubbles; i++) b += circle(190 + rr() * 400, Y(350 + rr() * 500), 14 + rr() * 24, `fill="${c2}" opacity="0.85" stroke="#fff" stroke-width="2"`);
    return b;
  };
  add('soap_mask_brindleholt.png', cut(faceLayer(k, 'sm', foam('#F4FBFF', '#FFFFFF', 31, 70), 631.8 - 260), 388.99, 631.8, 440, 520));
  add('mask_01_brindleholt.png', cut(faceLayer(k, 'm1', foam('#A8E6A1', '#C9F2C2', 41, 30), 640.79 - 260), 387.99, 640.79, 440, 520));
  add('mask_02_brindleholt.png', cut(faceLayer(k, 'm2', foam('#FFB3D4', '#FFD1E6', 51, 30), 640.79 - 260), 387.99, 640.79, 440, 520));

  add('1471709227_Star Red.png', doc(60, 60, path(starPath(30, 31, 28), 'fill="#F23A4A" stroke="#B81E2C" stroke-width="2"')));

  // Soap: the dish (button), the bar on it (lifted overlay) and the bar in hand.
  const dish = defs(lin('ds', '#E6F4FF', '#9FCDEB')) + ellipse(65, 62, 58, 26, 'fill="url(#ds)" stroke="#6FA8CF" stroke-width="4"') + ellipse(65, 58, 44, 16, 'fill="#CFE8F8"');
  add('sop_01_brindleholt.png', doc(130, 100, dish));
  const bar = (w, h) => defs(lin('sb', '#FFD1EC', '#FF8CC6')) + rect(w * 0.1, h * 0.2, w * 0.8, h * 0.6, h * 0.28, 'fill="url(#sb)" stroke="#E0569A" stroke-width="4"') + rect(w * 0.2, h * 0.28, w * 0.5, h * 0.14, h * 0.07, 'fill="#fff" opacity="0.5"') + path(k.heartPath(w / 2, h * 0.56, h * 0.22), 'fill="#fff" opacity="0.7"');
  add('sop_02_brindleholt.png', doc(100, 70, bar(100, 70)));
  add('sop_03_brindleholt.png', doc(150, 110, bar(150, 110) + emoji('bubbles', 126, 22, 40) + emoji('bubbles', 22, 90, 30)));

  // Shower with its head near the top (anchor 0.5, 0.8), water falling below.
  let sh = defs(lin('sw', '#F4F7FB', '#AEB8C6'));
  for (let i = 0; i < 7; i++) sh += path(`M${60 + i * 9} 76 L${40 + i * 15} 220`, 'stroke="#7FD0FF" stroke-width="5" stroke-linecap="round" opacity="0.7"');
  sh += path('M85 10 L85 30', 'stroke="#8D97A6" stroke-width="14" stroke-linecap="round"');
  sh += path('M30 70 Q30 30 85 30 Q140 30 140 70 Z', 'fill="url(#sw)" stroke="#8D97A6" stroke-width="5"');
  for (let i = 0; i < 6; i++) sh += circle(45 + i * 16, 64, 3, 'fill="#5E93C9"');
  add('shower_brindleholt.png', doc(170, 230, sh));

  const towel = (c) => k.towel(c);
  add('Towel-use_brindleholt.png', doc(170, 130, towel('#FFB3D4')));
  add('Towel-button_brindleholt.png', doc(120, 120, btn(inTile(towel('#FFB3D4'), '0 0 170 130', 14, 24, 92, 70))));

  // Blackhead strip for the nose.
  const strip = defs(lin('ns', '#FFFFFF', '#E5F2FF')) + path('M15 45 Q40 20 75 38 Q110 20 135 45 Q140 85 100 90 Q75 110 50 90 Q10 85 15 45 Z', 'fill="url(#ns)" stroke="#7FB2E0" stroke-width="4"') + circle(75, 64, 10, 'fill="#BFE0FF"');
  add('Blackheads-use-2_brindleholt.png', doc(150, 120, strip));
  add('Blackheads-button_brindleholt.png', doc(120, 120, btn(inTile(strip, '0 0 150 120', 14, 22, 92, 76))));

  // Pimple remover: tip at (20, 35) = 90 left and 40 up of the centre.
  let pr = defs(lin('ph', '#C59BFF', '#7E4BE0'));
  pr += path('M28 40 L150 95', 'stroke="#9AA5B4" stroke-width="9" stroke-linecap="round"');
  pr += path('M120 82 L205 118', 'stroke="url(#ph)" stroke-width="26" stroke-linecap="round"');
  pr += circle(20, 35, 14, 'fill="none" stroke="#7E8A9A" stroke-width="6"');
  add('pimpleRemover_brindleholt.png', doc(220, 150, pr));
  add('pimpleRemover_panel_brindleholt.png', doc(120, 120, btn(inTile(pr, '0 0 220 150', 10, 26, 100, 68))));

  // Tweezers: the tips at (20, 50) = 80 left and 20 up of the centre; open and pinched.
  const tweezer = (open) => defs(lin('tz', '#FFE1F0', '#F27FB8')) +
    path(`M20 50 L180 ${open ? 30 : 44} L186 ${open ? 46 : 52} Z`, 'fill="url(#tz)" stroke="#C0387E" stroke-width="3" stroke-linejoin="round"') +
    path(`M20 52 L180 ${open ? 92 : 64} L172 ${open ? 104 : 72} Z`, 'fill="url(#tz)" stroke="#C0387E" stroke-width="3" stroke-linejoin="round"') + circle(184, 56, 10, 'fill="#F27FB8"');
  add('tweezer_1brindleholt.png', doc(200, 140, tweezer(true)));
  add('tweezer_2brindleholt.png', doc(200, 140, tweezer(false)));
  add('tweezer_panel_brindleholt.png', doc(120, 120, btn(inTile(tweezer(true), '0 0 200 140', 10, 26, 100, 70))));

  // Masks: a bowl on the button, a brush with the product (lifted overlay, in hand).
  const bowl = (c) => defs(lin('bw', lighten(c, 0.4), c)) + path('M12 40 Q12 100 65 100 Q118 100 118 40 Z', `fill="url(#bw)" stroke="${darken(c, 0.3)}" stroke-width="4"`) + ellipse(65, 40, 53, 14, `fill="${lighten(c, 0.2)}" stroke="${darken(c, 0.3)}" stroke-width="4"`);
  const brush = (c) => defs(lin('br', '#FFE7A8', '#E3A21A')) + path('M110 120 L60 50', 'stroke="url(#br)" stroke-width="16" stroke-linecap="round"') + path('M30 20 Q70 10 70 50 Q50 70 30 60 Q10 45 30 20 Z', `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="3"`);
  add('Spa_panelMask_02_brindleholt.png', doc(130, 110, bowl('#7FD67A')));
  add('Spa_panelMask_03_brindleholt.png', doc(150, 150, brush('#8EDC88')));
  add('Spa_panelMask_brindleholt.png', doc(130, 110, bowl('#FF8CC6')));
  add('Spa_panelMask02_brindleholt.png', doc(150, 150, brush('#FF9ACB')));

  // Cucumber slices: on the eyes, in hand and on the plate.
  const slice = (s) => defs(rad('cu', '#E9FFD9', '#9FD98A', { cx: 0.5, cy: 0.5, r: 0.6 })) + circle(s / 2, s / 2, s * 0.46, 'fill="#4E9A3A"') + circle(s / 2, s / 2, s * 0.4, 'fill="url(#cu)"') +
    [0, 1, 2, 3, 4, 5].map((i) => { const a = (i / 6) * Math.PI * 2; return ellipse(s / 2 + Math.cos(a) * s * 0.2, s / 2 + Math.sin(a) * s * 0.2, s * 0.04, s * 0.06, `fill="#fff" opacity="0.85" transform="rotate(${f((a * 180) / Math.PI + 90)} ${f(s / 2 + Math.cos(a) * s * 0.2)} ${f(s / 2 + Math.sin(a) * s * 0.2)})"`); }).join('');
  add('cucumber_01_brindleholt.png', doc(100, 100, slice(100)));
  add('cucumber_panel_01_brindleholt.png', doc(80, 80, slice(80)));
  add('cucumber_panel_02_brindleholt.png', doc(80, 80, slice(80)));
  add('Plate_brindleholt.png', doc(210, 90, defs(lin('pl', '#FFFFFF', '#DCE6F2')) + ellipse(105, 50, 100, 34, 'fill="url(#pl)" stroke="#AEB8C6" stroke-width="4"') + ellipse(105, 46, 70, 20, 'fill="none" stroke="#C9D3DF" stroke-width="3"')));

  // Steamer: a round pink face steamer whose nozzle points left.
  let st = defs(lin('sm', '#FFD1EC', '#F27FB8'));
  st += rect(70, 60, 100, 120, 30, 'fill="url(#sm)" stroke="#C0387E" stroke-width="4"');
  st += path('M80 90 L20 70 L20 100 L80 110 Z', 'fill="#F4F7FB" stroke="#8D97A6" stroke-width="4"');
  st += circle(120, 150, 12, 'fill="#fff" stroke="#C0387E" stroke-width="3"') + rect(90, 30, 60, 34, 10, 'fill="#F4F7FB" stroke="#8D97A6" stroke-width="4"');
  for (let i = 0; i < 3; i++) st += path(`M${14 - i * 4} ${60 - i * 14} q-10 -10 0 -20`, 'fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.9"');
  add('Steamer_brindleholt.png', doc(180, 200, st));
  add('Steamer_panel_brindleholt.png', doc(140, 140, tile(140, 140, inTile(st, '0 0 180 200', 18, 14, 104, 116), { c1: '#FFFFFF', c2: '#FFD3EA', ring: '#F27FB8' })));
  add('shower_panel_brindleholt.png', doc(120, 120, btn(inTile(sh, '0 0 170 230', 24, 10, 72, 100))));
  return out;
}

export function scenes() {
  const frame = [
    { pic: 'Spa_bg_brindleholt.jpg', x: 384, y: 512 },
    { pic: 'spa_char_brindleholt.png', x: 368.03, y: 585.88 },
    ...BROWS.map(([id, x, y]) => ({ pic: `eyebrow_${id}_brindleholt.png`, x, y, rot: id === 'R01' ? 180 : 0 })),
    ...PIMPLES.map(([x, y]) => ({ pic: 'Spa_pimple_brindleholt.png', x, y })),
    { pic: 'spa_maskdust_brindleholt.png', x: 395.98, y: 607.84 },
    { pic: 'blackdot_brindleholt.png', x: 390.99, y: 563.91 },
    { pic: 'panel_brindleholt.png', x: 385, y: 69.73 },
  ];
  const panel = [
    { pic: 'sop_01_brindleholt.png', x: 140.4, y: 70 }, { pic: 'sop_02_brindleholt.png', x: 140.4, y: 90 },
    { pic: 'shower_panel_brindleholt.png', x: 415.95, y: 110 }, { pic: 'Towel-button_brindleholt.png', x: 665.54, y: 100 },
    { pic: 'More.png', x: 700, y: 968 }, { pic: 'Rate-Us.png', x: 700, y: 858 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  const top = { pic: 'DummyFace_brindleholt.png', x: 384, y: 865.42 };
  return [
    { name: 'start', items: [...frame, top, ...panel] },
    { name: 'foam-drops', items: [...frame, { pic: 'soap_mask_brindleholt.png', x: 388.99, y: 631.8 }, top, ...DROPS.map(([x, y]) => ({ pic: 'WaterDrops.png', x, y, box: true })),
      { pic: 'sop_03_brindleholt.png', x: 580, y: 512 }, { pic: 'shower_brindleholt.png', x: 630, y: 700, ay: 0.8 }, ...panel] },
    { name: 'mask1-cucumbers', items: [...frame, { pic: 'mask_01_brindleholt.png', x: 387.99, y: 640.79 }, top,
      { pic: 'cucumber_01_brindleholt.png', x: 289.16, y: 645.78 }, { pic: 'cucumber_01_brindleholt.png', x: 492.82, y: 642.78 },
      { pic: 'tweezer_1brindleholt.png', x: 630, y: 512, box: true }, { pic: 'Spa_pimple_brindleholt.png', x: 550, y: 532, sx: 0.8, sy: 0.8, box: '#f0f' },
      { pic: 'pimpleRemover_brindleholt.png', x: 630, y: 300, box: true }, { pic: 'Spa_pimple_brindleholt.png', x: 540, y: 340, box: '#f0f' }, ...panel] },
    // the clean face after a mask, with the mask brush lifted: its marker stays where it was
    { name: 'clean-face-mask-marker', items: [...frame.slice(0, 2), ...BROWS.map(([id, x, y]) => ({ pic: `eyebrow_${id}_brindleholt.png`, x, y, rot: id === 'R01' ? 180 : 0 })), top,
      { pic: 'Spa_mask_dab_brindleholt.png', x: 300, y: 560, sx: 0.8, sy: 0.8 }, { pic: 'Spa_mask_dab_brindleholt.png', x: 430, y: 700, sx: 0.8, sy: 0.8 }, { pic: 'Spa_panelMask_03_brindleholt.png', x: 580, y: 512 }, ...panel] },
    { name: 'mask2-steamer', items: [...frame, { pic: 'mask_02_brindleholt.png', x: 387.99, y: 640.79 }, top,
      { pic: 'Steamer_brindleholt.png', x: 630, y: 512 }, { pic: 'Plate_brindleholt.png', x: 222, y: 110 }, { pic: 'cucumber_panel_01_brindleholt.png', x: 182, y: 120 }, { pic: 'cucumber_panel_02_brindleholt.png', x: 257, y: 120 },
      { pic: 'Steamer_panel_brindleholt.png', x: 472, y: 140 }, { pic: 'Blackheads-use-2_brindleholt.png', x: 390.99, y: 563.91 }] },
  ];
}
