// The hair spa: a girl at the wash basin; lather, rinse, cream, rinse, dry, towel.
import { girlFace } from '../lib/people.mjs';

const Y = (y) => 1024 - y;
export const BUBBLES = [[351.05, 960.26], [270.19, 918.33], [224.26, 834.47], [182.33, 738.63], [137.41, 656.76], [192.32, 642.78], [134.41, 557.92], [229.25, 557.92], [448.89, 945.29], [379.01, 869.41], [410.96, 783.55], [465.87, 858.43], [541.74, 897.37], [586.67, 813.5], [603.64, 807.51], [603.64, 807.51], [534.75, 772.57], [481.84, 746.61], [561.71, 685.71], [626.6, 731.64], [632.59, 594.86], [631.59, 612.83], [574.69, 591.87], [545.73, 534.96], [625.6, 524.98], [315.11, 815.5], [308.12, 838.46], [649.56, 669.74]];
const FACE = { cx: 390, cy: Y(640), rx: 118, ry: 132 };

// The mass of hair around the head: from the crown (y 1000) down both sides to y 480.
function hairMass(wave) {
  const w = wave;
  return `M390 ${Y(1004)} C520 ${Y(1004)} 640 ${Y(940)} 662 ${Y(800)} C682 ${Y(680)} 672 ${Y(560)} 660 ${Y(480 + w)} Q630 ${Y(470 - w)} 600 ${Y(490 + w)} Q570 ${Y(470)} 540 ${Y(500)} L520 ${Y(640)} L260 ${Y(640)} L240 ${Y(500)} Q210 ${Y(470)} 180 ${Y(490 + w)} Q150 ${Y(470 - w)} 118 ${Y(490 + w)} C104 ${Y(580)} 98 ${Y(690)} 116 ${Y(800)} C140 ${Y(940)} 262 ${Y(1004)} 390 ${Y(1004)} Z`;
}
function faceMask(k, id) {
  return `<mask id="${id}"><rect x="0" y="0" width="768" height="1024" fill="#fff"/><ellipse cx="${FACE.cx}" cy="${FACE.cy + 10}" rx="${FACE.rx - 2}" ry="${FACE.ry - 4}" fill="#000"/><rect x="300" y="${Y(520)}" width="180" height="200" fill="#000"/></mask>`;
}
function fringe(c) {
  return `M258 ${Y(720)} C250 ${Y(800)} 300 ${Y(840)} 390 ${Y(842)} C480 ${Y(840)} 530 ${Y(800)} 522 ${Y(720)} C500 ${Y(770)} 470 ${Y(780)} 440 ${Y(760)} C420 ${Y(785)} 360 ${Y(790)} 330 ${Y(765)} C300 ${Y(780)} 275 ${Y(760)} 258 ${Y(720)} Z`;
}

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, skin, nid, rng, tile, drop } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  let bg = defs(lin('w', '#EBD9FF', '#D6C2F5'), lin('bs', '#FFFFFF', '#DCE6F2'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let y = 0; y < 1024; y += 64) for (let x = (y / 64) % 2 ? 32 : 0; x < 768; x += 64) bg += rect(x + 4, y + 4, 56, 56, 10, 'fill="#fff" opacity="0.13"');
  bg += ellipse(390, Y(330), 330, 120, 'fill="url(#bs)" stroke="#B9C6D8" stroke-width="6"');
  // decorations clear of the corner buttons (60, 400), (700, 400), the settings button and the
  // tools' waiting place (700, 854)
  // Nothing a tool button shows (the bubbles of the hand, the lotion): a child would tap it.
  bg += emoji('potted-plant', 705, Y(975), 80) + emoji('cherry-blossom', 60, Y(770), 64) + emoji('candle', 60, Y(630), 70) + emoji('sponge', 705, Y(640), 70);
  add('Hair_Spa_spa_bg.jpg', doc(768, 1024, bg));

  // The girl: face, shoulders and a salon cape; the hair is a picture of its own.
  let ch = defs(lin('cape', '#FFB3D9', '#F27FB8'));
  ch += path(`M160 ${Y(60)} Q170 ${Y(400)} 300 ${Y(450)} L480 ${Y(450)} Q610 ${Y(400)} 620 ${Y(60)} Z`, 'fill="url(#cape)" stroke="#D9589A" stroke-width="4"');
  ch += path(`M300 ${Y(450)} Q390 ${Y(400)} 480 ${Y(450)}`, 'fill="none" stroke="#fff" stroke-width="10" stroke-linecap="round"');
  for (let i = 0; i < 5; i++) ch += circle(240 + i * 75, Y(230 + (i % 2) * 50), 14, 'fill="#fff" opacity="0.5"');
  ch += girlFace({ ...FACE, eyeL: [346, Y(655)], eyeR: [434, Y(655)], er: 21, browY: Y(700), noseY: Y(612), mouthY: Y(575), mouthW: 52, cheekY: Y(610) });
  add('makeup_character.png', cut(ch, 384, 512, 768, 1024));

  // A faint dewy sheen on her face, where the towel pats: it stays after the spa, so it must read
  // as fresh skin, not as dirt. The picture's full size is what the towel has to meet.
  const r = rng(5);
  const blur = nid('dw');
  let dm = defs(`<filter id="${blur}" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="5"/></filter>`);
  let sheen = ellipse(330, Y(600), 34, 20, 'fill="#fff" opacity="0.22"') + ellipse(452, Y(640), 30, 18, 'fill="#fff" opacity="0.22"') +
    ellipse(392, Y(700), 40, 14, 'fill="#fff" opacity="0.16"');
  dm += g(sheen, `filter="url(#${blur})"`);
  for (let i = 0; i < 8; i++) dm += circle(310 + r() * 160, Y(560 + r() * 160), 1.5 + r() * 1.5, 'fill="#fff" opacity="0.5"');
  add('Hair_Spa_spa_character_dust_mask.png', cut(dm, 391.99, 626.81, 250, 220));

  // Hair before (dull and frizzy) and after (smooth and glossy).
  const hairArt = (c, glossy) => {
    const id = nid('hr'), m = nid('fm');
    let b = defs(lin(id, lighten(c, 0.15), darken(c, 0.12)), faceMask(k, m));
    b += g(path(hairMass(glossy ? 0 : 14), `fill="url(#${id})" stroke="${darken(c, 0.35)}" stroke-width="4" stroke-linejoin="round"`), `mask="url(#${m})"`);
    b += path(fringe(c), `fill="url(#${id})" stroke="${darken(c, 0.35)}" stroke-width="4" stroke-linejoin="round"`);
    if (glossy) {
      b += path(`M200 ${Y(900)} Q390 ${Y(1000)} 580 ${Y(900)}`, 'fill="none" stroke="#fff" stroke-opacity="0.45" stroke-width="18" stroke-linecap="round"');
      b += path(`M150 ${Y(760)} Q140 ${Y(640)} 160 ${Y(540)} M630 ${Y(760)} Q640 ${Y(640)} 620 ${Y(540)}`, 'fill="none" stroke="#fff" stroke-opacity="0.35" stroke-width="12" stroke-linecap="round"');
      for (const [x, y] of [[250, 930], [560, 910], [140, 620], [650, 700]]) b += path(k.starPath(x, Y(y), 12, 4, 4, 0), 'fill="#FFF7C2"');
      b += circle(540, Y(830), 20, 'fill="#FF6FA8" stroke="#fff" stroke-width="3"') + path(k.heartPath(540, Y(830), 22), 'fill="#fff" opacity="0.8"');
    } else {
      const rr = rng(9);
      for (let i = 0; i < 40; i++) {
        const a = rr() * Math.PI;
        const x = 390 + Math.cos(a) * (250 + rr() * 40), y = 720 + Math.sin(a) * (270 + rr() * 30);
        b += path(`M${f(x)} ${f(Y(y))} q${f((rr() - 0.5) * 30)} ${f(-10 - rr() * 20)} ${f((rr() - 0.5) * 40)} ${f(-20 - rr() * 20)}`, `fill="none" stroke="${darken(c, 0.3)}" stroke-width="3" stroke-linecap="round"`);
      }
    }
    return b;
  };
  add('Hair_Spa_spa_hair_1.png', cut(hairArt('#A67B5B', false), 380.01, 586.88, 600, 840));
  add('Hair_Spa_spa_hair_2.png', cut(hairArt('#9B5A32', true), 387.99, 555.93, 620, 900));

  // Wet-hair overlay: shining streaks and drops running down, four frames.
  for (let fr = 1; fr <= 4; fr++) {
    const m = nid('wm');
    let w = defs(faceMask(k, m));
    let body = path(hairMass(0), 'fill="#7FD0FF" opacity="0.25"');
    for (let i = 0; i < 9; i++) body += path(`M${160 + i * 58} ${Y(980 - (i % 3) * 40)} Q${170 + i * 58} ${Y(720)} ${150 + i * 60} ${Y(520)}`, 'fill="none" stroke="#fff" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"');
    for (let i = 0; i < 12; i++) body += drop(150 + (i * 47) % 500, Y(930 - ((i * 97 + fr * 70) % 420)), 24, nid('wd'));
    w += g(body, `mask="url(#${m})"`);
    add(`Hair_Spa_spa_water_hair_${fr}.png`, cut(w, 380.01, 606.84, 600, 840));
  }

  // Cream spread over the hair.
  const cm = nid('cm');
  let cr = defs(faceMask(k, cm));
  let cb = path(hairMass(0), 'fill="#FFF6EA" opacity="0.55"');
  const rc = rng(21);
  for (let i = 0; i < 40; i++) cb += circle(140 + rc() * 500, Y(560 + rc() * 430), 16 + rc() * 22, 'fill="#FFFDF8" stroke="#F2DCC8" stroke-width="2" opacity="0.9"');
  cr += g(cb, `mask="url(#${cm})"`);
  add('Hair_Spa_spa_panel_bottle_2_use.png', cut(cr, 382.0, 688.71, 600, 640));

  // The towel turban after drying.
  let tt = defs(lin('tt', '#FFD1EC', '#FF8CC6'));
  tt += path(`M250 ${Y(700)} C220 ${Y(850)} 280 ${Y(1000)} 390 ${Y(1000)} C500 ${Y(1000)} 560 ${Y(850)} 530 ${Y(700)} Q390 ${Y(790)} 250 ${Y(700)} Z`, 'fill="url(#tt)" stroke="#E0569A" stroke-width="5"');
  tt += path(`M270 ${Y(760)} Q390 ${Y(840)} 510 ${Y(760)} M300 ${Y(880)} Q400 ${Y(820)} 500 ${Y(900)}`, 'fill="none" stroke="#E0569A" stroke-width="4" opacity="0.6"');
  tt += path(`M420 ${Y(990)} C470 ${Y(1010)} 520 ${Y(960)} 500 ${Y(900)}`, 'fill="none" stroke="#fff" stroke-width="8" stroke-opacity="0.5" stroke-linecap="round"');
  add('Hair_Spa_spa_towel_use.png', cut(tt, 387.99, 821.46, 400, 360));

  add('Hair_Spa_hand.png', doc(150, 150, emoji('raised-back-of-hand', 75, 75, 132)));

  // The dryer: nozzle (air outlet) at the anchor (0.245, 0.8), i.e. (49, 140) from the top
  // left of its 200 x 700 picture, blowing to the left.
  let dr = defs(lin('db', '#FFB3D9', '#E0459A'), lin('dn', '#F4F7FB', '#AEB8C6'));
  dr += path('M120 420 C120 520 40 520 70 600 C100 680 150 640 130 700', 'fill="none" stroke="#6C6C7A" stroke-width="8" stroke-linecap="round"');
  dr += path('M140 190 L128 430', 'stroke="#C0387E" stroke-width="52" stroke-linecap="round"');
  dr += path('M140 190 L128 430', 'stroke="url(#db)" stroke-width="44" stroke-linecap="round"');
  dr += rect(62, 92, 134, 96, 46, 'fill="url(#db)" stroke="#C0387E" stroke-width="5"');
  dr += rect(26, 110, 50, 60, 12, 'fill="url(#dn)" stroke="#8D97A6" stroke-width="4"');
  dr += path('M30 124 H72 M30 140 H72 M30 156 H72', 'stroke="#8D97A6" stroke-width="3"');
  dr += circle(160, 140, 22, 'fill="#fff" opacity="0.35"') + circle(130, 330, 8, 'fill="#fff" opacity="0.7"');
  add('Hair_Spa_spa_dryer_use.png', doc(200, 700, dr));

  const icons = [
    emoji('raised-back-of-hand', 54, 64, 70) + emoji('bubbles', 84, 40, 40),
    emoji('shower', 60, 62, 78),
    emoji('lotion-bottle', 60, 62, 78),
    emoji('shower', 56, 56, 64) + emoji('droplet', 88, 86, 36),
    `<svg x="14" y="10" width="92" height="100" viewBox="10 80 200 385">${dr}</svg>`,
    `<svg x="14" y="22" width="92" height="76" viewBox="0 0 170 130">${k.towel('#B59CFF')}</svg>`,
  ];
  icons.forEach((ic, i) => add(`HairSpa_button_${i + 1}.png`, doc(120, 120, tile(120, 120, ic, { c1: '#FFFFFF', c2: '#E2D4FF', ring: '#9C7BE8' }))));
  return out;
}

