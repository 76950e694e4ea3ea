// The back spa: a girl lying face down on a massage table, her back treated in six steps.
const Y = (y) => 1024 - y;

export const SPOTS = [[265.195526, 596.860352], [353.050934, 617.825867], [451.888275, 624.814392], [530.758484, 599.855408], [529.760132, 524.978638], [518.778198, 446.108429], [508.794647, 366.239868], [495.815948, 286.371338], [277.175812, 514.995056], [294.147888, 439.119934], [319.106812, 360.249756], [332.085449, 304.341736], [414.949066, 300.348328], [421.937592, 373.228394], [432.919495, 450.101868], [452.886627, 537.957275], [367.027924, 538.955688], [364.032867, 447.106812]];
export const PIMPLES = [[299.139679, 536.958923], [500.80777, 530.968811], [489.825836, 405.175812], [374.016418, 430.134735], [449.891541, 330.299042]];
export const STONES = [[405.963837, 666.7453], [407.960571, 605.845581], [408.958923, 539.953979], [409.957275, 456.092041], [406.962219, 365.241516]];
export const TRAY = [[618.613892, 454.095276], [640.577759, 494.029572], [687.500488, 539.953979], [738.416687, 491.034515], [683.50708, 459.087067]];

function P(pts) { return pts.map(([x, y], i) => `${i ? 'L' : 'M'}${x} ${Y(y)}`).join(' '); }

