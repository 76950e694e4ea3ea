// The leg spa: two legs plucked, masked, waxed, soaped, showered and dried.
const Y = (y) => 1024 - y;
export const HAIRS = [[131.42, 684.72], [136.41, 620.82], [136.41, 556.93], [143.4, 495.03], [171.35, 626.81], [175.34, 546.94], [254.21, 638.79], [308.12, 570.9], [270.19, 570.9], [325.1, 500.02]];
export const BUBBLES = [[146.39, 729.64], [130.42, 672.74], [125.43, 609.84], [125.43, 550.94], [124.43, 490.04], [190.32, 718.66], [181.33, 661.75], [174.35, 599.86], [172.35, 541.95], [162.36, 477.06], [247.23, 709.67], [231.25, 651.77], [280.17, 651.77], [248.22, 601.85], [300.14, 588.87], [275.18, 543.95], [332.09, 534.96], [309.12, 493.03], [361.04, 479.05], [140.4, 441.12]];

// One leg outline centred on x = c, thigh at the top, foot at the bottom.
function leg(c, flip) {
  const s = flip ? -1 : 1;
  return `M${c - 78} ${Y(1010)} C${c - 80} ${Y(850)} ${c - 62} ${Y(760)} ${c - 58} ${Y(700)} C${c - 66} ${Y(620)} ${c - 66} ${Y(520)} ${c - 48} ${Y(400)} C${c - 38} ${Y(320)} ${c - 34} ${Y(260)} ${c - 34} ${Y(200)} C${c - 40 - s * 10} ${Y(150)} ${c - 10} ${Y(120)} ${c + s * 50} ${Y(126)} C${c + s * 70} ${Y(130)} ${c + 40} ${Y(170)} ${c + 34} ${Y(200)} C${c + 36} ${Y(300)} ${c + 44} ${Y(360)} ${c + 52} ${Y(420)} C${c + 70} ${Y(540)} ${c + 66} ${Y(630)} ${c + 58} ${Y(700)} C${c + 64} ${Y(780)} ${c + 80} ${Y(860)} ${c + 78} ${Y(1010)} Z`;
}
const LC = 152, RC = 298;

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, rng, tile } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });
  const clipLeg = (id, c, flip, body) => `<defs><clipPath id="${id}"><path d="${leg(c, flip)}"/></clipPath></defs><g clip-path="url(#${id})">${body}</g>`;

  let bg = defs(lin('w', '#D9F5E5', '#BDE8D2'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let i = 0; i < 12; i++) bg += circle((i * 137) % 768, (i * 211) % 1024, 40 + (i % 3) * 20, 'fill="#fff" opacity="0.15"');
  bg += rect(20, Y(1010), 440, 960, 60, 'fill="#fff" opacity="0.55"');
  bg += emoji('potted-plant', 700, Y(405), 100) + emoji('herb', 690, Y(700), 70) + emoji('candle', 700, Y(280), 60); // clear of More, Rate and the tools' waiting place
  add('leg_spa_bg_brindleholt.jpg', doc(768, 1024, bg));

  const sid = nid('lg');
  let legs = defs(lin(sid, lighten(skin.base, 0.1), skin.shade, { x1: 0, y1: 0, x2: 1, y2: 0 }), lin('sh', '#9AD1FF', '#5AA9F0'));
  for (const [c, fl] of [[LC, true], [RC, false]]) legs += path(leg(c, fl), `fill="url(#${sid})" stroke="${skin.line}" stroke-width="3"`) + path(`M${c - 20} ${Y(705)} q20 12 40 0`, `fill="none" stroke="${skin.shade}" stroke-width="4" stroke-linecap="round"`);
  legs += path(`M${LC - 90} ${Y(1024)} L${LC - 84} ${Y(900)} Q${(LC + RC) / 2} ${Y(860)} ${RC + 84} ${Y(900)} L${RC + 90} ${Y(1024)} Z`, 'fill="url(#sh)" stroke="#3F86CF" stroke-width="4"');
  add('Leg_spa_leg_brindleholt.png', cut(legs, 247.23, 575.89, 440, 900));

  // Short hairs grow only where the leg masks will cover them (left mask from y 397, right from
  // y 433, each 400 high), so none sticks out below a mask.
  const shortHairs = (c, seed, y0, y1) => {
    const r = rng(seed);
    let b = '';
    for (let i = 0; i < 110; i++) { const x = c - 60 + r() * 120, y = y0 + r() * (y1 - y0); b += path(`M${f(x)} ${f(Y(y))} l${f(-2 + r() * 4)} ${f(-7 - r() * 5)}`, 'stroke="#5A3A26" stroke-width="2" stroke-linecap="round" opacity="0.85"'); }
    return b;
  };
  add('L_Leg_Hair_brindleholt.png', cut(clipLeg('ch1', LC, true, shortHairs(LC, 3, 412, 760)), 153.38, 576.89, 170, 420));
  add('R_Leg_Hair_brindleholt.png', cut(clipLeg('ch2', RC, false, shortHairs(RC, 4, 448, 760)), 297.14, 561.92, 170, 420));
  add('Long_Hairbrindleholt.png', doc(30, 56, path('M15 54 C4 40 26 30 14 18 C8 10 16 4 20 2', 'fill="none" stroke="#3E2818" stroke-width="3" stroke-linecap="round"')));

  // The smooth skin after waxing: the leg's own shading, a touch lighter and glowing, fading out
  // at its top and bottom so it melts into the leg without a hard edge.
  const smooth = (c, fl, id, cy) => {
    const sk = nid('sk'), fd = nid('fd'), mk = nid('mk');
    const fade = `<linearGradient id="${fd}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.22" stop-color="#fff" stop-opacity="1"/><stop offset="0.78" stop-color="#fff" stop-opacity="1"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>`;
    const top = cy + 205, h = 410;
    return defs(lin(sk, lighten(skin.base, 0.3), lighten(skin.shade, 0.25), { x1: 0, y1: 0, x2: 1, y2: 0 }), fade,
      `<mask id="${mk}" maskUnits="userSpaceOnUse" x="${c - 90}" y="${Y(top)}" width="180" height="${h}"><rect x="${c - 90}" y="${Y(top)}" width="180" height="${h}" fill="url(#${fd})"/></mask>`) +
      clipLeg(id, c, fl, g(rect(c - 90, Y(top), 180, h, 0, `fill="url(#${sk})"`) +
        path(`M${c - 30} ${Y(cy + 150)} Q${c - 40} ${Y(cy)} ${c - 26} ${Y(cy - 150)}`, 'fill="none" stroke="#fff" stroke-opacity="0.55" stroke-width="12" stroke-linecap="round"') +
        path(k.starPath(c + 20, Y(cy + 50), 9, 2.5, 4, 0), 'fill="#fff" opacity="0.9"'), `mask="url(#${mk})"`));
  };
  add('L_Leg_afterwax_left_leg_brindleholt.png', cut(smooth(LC, true, 'aw1', 583.88), 151.38, 583.88, 170, 420));
  add('R_Leg_afterwax_brindleholt.png', cut(smooth(RC, false, 'aw2', 577.89), 289.16, 577.89, 170, 420));
  const mask = (c, fl, id, y0) => clipLeg(id, c, fl, rect(c - 90, Y(y0 + 200), 180, 400, 60, 'fill="#A8E6A1"') + [0, 1, 2, 3, 4, 5].map((i) => circle(c - 40 + (i % 2) * 70, Y(y0 + 150 - i * 60), 16, 'fill="#C9F2C2"')).join(''));
  add('left_leg_mask_1brindleholt.png', cut(mask(LC, true, 'mk1', 596.86), 161.37, 596.86, 180, 420));
  add('right_leg_mask_1brindleholt.png', cut(mask(RC, false, 'mk2', 632.8), 292.15, 632.8, 180, 420));

  // Wax strips: laid on the leg, then peeled off in five frames. The left strip lies at x 107.46
  // but its leg is at x 152, so its picture holds the strip 44.5 right of its centre. The peeling
  // frames are played on both strips (the right one lies on its leg, at x 299), so they hold the
  // strip halfway, 22 right of their centre, and a little wider.
  const strip = (fr, pw, dx, wide = 1) => {
    const id = nid('ws');
    const lift = (fr - 1) / 4;
    let b = defs(lin(id, '#FFF3C4', '#F5C96B'));
    const topY = 20 + lift * 0, curl = lift * 160;
    b += path(`M20 ${240} L20 ${f(topY + curl)} Q20 ${f(topY + curl - 20 - lift * 40)} ${f(60 + lift * 40)} ${f(topY + curl - 40 * lift)} L120 ${f(topY + curl * 0.8)} L120 240 Q70 252 20 240 Z`, `fill="url(#${id})" stroke="#D8A23A" stroke-width="4" stroke-linejoin="round"`);
    if (fr > 1) b += path(`M20 ${f(topY + curl)} Q70 ${f(topY + curl - 70 * lift - 20)} 120 ${f(topY + curl * 0.8)}`, 'fill="#FBE3A0" stroke="#D8A23A" stroke-width="3"');
    if (fr >= 4) for (let i = 0; i < 14; i++) b += path(`M${30 + i * 6} ${f(topY + curl - 24)} l2 -10`, 'stroke="#4A2C1A" stroke-width="2" stroke-linecap="round"');
    const ox = pw / 2 + dx;
    return doc(pw, 260, `<g transform="translate(${f(ox)} 0) scale(${wide} 1) translate(-70 0)">${b}</g>`);
  };
  add('leg_wax_anim1_brindleholt.png', strip(1, 196, 44.5));
  for (let fr = 2; fr <= 5; fr++) add(`leg_wax_anim${fr}_brindleholt.png`, strip(fr, 190, 22, 1.1));
  add('right_leg_wax_anim1_brindleholt.png', strip(1, 140, 0));

  add('leg_spa_Bubble_brindleholt.png', doc(60, 60, defs(rad('b', '#FFFFFF', '#BFE6FF', { cx: 0.35, cy: 0.3, r: 0.75, o1: 0.95, o2: 0.75 })) + circle(30, 30, 26, 'fill="url(#b)" stroke="#8CCBF2" stroke-width="2"') + ellipse(21, 20, 7, 4, 'fill="#fff"') + circle(44, 44, 7, 'fill="url(#b)" stroke="#8CCBF2" stroke-width="1.5"')));

  // Mask spatula: its working end at (20, 45) = 80 left and 20 up of the centre.
  const sp = defs(lin('sp', '#FFE7A8', '#E3A21A')) + path('M60 55 L185 100', 'stroke="url(#sp)" stroke-width="18" stroke-linecap="round"') + ellipse(32, 46, 30, 22, 'fill="#A8E6A1" stroke="#5FA85A" stroke-width="4"') + circle(24, 40, 6, 'fill="#fff" opacity="0.7"');
  add('Leg_Mask_tool_brindleholt.png', doc(200, 130, sp));
  add('WX_pannel_brindleholt.png', doc(120, 120, tile(120, 120, `<svg x="12" y="22" width="96" height="74" viewBox="0 0 170 130">${k.waxStrip()}</svg>`, { c1: '#FFFFFF', c2: '#FFD3EA', ring: '#F27FB8' })));
  return out;
}

