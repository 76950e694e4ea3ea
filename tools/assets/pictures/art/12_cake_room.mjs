// Cake decoration and room cleaning.
const Y = (y) => 1024 - y;
const CAKE = ['#FFB3D1', '#8B5A3C', '#FFE7A8'];
const TIER = ['#FFD1E8', '#C9B6FF', '#B8F0D0'];
const CREAM = ['#FFFFFF', '#FF8CC6', '#6B3E26'];

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, nid, tile, heartPath, starPath, rng } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });
  const btn = (inner, w = 170, h = 150) => doc(w, h, tile(w, h, inner, { c1: '#FFFFFF', c2: '#FFE0CC', ring: '#F29A6B' }));
  const th = (art, vb, w = 170, h = 150) => `<svg x="${w * 0.1}" y="${h * 0.1}" width="${w * 0.8}" height="${h * 0.8}" viewBox="${vb}">${art}</svg>`;

  // ---- cake ----
  add('CakeDecoration_bg.jpg', doc(768, 1024, defs(lin('w', '#FFF3E0', '#FFD9C2')) + rect(0, 0, 768, 1024, 0, 'fill="url(#w)"') + [0, 1, 2, 3, 4, 5, 6, 7].map((i) => circle(50 + i * 95, Y(640 + (i % 2) * 40), 20, 'fill="#fff" opacity="0.5"')).join('') + emoji('balloon', 70, Y(400), 70) + emoji('party-popper', 680, Y(620), 80)));
  add('CakeDecoration_panel.png', doc(768, 210, defs(lin('p', '#FFE0CC', '#F7B08A')) + rect(6, 6, 756, 198, 40, 'fill="url(#p)" stroke="#fff" stroke-width="6"')));
  add('CakeDecoration_Table.png', doc(768, 336, defs(lin('t', '#E8B98A', '#B9845A')) + rect(0, 40, 768, 296, 0, 'fill="url(#t)"') + rect(0, 20, 768, 40, 10, 'fill="#F2CFA8" stroke="#B9845A" stroke-width="4"')));
  add('CakeDecoration_plate.png', doc(520, 130, defs(lin('pl', '#FFFFFF', '#DCE6F2')) + ellipse(260, 62, 250, 56, 'fill="url(#pl)" stroke="#AEB8C6" stroke-width="5"') + ellipse(260, 56, 190, 34, 'fill="none" stroke="#C9D3DF" stroke-width="4"')));
  add('CakeDecoration_arrow.png', k.doc(90, 90, defs(lin('ar', '#FFC07A', '#F2762E')) + circle(45, 45, 40, 'fill="url(#ar)" stroke="#fff" stroke-width="5"') + path('M56 22 L30 45 L56 68', 'fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"')));
  const base = (i) => { const c = CAKE[i - 1]; return rect(200, Y(400), 368, 160, 30, `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="4"`) + ellipse(384, Y(400), 184, 26, `fill="${lighten(c, 0.25)}" stroke="${darken(c, 0.3)}" stroke-width="4"`) + rect(200, Y(300), 368, 20, 8, `fill="${darken(c, 0.15)}"`); };
  const tier = (i, j) => { const c = TIER[(i + j) % 3]; return rect(270, Y(522), 228, 124, 24, `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="4"`) + ellipse(384, Y(522), 114, 18, `fill="${lighten(c, 0.3)}" stroke="${darken(c, 0.3)}" stroke-width="4"`) + [0, 1, 2, 3].map((q) => circle(300 + q * 56, Y(460), 8 + j * 2, 'fill="#fff" opacity="0.8"')).join(''); };
  const cream = (i) => { const c = CREAM[i - 1]; let b = path(`M196 ${Y(396)} ` + [0, 1, 2, 3, 4, 5, 6, 7].map((q) => `Q${218 + q * 46} ${Y(330 - (q % 2) * 20)} ${242 + q * 46} ${Y(392)}`).join(' ') + ` L572 ${Y(400)} L572 ${Y(412)} L196 ${Y(412)} Z`, `fill="${c}" stroke="${darken(c, 0.15)}" stroke-width="3"`); for (let q = 0; q < 7; q++) b += circle(230 + q * 52, Y(540), 14, `fill="${c}" stroke="${darken(c, 0.15)}" stroke-width="2"`); return b; };
  const clip = (i) => { const r = [() => [0, 1, 2].map((q) => path(heartPath(300 + q * 84, Y(330), 40), 'fill="#FF4F8B" stroke="#fff" stroke-width="3"')).join(''), () => [0, 1, 2].map((q) => path(starPath(300 + q * 84, Y(330), 24), 'fill="#FFD24A" stroke="#fff" stroke-width="3"')).join(''), () => [0, 1, 2].map((q) => emoji('strawberry', 300 + q * 84, Y(330), 50)).join(''), () => [0, 1, 2].map((q) => emoji('cherry-blossom', 300 + q * 84, Y(330), 50)).join(''), () => [0, 1, 2, 3, 4].map((q) => circle(260 + q * 62, Y(330), 12, `fill="${['#FF4F8B', '#2FA8FF', '#FFD24A', '#2FC46B', '#9B5CFF'][q]}"`)).join('')]; return r[i - 1](); };
  const toys = ['teddy-bear', 'unicorn', 'panda', 'butterfly'];
  const toy = (i) => emoji(toys[i - 1], 384, Y(600), 150);
  for (let i = 1; i <= 3; i++) {
    add(`CakeDecoration_cake_${i}.png`, cut(base(i), 384, 301, 400, 240));
    add(`CakeDecoration_cake_${i}_panel.png`, btn(th(base(i), '190 610 388 240')));
    for (let j = 1; j <= 3; j++) {
      add(`CakeDecoration_cake_${i}_${j}.png`, cut(tier(i, j), 384, 301, 300, 470));
      add(`CakeDecoration_cake_${i}_${j}_panel.png`, btn(th(tier(i, j), '260 490 248 150')));
    }
    add(`CakeDecoration_cake_use_${i}.png`, cut(cream(i), 384, 421, 420, 300));
    // the cream shown on a plain sponge, so that even the white cream stands out on its button
    const sponge = rect(200, Y(400), 368, 110, 24, 'fill="#E9B783" stroke="#B9845A" stroke-width="4"');
    add(`CakeDecoration_cake_use_${i}_panel.png`, btn(th(sponge + cream(i), '180 460 410 240')));
  }
  // A tier chosen before any base is the one its button shows at the start: button j shows (j, j).
  // With no base under it, it sits on the plate where a base would (158 lower than on a base).
  for (let j = 1; j <= 3; j++) add(`CakeDecoration_cake_0_${j}.png`, cut(g(tier(j, j), 'transform="translate(0 158)"'), 384, 301, 300, 470));
  // Clipart buttons stand 119 apart at the closest (x 2849 and 2968), toy buttons 135 (3563 and
  // 3698): each button is narrower than that, so no two overlap, and shows its motif large.
  const motif = (i, s) => {
    const c = s / 2;
    const one = [() => path(heartPath(c, c + s * 0.04, s * 0.8), 'fill="#FF4F8B" stroke="#fff" stroke-width="4"'),
      () => path(starPath(c, c + s * 0.04, s * 0.46), 'fill="#FFD24A" stroke="#fff" stroke-width="4"'),
      () => emoji('strawberry', c, c, s * 0.86), () => emoji('cherry-blossom', c, c, s * 0.86),
      () => ['#FF4F8B', '#2FA8FF', '#FFD24A', '#2FC46B', '#9B5CFF'].map((col, q) => {
        const a = (q * 72 - 90) * Math.PI / 180;
        return circle(c + Math.cos(a) * s * 0.26, c + Math.sin(a) * s * 0.26, s * 0.13, `fill="${col}" stroke="#fff" stroke-width="2"`);
      }).join('')];
    return one[i - 1]();
  };
  const CLIP = 116, TOY = 130;
  for (let i = 1; i <= 5; i++) {
    add(`CakeDecoration_clipart_${i}.png`, cut(clip(i), 384, 329, 320, 110));
    add(`CakeDecoration_clipart_${i}_panel.png`, btn(`<g transform="translate(${CLIP * 0.14} ${CLIP * 0.13})">${motif(i, CLIP * 0.72)}</g>`, CLIP, CLIP));
  }
  for (let i = 1; i <= 4; i++) { add(`CakeDecoration_toy_${i}.png`, cut(toy(i), 384, 519, 220, 330)); add(`CakeDecoration_toy_${i}_panel.png`, btn(emoji(toys[i - 1], TOY / 2, TOY / 2, TOY * 0.66), TOY, TOY)); }

  // ---- room ----
  let room = defs(lin('wl', '#FFE8D6', '#FFD4C2'), lin('fl', '#E8C49A', '#CFA276'));
  room += rect(0, 0, 768, 1024, 0, 'fill="url(#wl)"');
  for (let x = 0; x < 768; x += 64) room += rect(x, 0, 30, Y(480), 0, 'fill="#fff" opacity="0.18"');
  room += rect(0, Y(480), 768, 480, 0, 'fill="url(#fl)"');
  for (let y = 480; y > 0; y -= 70) room += path(`M0 ${Y(y)} L768 ${Y(y)}`, 'stroke="#B98A5E" stroke-width="3" opacity="0.5"');
  room += rect(380, Y(560), 200, 150, 14, 'fill="#C98F5E" stroke="#8A5A34" stroke-width="5"') + rect(392, Y(548), 176, 40, 8, 'fill="#E0AE7E"') + rect(395, Y(410), 16, 80, 4, 'fill="#8A5A34"') + rect(549, Y(410), 16, 80, 4, 'fill="#8A5A34"');
  room += rect(240, Y(900), 220, 180, 16, 'fill="#BDE3FF" stroke="#fff" stroke-width="12"') + path(`M350 ${Y(900)} L350 ${Y(720)} M240 ${Y(810)} L460 ${Y(810)}`, 'stroke="#fff" stroke-width="8"');
  room += emoji('teddy-bear', 690, Y(560), 90) + emoji('potted-plant', 170, Y(560), 90) + emoji('framed-picture', 580, Y(800), 90);
  add('Room_Cleaning_bg.jpg', doc(768, 1024, room));
  add('Room_Cleaning_jali.png', doc(150, 150, emoji('spider-web', 75, 75, 146)));
  const r = rng(4);
  const dirt = (seed) => { const rr = rng(seed); let b = ''; for (let i = 0; i < 9; i++) b += ellipse(40 + rr() * 70, 28 + rr() * 34, 16 + rr() * 18, 10 + rr() * 12, `fill="#6E5234" opacity="${f(0.35 + rr() * 0.3)}"`); for (let i = 0; i < 12; i++) b += circle(20 + rr() * 110, 15 + rr() * 60, 2 + rr() * 3, 'fill="#4E3A22"'); return b; };
  for (let i = 1; i <= 4; i++) add(`Room_Cleaning_dart ${i}.png`, doc(150, 90, dirt(i + 10)));
  void r;
  ['t-shirt', 'socks', 'jeans', 'dress'].forEach((e, i) => add(`Room_Cleaning_cloth ${i + 1}.png`, doc(120, 110, emoji(e, 60, 55, 104, { rot: [-15, 10, -8, 12][i] }))));
  // the basket: the back holds the clothes' copies, the front covers their lower part
  add('Room_Cleaning_basket 2.png', doc(260, 220, defs(lin('bb', '#C98F5E', '#8A5A34')) + ellipse(130, 62, 118, 30, 'fill="url(#bb)" stroke="#6E4526" stroke-width="5"')));
  let front = defs(lin('bf', '#E8B97E', '#B98548'));
  // a low basket: the dirt spot at (585.67, 42.77) lies just below it and must stay in view
  front += path('M14 64 Q130 100 246 64 L228 140 Q130 158 32 140 Z', 'fill="url(#bf)" stroke="#8A5A34" stroke-width="5"');
  for (let y = 90; y < 140; y += 22) front += path(`M${20 + (y - 64) * 0.15} ${y} Q130 ${y + 24} ${240 - (y - 64) * 0.15} ${y}`, 'fill="none" stroke="#8A5A34" stroke-width="3" opacity="0.6"');
  front += path('M14 64 Q130 100 246 64', 'fill="none" stroke="#F2CFA8" stroke-width="10" stroke-linecap="round"');
  add('Room_Cleaning_basket 1.png', doc(260, 220, front));
  // web duster, and the long floor mop (its head 170 below the centre, the finger 160 above)
  add('Room_Cleaning_tool 2.png', doc(150, 260, path('M75 250 L75 110', 'stroke="#8A5A34" stroke-width="14" stroke-linecap="round"') + emoji('feather', 75, 60, 110, { rot: -10 }) + emoji('feather', 60, 70, 90, { rot: -40 }) + emoji('feather', 92, 70, 90, { rot: 25 })));
  add('Room_Cleaning_tool 1.png', doc(170, 460, defs(lin('mh', '#8FD0FF', '#3388E8')) + path('M85 20 L85 380', 'stroke="#B98548" stroke-width="16" stroke-linecap="round"') + rect(15, 370, 140, 40, 14, 'fill="url(#mh)" stroke="#1F5FA8" stroke-width="4"') + [0, 1, 2, 3, 4, 5, 6].map((q) => rect(22 + q * 19, 404, 12, 40, 6, 'fill="#BFE3FF" stroke="#5AA9F0" stroke-width="2"')).join('')));
  add('Hint_hand.png', doc(100, 110, emoji('backhand-index-pointing-down', 50, 55, 100)));
  return out;
}

