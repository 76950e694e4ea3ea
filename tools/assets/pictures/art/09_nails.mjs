// The nail decoration: a hand with five fingers up (thumb at the right), cut, filed,
// buffed, then painted with colours, patterns and stickers.
const Y = (y) => 1024 - y;
export const TIPS = [[80.5, 732.64], [206.29, 868.41], [313.12, 889.38], [427.93, 853.44], [534.75, 604.85]];
export const ROUGH = [[79.5, 726.65], [204.3, 869.41], [311.12, 895.37], [430.92, 851.44], [534.75, 602.85]];
// where each finger's nail sits (under its overlong tip)
const NAIL = ROUGH.map(([x, y]) => [x, y - 46]);
const NW = [30, 34, 36, 34, 36];
const COLOURS = ['#FF3D7F', '#9B5CFF', '#2FA8FF', '#FF8A1F', '#2FC46B', '#FF6FD8', '#F5C518', '#E5303A', '#17B8A6', '#7A4BE0'];

function nailPath(x, y, w) {
  const h = w * 1.25;
  return `M${x - w / 2} ${Y(y - h / 2)} L${x - w / 2} ${Y(y + h * 0.15)} Q${x - w / 2} ${Y(y + h / 2)} ${x} ${Y(y + h / 2)} Q${x + w / 2} ${Y(y + h / 2)} ${x + w / 2} ${Y(y + h * 0.15)} L${x + w / 2} ${Y(y - h / 2)} Q${x} ${Y(y - h * 0.62)} ${x - w / 2} ${Y(y - h / 2)} Z`;
}

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, tile, starPath, heartPath } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  let bg = defs(lin('w', '#F4E1FF', '#E2C7FA'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let i = 0; i < 16; i++) bg += path(heartPath((i * 149) % 768, (i * 233) % 1024, 30), 'fill="#fff" opacity="0.25"');
  // Nothing a tool button shows: a child would tap it. Clear of the item drawer.
  bg += emoji('ribbon', 480, Y(975), 60) + emoji('sparkles', 80, Y(200), 60);
  add('Nail_Decoration_Bg.jpg', doc(768, 1024, bg));

  // The hand: palm at (300, 420), four fingers up, the thumb out to the right.
  let hand = '';
  const fingers = [[80, 690, 560, 46], [206, 830, 610, 50], [313, 850, 620, 52], [428, 815, 610, 50], [534, 570, 450, 52]];
  for (const [x, top, base, w] of fingers) {
    const bx = x === 534 ? 470 : x + (300 - x) * 0.25;
    hand += path(`M${bx} ${Y(base - 60)} L${x} ${Y(top)}`, `stroke="${skin.line}" stroke-width="${w + 6}" stroke-linecap="round"`);
    hand += path(`M${bx} ${Y(base - 60)} L${x} ${Y(top)}`, `stroke="${skin.base}" stroke-width="${w}" stroke-linecap="round"`);
  }
  hand += path(`M110 ${Y(560)} C100 ${Y(420)} 170 ${Y(300)} 230 ${Y(240)} L230 ${Y(0)} L420 ${Y(0)} L420 ${Y(240)} C480 ${Y(300)} 520 ${Y(420)} 500 ${Y(520)} C470 ${Y(600)} 160 ${Y(640)} 110 ${Y(560)} Z`, `fill="${skin.base}" stroke="${skin.line}" stroke-width="3"`);
  hand += path(`M170 ${Y(520)} q20 -10 40 0 M280 ${Y(540)} q20 -10 40 0 M380 ${Y(530)} q20 -10 40 0`, `fill="none" stroke="${skin.shade}" stroke-width="4" stroke-linecap="round"`);
  add('Nail_Decoration_hand.png', cut(hand, 300, 512, 600, 1000));

  const nailsArt = (fill, deco = () => '') => NAIL.map(([x, y], i) => path(nailPath(x, y, NW[i]), `fill="${fill(i)}" stroke="#D98E8E" stroke-width="2"`) + ellipse(x - NW[i] * 0.18, Y(y + NW[i] * 0.2), NW[i] * 0.1, NW[i] * 0.22, 'fill="#fff" opacity="0.6"') + deco(i, x, y, NW[i])).join('');
  const NB = [308.12, 729.64, 560, 420];
  add('Nail_Decoration_hand_Default_Nail.png', cut(nailsArt(() => '#FFD3D3'), ...NB));

  // Overlong tips (cut), rough edges (filed, then buffed).
  TIPS.forEach(([x, y], i) => add(`Nail_Upper_Cut_${i + 1}.png`, cut(path(`M${x - NW[i] / 2} ${Y(y - 16)} L${x - NW[i] * 0.45} ${Y(y + 10)} Q${x} ${Y(y + 24)} ${x + NW[i] * 0.45} ${Y(y + 10)} L${x + NW[i] / 2} ${Y(y - 16)} Z`, 'fill="#F6ECCF" stroke="#C9B27A" stroke-width="2"'), x, y, NW[i] + 14, 52)));
  ROUGH.forEach(([x, y], i) => {
    let b = '';
    for (let q = 0; q < 5; q++) b += path(`M${x - NW[i] / 2 + q * NW[i] / 4} ${Y(y - 30)} l${-3 + (q % 2) * 6} ${-14}`, 'stroke="#C9A27A" stroke-width="3" stroke-linecap="round"');
    b += path(nailPath(x, y - 46, NW[i]), 'fill="#E8D2B0" opacity="0.55"');
    add(`Nail_Ruff_Nail_Cut_${i + 1}.png`, cut(b, x, y, NW[i] + 20, 120));
  });

  // Decorations: tool 4 colours, tool 5 patterns (on the nails), tool 6 stickers (overlay).
  const deco = {
    4: (n) => nailsArt(() => COLOURS[n - 1]),
    5: (n) => nailsArt(() => COLOURS[(n + 4) % 10], (i, x, y, w) => {
      const c = '#fff';
      if (n % 3 === 0) return [0, 1, 2].map((q) => circle(x - w * 0.2 + q * w * 0.2, Y(y + (q - 1) * w * 0.3), w * 0.08, `fill="${c}"`)).join('');
      if (n % 3 === 1) return path(`M${x - w / 2} ${Y(y)} L${x + w / 2} ${Y(y + w * 0.3)}`, `stroke="${c}" stroke-width="${w * 0.16}"`) + path(`M${x - w / 2} ${Y(y - w * 0.35)} L${x + w / 2} ${Y(y - w * 0.05)}`, `stroke="${COLOURS[n - 1]}" stroke-width="${w * 0.16}"`);
      return path(`M${x - w / 2} ${Y(y + w * 0.35)} Q${x} ${Y(y + w * 0.1)} ${x + w / 2} ${Y(y + w * 0.35)} L${x + w / 2} ${Y(y + w * 0.6)} L${x - w / 2} ${Y(y + w * 0.6)} Z`, 'fill="#fff"');
    }),
    6: (n) => NAIL.map(([x, y], i) => {
      const w = NW[i], cy = Y(y);
      const kinds = [() => path(starPath(x, cy, w * 0.35), 'fill="#FFE45C" stroke="#fff" stroke-width="2"'), () => path(heartPath(x, cy, w * 0.6), 'fill="#FF4F8B" stroke="#fff" stroke-width="2"'), () => emoji('cherry-blossom', x, cy, w * 0.8), () => emoji('gem-stone', x, cy, w * 0.7), () => emoji('butterfly', x, cy, w * 0.8)];
      return kinds[(n + i) % 5]();
    }).join(''),
  };
  const items = [];
  for (const t of [4, 5, 6]) for (let n = 1; n <= 10; n++) {
    const art = deco[t](n);
    add(`NailDecoration_Use_Item_${t}_${n}.png`, cut(art, ...NB));
    // the item button shows the middle finger's nail close up
    const [x, y] = NAIL[2];
    const inner = `<svg x="8" y="10" width="${k.ITEM.w - 16}" height="${k.ITEM.h - 20}" viewBox="${x - 40} ${Y(y) - 44} 80 88">${t === 6 ? path(nailPath(x, y, NW[2]), 'fill="#FFD3D3" stroke="#D98E8E" stroke-width="2"') : ''}${art}</svg>`;
    items.push([`NailDecoration_Panel_Item_${t}_${n}.png`, inner]);
  }
  for (const [name, inner] of items) add(name, doc(k.ITEM.w, k.ITEM.h, tile(k.ITEM.w, k.ITEM.h, inner, { c1: '#FFFFFF', c2: '#F2DDFF', ring: '#B07BE8' })));

  // Care tools: cutter (blade 60 left, 45 down of the centre), file (50 left, 40 down), buffer.
  const cutter = (p) => defs(lin('cm', '#F4F7FB', '#98A3B3')) + path(`M40 140 L170 ${p ? 70 : 40}`, 'stroke="url(#cm)" stroke-width="22" stroke-linecap="round"') + path('M40 140 L175 100', 'stroke="#8D97A6" stroke-width="20" stroke-linecap="round"') + path('M30 126 L50 154', 'stroke="#5E6878" stroke-width="8" stroke-linecap="round"') + circle(150, 85, 8, 'fill="#B07BE8"');
  add('Nail_Decoration_cutter_Use_1.png', doc(200, 180, cutter(false)));
  add('Nail_Decoration_cutter_Use_2.png', doc(200, 180, cutter(true)));
  const file = defs(lin('nf', '#FFC4E1', '#E0449A')) + path('M50 130 L185 30', 'stroke="#C0387E" stroke-width="30" stroke-linecap="round"') + path('M50 130 L185 30', 'stroke="url(#nf)" stroke-width="24" stroke-linecap="round"') + path('M70 112 L160 46', 'stroke="#fff" stroke-width="3" stroke-dasharray="4 6" opacity="0.7"');
  add('Nail_Decoration_shaper_Use.png', doc(200, 170, file));
  const buffer = defs(lin('bf', '#FFFFFF', '#C9B6FF')) + rect(20, 40, 120, 70, 24, 'fill="url(#bf)" stroke="#8A6BE0" stroke-width="4"') + rect(20, 84, 120, 26, 12, 'fill="#FFE45C" stroke="#8A6BE0" stroke-width="3"') + path(starPath(80, 62, 12, 5, 4, 0), 'fill="#fff"');
  add('Nail_Decoration_buffer_Use.png', doc(160, 150, buffer));

  const inTile = (body, vb) => `<svg x="14" y="14" width="92" height="92" viewBox="${vb}">${body}</svg>`;
  const icons = [inTile(cutter(false), '20 20 170 150'), inTile(file, '20 0 180 170'), inTile(buffer, '0 10 160 140'), emoji('nail-polish', 60, 62, 76), emoji('artist-palette', 60, 62, 76), emoji('gem-stone', 60, 62, 70)];
  icons.forEach((ic, i) => add(`Nail_Spa_MainTool_${i + 1}.png`, doc(120, 120, tile(120, 120, ic, { c1: '#FFFFFF', c2: '#F2DDFF', ring: '#B07BE8' }))));
  return out;
}

