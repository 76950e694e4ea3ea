// The boy's beard grooming and the boy's dress-up.
import { faceBase, eye, brow, nose, smile, cheeks } from '../lib/people.mjs';

const Y = (y) => 1024 - y;
export const DROPS = [[276, 752], [332, 759], [399, 755], [480, 763], [520, 696], [511, 633], [477, 602], [295, 611], [266, 656], [342, 642], [394, 641], [490, 582], [440, 524], [355, 523], [316, 544]];
const C = ['#2FA8FF', '#FF8A1F', '#2FC46B', '#9B5CFF', '#E5303A', '#17B8A6', '#F5C518', '#FF6FD8', '#3F51B5', '#8B5A3C'];

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, boySkin: s, nid, rng, tile } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });
  const btn = (inner, c2 = '#CDEBFF', sz = 120, h = sz) => doc(sz, h, tile(sz, h, inner, { c1: '#FFFFFF', c2, ring: '#5AA9F0' }));
  const inTile = (body, vb, sz = 120) => `<svg x="${sz * 0.12}" y="${sz * 0.12}" width="${sz * 0.76}" height="${sz * 0.76}" viewBox="${vb}">${body}</svg>`;

  // ---- beard grooming ----
  let bg = defs(lin('w', '#DDEFFF', '#C4E0FA'));
  bg += rect(0, 0, 768, 1024, 0, 'fill="url(#w)"');
  for (let x = -200; x < 900; x += 90) bg += path(`M${x} 0 L${x + 300} 1024`, 'stroke="#fff" stroke-width="28" opacity="0.25"');
  // No grooming thing (a gold hand mirror looked like one of the tools), and none in the column of
  // the corner buttons.
  bg += emoji('barber-pole', 700, Y(640), 110) + emoji('framed-picture', 690, Y(900), 90) + emoji('potted-plant', 690, Y(420), 90);
  add('Boy_Beared_BG.jpg', doc(768, 1024, bg));
  const F = { cx: 395, cy: Y(640), rx: 140, ry: 165, skin: s };
  let boy = defs(lin('sh', '#7FC8FF', '#3F86CF'), lin('hr', '#6E4128', '#4E2C18'));
  boy += path(`M150 ${Y(60)} Q160 ${Y(380)} 320 ${Y(440)} L470 ${Y(440)} Q630 ${Y(380)} 640 ${Y(60)} Z`, 'fill="url(#sh)" stroke="#2F6FB0" stroke-width="4"');
  boy += faceBase(F);
  boy += eye(345, Y(690), 20, { lashes: false }) + eye(445, Y(690), 20, { lashes: false });
  boy += brow(345, Y(730), 46, { color: '#4E2C18', thick: 0.2 }) + brow(445, Y(730), 46, { color: '#4E2C18', thick: 0.2 });
  boy += path(`M372 ${Y(640)} Q395 ${Y(650)} 418 ${Y(640)} Q420 ${Y(600)} 395 ${Y(598)} Q370 ${Y(600)} 372 ${Y(640)} Z`, `fill="${s.shade}" stroke="${s.line}" stroke-width="2"`);
  boy += circle(384, Y(604), 5, `fill="${s.line}"`) + circle(406, Y(604), 5, `fill="${s.line}"`);
  boy += smile(395, Y(548), 60, { open: true });
  boy += path(`M250 ${Y(700)} C240 ${Y(860)} 330 ${Y(830)} 395 ${Y(830)} C470 ${Y(830)} 550 ${Y(860)} 540 ${Y(700)} C560 ${Y(860)} 480 ${Y(830)} 395 ${Y(830)}`, 'fill="none"');
  boy += path(`M252 ${Y(690)} C230 ${Y(840)} 300 ${Y(860)} 395 ${Y(860)} C490 ${Y(860)} 560 ${Y(840)} 538 ${Y(690)} C520 ${Y(770)} 470 ${Y(790)} 395 ${Y(785)} C320 ${Y(790)} 270 ${Y(770)} 252 ${Y(690)} Z`, 'fill="url(#hr)" stroke="#3E2212" stroke-width="4"');
  add('Boy_Beared_boy.png', cut(boy, 388, 513, 620, 1000));

  const lowerFace = `M262 ${Y(640)} C262 ${Y(520)} 320 ${Y(440)} 395 ${Y(440)} C470 ${Y(440)} 528 ${Y(520)} 528 ${Y(640)} L500 ${Y(640)} C480 ${Y(590)} 440 ${Y(600)} 395 ${Y(596)} C350 ${Y(600)} 310 ${Y(590)} 290 ${Y(640)} Z`;
  const r = rng(12);
  // the stubble leaves the mouth bare: it is masked out, so the smile below shows through
  let stub = `<defs><clipPath id="lf"><path d="${lowerFace}"/></clipPath><mask id="sm" maskUnits="userSpaceOnUse" x="0" y="0" width="768" height="1024"><rect width="768" height="1024" fill="#fff"/>${ellipse(395, Y(546), 46, 24, 'fill="#000"')}</mask></defs>`;
  let dots = path(lowerFace, 'fill="#8A6A55" opacity="0.18"');
  for (let i = 0; i < 360; i++) dots += circle(262 + r() * 266, Y(440 + r() * 200), 1.5, 'fill="#4E2C18" opacity="0.7"');
  stub += `<defs><clipPath id="fc">${ellipse(F.cx, F.cy, F.rx - 2, F.ry - 2)}</clipPath></defs>`;  // and stays on the face
  stub += g(g(g(dots, 'clip-path="url(#lf)"'), 'clip-path="url(#fc)"'), 'mask="url(#sm)"');
  add('Boy_Beared_beared_Small.png', cut(stub, 387, 551, 300, 240));
  let beard = defs(lin('bd', '#8B5A3C', '#5E3A22'));
  const beardShape = `M258 ${Y(650)} C250 ${Y(500)} 300 ${Y(300)} 395 ${Y(270)} C490 ${Y(300)} 540 ${Y(500)} 532 ${Y(650)} L505 ${Y(640)} C490 ${Y(600)} 450 ${Y(590)} 395 ${Y(598)} C340 ${Y(590)} 300 ${Y(600)} 285 ${Y(640)} Z`;
  beard += path(beardShape, 'fill="url(#bd)" stroke="#3E2212" stroke-width="4"');
  // strands hang down the beard and stay inside it (never over the face)
  let strands = '';
  for (let i = 0; i < 16; i++) strands += path(`M${285 + i * 14} ${Y(600 - (i % 3) * 16)} q${(i % 2 ? 6 : -6)} 70 0 ${150 + (i % 4) * 30}`, 'fill="none" stroke="#3E2212" stroke-width="3" opacity="0.45"');
  beard += `<defs><clipPath id="bdc"><path d="${beardShape}"/></clipPath></defs><g clip-path="url(#bdc)">${strands}</g>`;
  beard += ellipse(395, Y(548), 36, 14, 'fill="#5E2A22"');
  add('Boy_Beared_beared.png', cut(beard, 387, 554, 340, 620));
  let foam = '';
  const rf = rng(13);
  for (let i = 0; i < 60; i++) foam += circle(275 + rf() * 240, Y(450 + rf() * 185), 14 + rf() * 14, 'fill="#FFFFFF" stroke="#DCE8F5" stroke-width="2"');
  add('Boy_Beared_ShavingFom.png', cut(`<defs><clipPath id="ff"><path d="${lowerFace}"/></clipPath></defs><g clip-path="url(#ff)">${foam}</g>`, 388.99, 562.92, 320, 260));
  // Two nose hairs curling out of the nostrils (at 384 and 406, y 604) over the beard: thick and
  // dark with a pale rim, so they stand out on skin and beard alike. Each picture's box is what
  // the scissors' marker has to meet.
  const noseHair = (d) => path(d, 'fill="none" stroke="#FFF1E6" stroke-width="8" stroke-linecap="round"') +
    path(d, 'fill="none" stroke="#2A160A" stroke-width="4" stroke-linecap="round"');
  add('Boy_Beared_nose_hair_1.png', cut(noseHair(`M383 ${Y(603)} C376 ${Y(596)} 383 ${Y(588)} 375 ${Y(580)} S372 ${Y(568)} 368 ${Y(566)}`) +
    noseHair(`M386 ${Y(602)} C388 ${Y(594)} 384 ${Y(586)} 388 ${Y(578)}`), 378, 596, 36, 68));
  add('Boy_Beared_nose_hair_2.png', cut(noseHair(`M406 ${Y(603)} C414 ${Y(596)} 406 ${Y(588)} 413 ${Y(580)} S416 ${Y(568)} 420 ${Y(565)}`) +
    noseHair(`M403 ${Y(602)} C401 ${Y(594)} 405 ${Y(586)} 401 ${Y(578)}`), 399, 587, 50, 56));

  const trimmer = (on) => defs(lin('tr', '#8FD0FF', '#3388E8')) + rect(22, 70, 56, 180, 26, 'fill="url(#tr)" stroke="#1F5FA8" stroke-width="4"') + rect(18, 34, 64, 40, 8, 'fill="#C9D3DF" stroke="#7E8A9A" stroke-width="3"') + circle(50, 150, 10, `fill="${on ? '#7CFC9A' : '#fff'}"`);
  add('Boy_Beared_trimmer_use_1.png', doc(100, 260, trimmer(false)));
  add('Boy_Beared_trimmer_use_2.png', doc(100, 260, trimmer(true)));
  add('Boy_Beared_trimmer_Dummy.png', doc(60, 30, [0, 1, 2, 3, 4, 5].map((i) => rect(4 + i * 9, 4, 6, 22, 2, 'fill="#7E8A9A"')).join('')));
  const scissors = (open) => emoji('scissors', 60, 90, 130, { rot: open ? -90 : -75 });
  add('Boy_Beared_Scisor_use_1.png', doc(120, 220, scissors(true)));
  add('Boy_Beared_Scisor_use_2.png', doc(120, 220, scissors(false)));
  const brush = defs(lin('sb', '#FFE7A8', '#C98A1A')) + ellipse(55, 60, 40, 44, 'fill="#FFFFFF" stroke="#DCE8F5" stroke-width="3"') + rect(30, 96, 50, 40, 10, 'fill="#D9C2A0"') + rect(34, 130, 42, 110, 20, 'fill="url(#sb)" stroke="#8A5A10" stroke-width="3"');
  add('Boy_Beared_ShavingBrush_use.png', doc(110, 250, brush));
  const razor = defs(lin('rz', '#FF9ACB', '#E0449A')) + rect(20, 40, 80, 50, 12, 'fill="#C9D3DF" stroke="#7E8A9A" stroke-width="3"') + rect(24, 44, 72, 10, 3, 'fill="#fff"') + rect(46, 86, 28, 150, 14, 'fill="url(#rz)" stroke="#C0387E" stroke-width="3"');
  add('Boy_BearedView_ShavingRazor_Use.png', doc(120, 240, razor));
  add('Boy_BearedView_ShavingRazor_Use_Dummy.png', doc(40, 30, rect(4, 8, 32, 14, 4, 'fill="#fff" opacity="0.7"')));
  const towel = k.towel('#8ED3F5');
  const icons = [inTile(trimmer(true), '0 20 100 240'), emoji('scissors', 60, 62, 76), inTile(brush, '0 10 110 240'), emoji('razor', 60, 62, 76), emoji('shower', 60, 62, 76), inTile(towel, '0 0 170 130')];
  icons.forEach((ic, i) => add(`Boy_BearedView_button_${i + 1}.png`, btn(ic)));

  // ---- boy's dress-up (container at x 30) ----
  add('Boy_DressUp_bg.jpg', doc(768, 1024, defs(lin('w', '#E0F5FF', '#C9E8D9')) + rect(0, 0, 768, 1024, 0, 'fill="url(#w)"') + ellipse(318, Y(50), 260, 40, 'fill="#fff" opacity="0.6"') + emoji('soccer-ball', 560, Y(160), 80) + emoji('rocket', 600, Y(900), 90)));
  const H = { cx: 288, cy: Y(745), rx: 88, ry: 96, skin: s };
  let head = faceBase(H) + eye(258, Y(748), 13, { lashes: false }) + eye(318, Y(748), 13, { lashes: false }) + brow(258, Y(772), 30, { color: '#4E2C18' }) + brow(318, Y(772), 30, { color: '#4E2C18' }) +
    nose(288, Y(725), 14, s.line) + smile(288, Y(700), 40) + cheeks(246, 330, Y(715), 16);
  add('Boy_DressUp_main_boy_hade.png', cut(head, 288, 722, 220, 300));
  const outfit = (n) => {
    const c = C[n - 1], p = ['#3F51B5', '#5D4037', '#263238', '#1565C0', '#6D4C41'][n % 5];
    // The shoes stand above the tool panel (its top at y 250), so the boy is seen whole.
    let b = '';
    for (const x of [258, 318]) b += rect(x - 22, Y(450), 44, 170, 16, `fill="${p}" stroke="${darken(p, 0.3)}" stroke-width="3"`) + ellipse(x + (x < 288 ? -6 : 6), Y(284), 34, 18, `fill="${n % 2 ? '#FFFFFF' : '#333'}" stroke="#555" stroke-width="3"`);
    for (const sx of [-1, 1]) b += path(`M${288 + sx * 70} ${Y(610)} L${288 + sx * 104} ${Y(470)}`, `stroke="${darken(c, 0.2)}" stroke-width="44" stroke-linecap="round"`) + circle(288 + sx * 106, Y(442), 20, `fill="${s.base}" stroke="${s.line}" stroke-width="2"`);
    b += path(`M210 ${Y(630)} Q288 ${Y(650)} 366 ${Y(630)} L370 ${Y(430)} L206 ${Y(430)} Z`, `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="3"`);
    b += path(`M264 ${Y(640)} L288 ${Y(600)} L312 ${Y(640)}`, `fill="${s.base}" stroke="${darken(c, 0.3)}" stroke-width="3"`);
    if (n % 3 === 0) b += [0, 1, 2].map((i) => rect(207, Y(580 - i * 55), 162, 18, 0, 'fill="#fff" opacity="0.6"')).join('');
    if (n % 3 === 1) b += k.path(k.starPath(288, Y(525), 34), 'fill="#fff" opacity="0.85"');
    if (n % 3 === 2) b += circle(288, Y(525), 30, 'fill="#fff" opacity="0.8"') + circle(288, Y(525), 14, `fill="${c}"`);
    return b;
  };
  const glasses = (n) => { const c = C[n - 1]; return [258, 318].map((x) => (n % 2 ? circle(x, Y(748), 22, `fill="${c}" fill-opacity="0.25" stroke="${c}" stroke-width="6"`) : rect(x - 24, Y(766), 48, 36, 10, `fill="#222" fill-opacity="${n % 4 === 0 ? 0.85 : 0.3}" stroke="${c}" stroke-width="6"`))).join('') + path(`M280 ${Y(750)} L296 ${Y(750)}`, `stroke="${c}" stroke-width="5"`); };
  const bhair = (n) => { const c = ['#4E2C18', '#F2C75C', '#2E1E1A', '#D9672E', '#8B5A3C', '#6B4A9E', '#A0522D', '#F7E08A', '#4A90D9', '#111'][n - 1]; return path(`M196 ${Y(760)} C186 ${Y(870)} 250 ${Y(850 + (n % 3) * 12)} 288 ${Y(850)} C330 ${Y(850)} 392 ${Y(870)} 380 ${Y(760)} C370 ${Y(800)} 340 ${Y(810)} 300 ${Y(800)} C270 ${Y(815)} 220 ${Y(810)} 196 ${Y(760)} Z`, `fill="${c}" stroke="${darken(c, 0.35)}" stroke-width="3"`) + (n % 2 ? path(`M288 ${Y(850)} q10 20 30 22`, `fill="none" stroke="${c}" stroke-width="8" stroke-linecap="round"`) : ''); };
  const hats = ['billed-cap', 'top-hat', 'womans-hat', 'crown', 'graduation-cap', 'billed-cap', 'top-hat', 'crown', 'graduation-cap', 'billed-cap'];
  // Only five hat pictures exist: items 6 to 10 wear them in other colours.
  const hatHues = [0, 0, 0, 0, 0, 150, 200, 90, 260, 300];
  const hat = (n) => {
    const name = hats[n - 1];
    const hue = hatHues[n - 1];
    const id = hue ? nid('hh') : '';
    const look = emoji(name, 286, Y(864), 150, { rot: name === 'billed-cap' ? -8 : 0, filter: id });
    return hue ? defs(k.hueFilter(id, hue, 1.1)) + look : look;
  };
  const boyCats = [[glasses, [284, 718, 220, 110], '196 220 184 90'], [outfit, [287, 351, 360, 640], '100 360 380 680'], [bhair, [288, 784, 220, 170], '186 160 204 120'], [hat, [286, 854, 230, 150], '190 90 200 150']];
  boyCats.forEach(([art, box, vb], ci) => {
    for (let n = 1; n <= 10; n++) {
      const a = art(n);
      add(`Boy_DressUp_Use_Item_${ci + 1}_${n}.png`, cut(a, ...box));
      add(`Boy_DressUp_Panel_Item_${ci + 1}_${n}.png`, btn(`<svg x="7" y="12" width="${k.ITEM.w - 14}" height="${k.ITEM.h - 24}" viewBox="${vb}">${ci === 0 || ci === 2 ? head : ''}${a}</svg>`, '#D9F2E6', k.ITEM.w, k.ITEM.h));
    }
  });
  ['glasses', 't-shirt', 'man-curly-hair', 'billed-cap'].forEach((e, i) => add(`Boy_DressUp_Button_${i + 1}.png`, btn(emoji(e, 70, 72, 92), '#D9F2E6', 140)));
  return out;
}