export function scenes() {
  const frame = [
    { pic: 'leg_spa_bg_brindleholt.jpg', x: 384, y: 512 },
    { pic: 'Leg_spa_leg_brindleholt.png', x: 247.23, y: 575.89 },
    { pic: 'L_Leg_Hair_brindleholt.png', x: 153.38, y: 576.89 },
    { pic: 'R_Leg_Hair_brindleholt.png', x: 297.14, y: 561.92 },
  ];
  const ui = [{ pic: 'panel_brindleholt.png', x: 385, y: 69.73 }, { pic: 'tweezer_panel_brindleholt.png', x: 140, y: 110 }, { pic: 'Leg_Mask_tool_brindleholt.png', x: 415, y: 110 }, { pic: 'WX_pannel_brindleholt.png', x: 665, y: 110 },
    { pic: 'More.png', x: 700, y: 968 }, { pic: 'Rate-Us.png', x: 700, y: 858 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 }];
  return [
    { name: 'start', items: [...frame, ...HAIRS.map(([x, y]) => ({ pic: 'Long_Hairbrindleholt.png', x, y, box: true })), { pic: 'tweezer_1brindleholt.png', x: 630, y: 512 }, ...ui] },
    { name: 'masks-strips', items: [...frame, { pic: 'right_leg_mask_1brindleholt.png', x: 292.15, y: 632.8 }, { pic: 'left_leg_mask_1brindleholt.png', x: 161.37, y: 596.86 },
      { pic: 'leg_wax_anim1_brindleholt.png', x: 107.46, y: 585.88, box: true }, { pic: 'right_leg_wax_anim1_brindleholt.png', x: 299.14, y: 615.83, box: true }, { pic: 'leg_wax_anim3_brindleholt.png', x: 630, y: 512 }, ...ui] },
    { name: 'after-wax', items: [{ pic: 'leg_spa_bg_brindleholt.jpg', x: 384, y: 512 }, { pic: 'Leg_spa_leg_brindleholt.png', x: 247.23, y: 575.89 },
      { pic: 'L_Leg_afterwax_left_leg_brindleholt.png', x: 151.38, y: 583.88 }, { pic: 'R_Leg_afterwax_brindleholt.png', x: 289.16, y: 577.89 }, ...ui] },
    { name: 'after-bubbles', items: [{ pic: 'leg_spa_bg_brindleholt.jpg', x: 384, y: 512 }, { pic: 'Leg_spa_leg_brindleholt.png', x: 247.23, y: 575.89 },
      { pic: 'L_Leg_afterwax_left_leg_brindleholt.png', x: 151.38, y: 583.88 }, { pic: 'R_Leg_afterwax_brindleholt.png', x: 289.16, y: 577.89 },
      ...BUBBLES.map(([x, y]) => ({ pic: 'leg_spa_Bubble_brindleholt.png', x, y })), ...HAIRS.map(([x, y]) => ({ pic: 'WaterDrops.png', x, y })), ...ui] },
  ];
}