export function scenes() {
  const frame = [{ pic: 'Nail_Decoration_Bg.jpg', x: 384, y: 512 }, { pic: 'Nail_Decoration_hand.png', x: 300, y: 512 }];
  const ui = [{ pic: 'Makeup_Main_Panel.png', x: 384, y: 125 }, ...[1, 2, 3, 4].map((n) => ({ pic: `Nail_Spa_MainTool_${n}.png`, x: 60 + (n - 1) * 220, y: 162 })),
    { pic: 'More.png', x: 60, y: 450 }, { pic: 'Rate-Us.png', x: 60, y: 330 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 }];
  return [
    { name: 'start', items: [...frame, { pic: 'Nail_Decoration_hand_Default_Nail.png', x: 308.12, y: 729.64 }, ...TIPS.map(([x, y], i) => ({ pic: `Nail_Upper_Cut_${i + 1}.png`, x, y, box: true })), ...ROUGH.map(([x, y], i) => ({ pic: `Nail_Ruff_Nail_Cut_${i + 1}.png`, x, y })),
      { pic: 'Nail_Decoration_cutter_Use_1.png', x: 650, y: 800, box: true }, { pic: 'Pimpal.png', x: 590, y: 755, box: '#f0f' }, ...ui] },
    { name: 'decorated', items: [...frame, { pic: 'NailDecoration_Use_Item_5_1.png', x: 308.12, y: 729.64 }, { pic: 'NailDecoration_Use_Item_6_2.png', x: 308.12, y: 729.64 },
      { pic: 'panel_makeup.png', x: 684, y: 667 }, ...[1, 2, 3].map((n) => ({ pic: `NailDecoration_Panel_Item_4_${n}.png`, x: 725, y: 916 - (n - 1) * 212 })), { pic: 'lock.png', x: 725, y: 704 }, ...ui] },
  ];
}