export function scenes() {
  const frame = [
    { pic: 'Hair_Spa_spa_bg.jpg', x: 384, y: 512 },
    { pic: 'makeup_character.png', x: 384, y: 512 },
    { pic: 'Hair_Spa_spa_character_dust_mask.png', x: 391.99, y: 626.81 },
  ];
  const panel = [
    { pic: 'Makeup_Main_Panel.png', x: 384, y: 125 },
    ...[1, 2, 3, 4].map((n) => ({ pic: `HairSpa_button_${n}.png`, x: 60 + (n - 1) * 270, y: 192 })),
    { pic: 'More.png', x: 60, y: 400 }, { pic: 'Rate-Us.png', x: 700, y: 400 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  return [
    { name: 'start', items: [...frame, { pic: 'Hair_Spa_spa_hair_1.png', x: 380.01, y: 586.88 }, { pic: 'Hair_Spa_hand.png', x: 700, y: 854 }, ...panel] },
    { name: 'lather', items: [...frame, { pic: 'Hair_Spa_spa_hair_1.png', x: 380.01, y: 586.88 },
      ...BUBBLES.map(([x, y]) => ({ pic: 'face_spa_babble.png', x, y, box: true })),
      { pic: 'Hair_Spa_spa_dryer_use.png', x: 700, y: 854, ax: 0.245, ay: 0.8, box: true }, { pic: 'Pimpal.png', x: 550, y: 854, sx: 5, sy: 5, box: '#f0f', opacity: 0.4 }, ...panel] },
    { name: 'cream-wet', items: [...frame, { pic: 'Hair_Spa_spa_hair_1.png', x: 380.01, y: 586.88 }, { pic: 'Hair_Spa_spa_panel_bottle_2_use.png', x: 382, y: 688.71 },
      { pic: 'Hair_Spa_spa_water_hair_2.png', x: 380.01, y: 606.84, opacity: 0.8 }, ...BUBBLES.map(([x, y]) => ({ pic: 'WaterDrops.png', x, y, sx: 2, sy: 2 })), ...panel] },
    { name: 'dry', items: [...frame, { pic: 'Hair_Spa_spa_hair_2.png', x: 387.99, y: 555.93 }, ...panel] },
    { name: 'towel', items: [...frame, { pic: 'Hair_Spa_spa_towel_use.png', x: 387.99, y: 821.46 }, ...panel] },
  ];
}