export function scenes() {
  const cake = [
    { pic: 'CakeDecoration_bg.jpg', x: 384, y: 512 }, { pic: 'CakeDecoration_panel.png', x: 384, y: 924 }, { pic: 'CakeDecoration_Table.png', x: 384, y: 168 }, { pic: 'CakeDecoration_plate.png', x: 384, y: 230 },
    { pic: 'CakeDecoration_cake_2.png', x: 384, y: 301 }, { pic: 'CakeDecoration_cake_2_3.png', x: 384, y: 301 }, { pic: 'CakeDecoration_cake_use_1.png', x: 384, y: 421 },
    { pic: 'CakeDecoration_clipart_1.png', x: 384, y: 329 }, { pic: 'CakeDecoration_toy_2.png', x: 384, y: 519 },
    ...[162, 395, 614].map((x, i) => ({ pic: `CakeDecoration_cake_${i + 1}_panel.png`, x, y: 915 })),
    { pic: 'CakeDecoration_arrow.png', x: 700, y: 512, sx: -1 }, { pic: 'CakeDecoration_arrow.png', x: 100, y: 512, opacity: 0.6 },
    { pic: 'More.png', x: 60, y: 760 }, { pic: 'Rate-Us.png', x: 60, y: 650 }, { pic: 'Setting-Button.png', x: 70, y: 60, sx: 1.2, sy: 1.2 },
  ];
  const W = [[71.51, 964.26], [697.48, 967.25], [480.84, 419.15], [40.57, 591.87]];
  const D = [[624.6, 341.28], [109.45, 137.62], [327.09, 445.11], [585.67, 42.77]];
  const CL = [[194.0, 423.5], [684.5, 411.0], [74.0, 373.5], [442.5, 357.0]];
  const CB = [[693.49, 185.54], [656.55, 178.55], [621.61, 174.56], [537.75, 180.55]];
  const room = [{ pic: 'Room_Cleaning_bg.jpg', x: 384, y: 512 }, ...W.map(([x, y]) => ({ pic: 'Room_Cleaning_jali.png', x, y })), ...D.map(([x, y], i) => ({ pic: `Room_Cleaning_dart ${i + 1}.png`, x, y })),
    ...CL.map(([x, y], i) => ({ pic: `Room_Cleaning_cloth ${i + 1}.png`, x, y, box: true })),
    { pic: 'Room_Cleaning_basket 2.png', x: 604.64, y: 126.63 }, ...CB.map(([x, y], i) => ({ pic: `Room_Cleaning_cloth ${i + 1}.png`, x, y })), { pic: 'Room_Cleaning_basket 1.png', x: 604.64, y: 126.63 },
    { pic: 'Room_Cleaning_dart 4.png', x: 612.62, y: 162.58, opacity: 0.25, box: '#f0f' }, { pic: 'Hint_hand.png', x: 194, y: 440 },
    { pic: 'More.png', x: 284, y: 970 }, { pic: 'Rate-Us.png', x: 450, y: 970 }, { pic: 'Setting-Button.png', x: 70, y: 70, sx: 1.2, sy: 1.2 }];
  const room2 = [{ pic: 'Room_Cleaning_bg.jpg', x: 384, y: 512 }, ...D.map(([x, y], i) => ({ pic: `Room_Cleaning_dart ${i + 1}.png`, x, y, box: true })),
    { pic: 'Room_Cleaning_tool 1.png', x: 573.69, y: 156.58, box: true }, { pic: 'Pimpal.png', x: 583.69, y: -13.42 + 0, box: '#f0f' },
    { pic: 'Room_Cleaning_tool 2.png', x: 300, y: 700, box: true }];
  // the clipart and toy pages of the choice strip (strip x minus the page's 768 x 3 and 768 x 4),
  // over a cake whose tier was chosen before its base
  const page = (fmt, xs, shift) => xs.map((x, i) => ({ pic: fmt.replace('%d', i + 1), x: x - shift, y: 915, box: '#f0f' }));
  const pages = [...cake.slice(0, 4), { pic: 'CakeDecoration_cake_0_1.png', x: 384, y: 301 }, { pic: 'CakeDecoration_clipart_4.png', x: 384, y: 329 },
    ...page('CakeDecoration_clipart_%d_panel.png', [2428, 2564, 2705, 2849, 2968], 2304), { pic: 'CakeDecoration_cake_1_1_panel.png', x: 162, y: 640 },
    ...page('CakeDecoration_toy_%d_panel.png', [3208, 3406, 3563, 3698], 3072).map((it) => ({ ...it, y: 780 }))];
  return [{ name: 'cake', items: cake }, { name: 'cake-pages', items: pages }, { name: 'room', items: room }, { name: 'room-tools', items: room2 }];
}