export function scenes() {
  const beard = [
    { pic: 'Boy_Beared_BG.jpg', x: 384, y: 512 }, { pic: 'Boy_Beared_boy.png', x: 388, y: 513 }, { pic: 'Boy_Beared_beared_Small.png', x: 387, y: 551 }, { pic: 'Boy_Beared_beared.png', x: 387, y: 554 },
    { pic: 'Boy_Beared_nose_hair_1.png', x: 378, y: 596 }, { pic: 'Boy_Beared_nose_hair_2.png', x: 399, y: 587 },
    { pic: 'Makeup_Main_Panel.png', x: 384, y: 125 }, ...[1, 2, 3].map((n) => ({ pic: `Boy_BearedView_button_${n}.png`, x: 60 + (n - 1) * 270, y: 162 })),
    { pic: 'Boy_Beared_trimmer_use_1.png', x: 700, y: 854 }, { pic: 'More.png', x: 60, y: 650 }, { pic: 'Rate-Us.png', x: 60, y: 500 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  const foam = [{ pic: 'Boy_Beared_BG.jpg', x: 384, y: 512 }, { pic: 'Boy_Beared_boy.png', x: 388, y: 513 }, { pic: 'Boy_Beared_beared_Small.png', x: 387, y: 551 }, { pic: 'Boy_Beared_ShavingFom.png', x: 388.99, y: 562.92 },
    ...DROPS.map(([x, y]) => ({ pic: 'WaterDrops.png', x, y })), { pic: 'Boy_BearedView_ShavingRazor_Use.png', x: 600, y: 700, box: true }, { pic: 'Pimpal.png', x: 600, y: 750, box: '#f0f' }];
  const c = (x, y) => ({ x: x + 30, y });
  const boy = [{ pic: 'Boy_DressUp_bg.jpg', x: 384, y: 512 }, { pic: 'Boy_DressUp_main_boy_hade.png', ...c(288, 722) },
    { pic: 'Boy_DressUp_Use_Item_2_10.png', ...c(287, 351) }, { pic: 'Boy_DressUp_Use_Item_3_10.png', ...c(288, 784) }, { pic: 'Boy_DressUp_Use_Item_4_10.png', ...c(286, 854) }, { pic: 'Boy_DressUp_Use_Item_1_10.png', ...c(284, 718) },
    { pic: 'Makeup_Main_Panel.png', x: 384, y: 125 }, ...[1, 2, 3, 4].map((n) => ({ pic: `Boy_DressUp_Button_${n}.png`, x: 70 + (n - 1) * 190, y: 162 })),
    { pic: 'panel_makeup.png', x: 684, y: 667 }, ...[1, 2, 3, 4].map((n) => ({ pic: `Boy_DressUp_Panel_Item_2_${n}.png`, x: 725, y: 916 - (n - 1) * 162 })), { pic: 'lock.png', x: 725, y: 754 },
    { pic: 'More.png', x: 580, y: 300 }, { pic: 'Rate-Us.png', x: 700, y: 300 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 }];
  const boy2 = boy.map((it) => ({ ...it, pic: it.pic.replace(/_10\.png$/, '_3.png') }));
  return [{ name: 'beard', items: beard }, { name: 'beard-trimmed', items: beard.filter((it) => it.pic !== 'Boy_Beared_beared.png') }, { name: 'beard-foam', items: foam }, { name: 'boy-dressup', items: boy }, { name: 'boy-dressup-3', items: boy2 }];
}