export function backShape() {
  // shoulders at 705, waist near 400, hips at 250 (under the towel)
  return `M228 ${Y(705)} C196 ${Y(610)} 246 ${Y(470)} 254 ${Y(400)} C262 ${Y(350)} 236 ${Y(300)} 232 ${Y(240)} L538 ${Y(240)} C534 ${Y(300)} 508 ${Y(350)} 516 ${Y(400)} C524 ${Y(470)} 574 ${Y(610)} 542 ${Y(705)} Q385 ${Y(748)} 228 ${Y(705)} Z`;
}

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, rng, tile, drop } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  // Background: a calm spa room with a massage table.
  let bg = defs(lin('w', '#D8F3EE', '#BFE7F0'), lin('fl', '#F6DDC4', '#E9C29F'), lin('tb', '#FFFFFF', '#F1E6EF'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  bg += rect(0, Y(260), 768, 260, 0, 'fill="url(#fl)"');
  for (let i = 0; i < 8; i++) bg += rect(i * 110 - 20, 40, 60, 1024, 30, 'fill="#fff" opacity="0.12"');
  bg += rect(150, Y(1010), 470, 960, 70, 'fill="#C9A5D8" opacity="0.35"');
  bg += rect(138, Y(1000), 492, 940, 70, 'fill="url(#tb)" stroke="#E2C8DD" stroke-width="6"');
  bg += emoji('potted-plant', 70, Y(330), 120) + emoji('potted-plant', 700, Y(330), 120);
  bg += emoji('candle', 700, Y(700), 70) + emoji('candle', 66, Y(720), 60) + emoji('hibiscus', 705, Y(975), 64) + emoji('cherry-blossom', 66, Y(825), 60);
  add('BackSpa_Bg.jpg', doc(768, 1024, bg));

  // The girl, seen from above, lying face down.
  const sid = nid('bk');
  let ch = defs(rad(sid, lighten(skin.base, 0.1), skin.shade, { cx: 0.5, cy: 0.45, r: 0.75 }), lin('hr', '#9A6342', '#6E4128'), lin('tw', '#FFB0D3', '#FF7FB6'));
  // arms along her sides
  for (const [x1, x2] of [[210, 182], [560, 588]]) {
    ch += path(`M${x1} ${Y(690)} L${x2} ${Y(330)}`, `stroke="${skin.line}" stroke-width="62" stroke-linecap="round"`);
    ch += path(`M${x1} ${Y(690)} L${x2} ${Y(330)}`, `stroke="${skin.base}" stroke-width="56" stroke-linecap="round"`);
    ch += ellipse(x2, Y(300), 30, 38, `fill="${skin.base}" stroke="${skin.line}" stroke-width="3"`);
  }
  ch += path(backShape(), `fill="url(#${sid})" stroke="${skin.line}" stroke-width="3"`);
  // shoulder blades and spine, softly
  ch += path(`M300 ${Y(650)} Q330 ${Y(590)} 360 ${Y(610)} M470 ${Y(650)} Q440 ${Y(590)} 410 ${Y(610)}`, `fill="none" stroke="${skin.shade}" stroke-width="4" stroke-linecap="round" opacity="0.8"`);
  ch += path(`M385 ${Y(715)} Q382 ${Y(520)} 386 ${Y(330)}`, `fill="none" stroke="${skin.shade}" stroke-width="5" stroke-linecap="round" opacity="0.6"`);
  // neck and the back of her head with a bun
  ch += rect(350, Y(760), 70, 70, 30, `fill="${skin.shade}"`);
  ch += ellipse(385, Y(830), 92, 96, 'fill="url(#hr)" stroke="#5A3420" stroke-width="3"');
  ch += circle(385, Y(925), 44, 'fill="url(#hr)" stroke="#5A3420" stroke-width="3"');
  ch += path(`M330 ${Y(870)} Q385 ${Y(905)} 440 ${Y(870)}`, 'fill="none" stroke="#fff" stroke-opacity="0.3" stroke-width="10" stroke-linecap="round"');
  ch += path(`M348 ${Y(905)} Q385 ${Y(930)} 420 ${Y(905)}`, 'fill="none" stroke="#FF7FB6" stroke-width="12" stroke-linecap="round"');
  // towel over the hips
  ch += rect(214, Y(262), 342, 200, 36, 'fill="url(#tw)" stroke="#E0569A" stroke-width="4"');
  ch += rect(214, Y(230), 342, 16, 0, 'fill="#fff" opacity="0.6"') + rect(214, Y(204), 342, 8, 0, 'fill="#fff" opacity="0.5"');
  add('BackSpa_char.png', cut(ch, 384, 518, 640, 900));

  // A film of dust over her back, clipped to the back.
  const r = rng(7);
  let dust = defs(`<clipPath id="bc"><path d="${backShape()}"/></clipPath>`, `<filter id="db"><feGaussianBlur stdDeviation="7"/></filter>`);
  let dd = '';
  for (let i = 0; i < 34; i++) dd += ellipse(250 + r() * 280, Y(260 + r() * 440), 20 + r() * 34, 14 + r() * 22, `fill="#9C8468" opacity="${f(0.1 + r() * 0.1)}"`);
  let grains = '';
  for (let i = 0; i < 70; i++) grains += circle(250 + r() * 280, Y(270 + r() * 420), 1.5 + r() * 2.5, 'fill="#7D6651" opacity="0.4"');
  dust += g(g(dd, 'filter="url(#db)"') + grains, 'clip-path="url(#bc)"');
  add('BackSpa_dust.png', cut(dust, 441.904663, 490.036133, 380, 500));

  // A stripe of fine hair down the middle of her back (the game shows it half transparent).
  let hairs = '';
  for (let i = 0; i < 90; i++) {
    const x = 340 + r() * 122, y = 432 + r() * 100, a = -0.6 + r() * 1.2;
    hairs += path(`M${f(x)} ${f(Y(y))} q${f(4 + a * 4)} ${f(-8)} ${f(a * 6)} ${f(-16)}`, 'fill="none" stroke="#4A2C1A" stroke-width="2.2" stroke-linecap="round"');
  }
  add('BackSpa_Char_BackStripe.png', cut(hairs, 400.972076, 482.049316, 150, 130));

  // Wax strip: laid on, peeling, pulled off with the hairs on it.
  const strip = (lift) => {
    const id = nid('wx');
    let b = defs(lin(id, '#FFF3C4', '#F5C96B'));
    if (lift === 0) b += rect(10, 15, 150, 100, 18, `fill="url(#${id})" stroke="#D8A23A" stroke-width="4"`);
    if (lift === 1) b += path('M10 33 Q10 15 28 15 L100 15 Q170 -10 160 60 Q150 120 100 115 L28 115 Q10 115 10 97 Z', `fill="url(#${id})" stroke="#D8A23A" stroke-width="4"`) + path('M100 15 Q150 20 140 80', 'fill="none" stroke="#D8A23A" stroke-width="3" opacity="0.6"');
    if (lift === 2) {
      b += path('M30 40 Q80 -5 150 20 L162 80 Q100 60 40 110 Z', `fill="url(#${id})" stroke="#D8A23A" stroke-width="4"`);
      for (let i = 0; i < 18; i++) b += path(`M${f(50 + i * 5.5)} ${f(60 - i * 1.5)} l3 -9`, 'stroke="#4A2C1A" stroke-width="2" stroke-linecap="round"');
    }
    b += circle(30, 38, 4, 'fill="#fff" opacity="0.8"') + circle(130, 95, 3, 'fill="#fff" opacity="0.7"');
    // A little smaller than its picture: waiting at (700, 854) it stays wholly on screen.
    return doc(170, 130, g(b, 'transform="translate(85 65) scale(0.84) translate(-85 -65)"'));
  };
  add('BackSpa_leg_wax_anim_1.png', strip(0));
  add('BackSpa_leg_wax_anim_2.png', strip(1));
  add('BackSpa_leg_wax_anim_3.png', strip(2));

  // Pimple remover: its loop (working end) sits at (-45, +55) from the centre, where the
  // game keeps the hit marker. The handle is short enough for the tool to wait wholly on
  // screen at (700, 854).
  let pr = defs(lin('ph', '#FF9ACB', '#E0449A'));
  pr += path('M60 50 L130 130', 'stroke="#9AA5B4" stroke-width="10" stroke-linecap="round"');
  pr += path('M98 93 L141 141', 'stroke="url(#ph)" stroke-width="26" stroke-linecap="round"');
  pr += circle(45, 35, 17, 'fill="none" stroke="#7E8A9A" stroke-width="7"') + circle(45, 35, 17, 'fill="none" stroke="#E7ECF2" stroke-width="3"');
  pr += circle(116, 110, 5, 'fill="#fff" opacity="0.7"');
  add('BackSpa_pimpleRemover_Use.png', doc(180, 180, pr));

  // Hot stones and the tray they go into.
  const stone = (w, h, c, seed) => {
    const id = nid('st');
    const rr = rng(seed);
    return doc(w, h, defs(rad(id, lighten(c, 0.35), darken(c, 0.2), { cx: 0.38, cy: 0.3, r: 0.8 })) +
      ellipse(w / 2, h / 2 + 2, w / 2 - 4, h / 2 - 5, `fill="url(#${id})" stroke="${darken(c, 0.4)}" stroke-width="2.5"`) +
      ellipse(w * 0.38, h * 0.33, w * 0.16, h * 0.09, 'fill="#fff" opacity="0.35"') +
      circle(w * (0.55 + rr() * 0.2), h * (0.55 + rr() * 0.15), 2, 'fill="#fff" opacity="0.3"'));
  };
  const sc = ['#5F6470', '#6E6A66', '#545B66', '#67625E', '#5B616B'];
  // The fourth tray place is at x 738: a stone wider than 58 would stick out of the screen.
  STONES.forEach((_, i) => add(`BackSpa_stone ${i + 1}.png`, stone(58 - (i % 2) * 4, 46 - (i % 3) * 3, sc[i], i + 3)));
  // The tray stands at x 664.5: at most 206 wide to stay on the screen; it holds the five places.
  let tray = defs(lin('ty', '#FCEBD7', '#D9B48C'));
  tray += ellipse(668, Y(486), 98, 78, 'fill="#B38A63" opacity="0.35"');
  tray += ellipse(667, Y(492), 95, 75, 'fill="url(#ty)" stroke="#B38A63" stroke-width="5"');
  tray += ellipse(667, Y(496), 76, 56, 'fill="#EED3B3" stroke="#D2AC84" stroke-width="3"');
  tray += emoji('herb', 596, Y(548), 34, { rot: -30 });
  add('BackSpa_plat.png', cut(tray, 664.538269, 478.055878, 204, 180));

  // Tool buttons: soap, shower, towel, wax strip, pimple remover, hot stones.
  const icons = [
    emoji('soap', 60, 62, 78),
    emoji('shower', 60, 62, 78),
    g(`<svg x="18" y="26" width="84" height="64" viewBox="0 0 170 130">${k.towel('#FF9CCB')}</svg>`),
    g(`<svg x="12" y="22" width="96" height="74" viewBox="0 0 170 130">${k.waxStrip()}</svg>`),
    g(`<svg x="16" y="16" width="88" height="88" viewBox="20 15 155 160">${pr}</svg>`),
    k.hotStones(),
  ];
  icons.forEach((ic, i) => add(`Back_Spa_MainTool_${i + 1}.png`, doc(120, 120, tile(120, 120, ic, { c1: '#FFFFFF', c2: '#BFEDE6', ring: '#4FBFAE' }))));
  return out;
}

export function scenes() {
  const frame = [
    { pic: 'BackSpa_Bg.jpg', x: 384, y: 512 },
    { pic: 'BackSpa_char.png', x: 384, y: 518 },
    { pic: 'BackSpa_dust.png', x: 441.904663, y: 490.036133 },
  ];
  const panel = [
    { pic: 'Makeup_Main_Panel.png', x: 384, y: 125 },
    ...[1, 2, 3, 4, 5].map((n) => ({ pic: `Back_Spa_MainTool_${n}.png`, x: 60 + (n - 1) * 220, y: 162, opacity: n === 1 ? 1 : 0.6 })),
    { pic: 'More.png', x: 160, y: 50 }, { pic: 'Rate-Us.png', x: 280, y: 50 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  return [
    { name: 'start', items: [...frame, { pic: 'Pimpal.png', x: 0, y: 0 }, ...PIMPLES.map(([x, y]) => ({ pic: 'Pimpal.png', x, y })), { pic: 'Feet_Spa_soap_Use.png', x: 700, y: 854 }, ...panel] },
    { name: 'spots', items: [...frame,
      ...PIMPLES.map(([x, y]) => ({ pic: 'Pimpal.png', x, y, box: '#f00' })),
      ...SPOTS.map(([x, y]) => ({ pic: 'face_spa_babble.png', x, y, box: true })),
      ...SPOTS.filter((_, i) => i % 2 === 1).map(([x, y]) => ({ pic: 'Feet_Spa_drop_feetspa.png', x, y })),
      { pic: 'BackSpa_Char_BackStripe.png', x: 400.972076, y: 482.049316, opacity: 0.6, box: '#ff0' },
      { pic: 'BackSpa_plat.png', x: 664.538269, y: 478.055878 },
      ...STONES.map(([x, y], i) => ({ pic: `BackSpa_stone ${i + 1}.png`, x, y, box: '#0ff' })),
      { pic: 'face_spa_Shower_Use.png', x: 620, y: 820, ax: 0.6, ay: 0.8 },
      { pic: 'BackSpa_pimpleRemover_Use.png', x: 560, y: 300, box: true }, { pic: 'Pimpal.png', x: 560 - 45, y: 300 + 55, box: '#f0f' },
      ...panel] },
    { name: 'stones-in-tray', items: [...frame, { pic: 'BackSpa_plat.png', x: 664.538269, y: 478.055878 },
      ...TRAY.map(([x, y], i) => ({ pic: `BackSpa_stone ${i + 1}.png`, x, y })),
      { pic: 'BackSpa_leg_wax_anim_3.png', x: 400.972076, y: 482.049316 }, ...panel] },
  ];
}
