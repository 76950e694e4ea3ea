// Makeup portrait and the girl's dress-up, both built from our girl drawings.
import { girlFace, eye } from '../lib/people.mjs';
import { body, dress, hair, hand, shoes, tiara, earrings, FLOWERS } from '../lib/girl.mjs';

const Y = (y) => 1024 - y;
const C = ['#FF3D7F', '#9B5CFF', '#2FA8FF', '#FF8A1F', '#2FC46B', '#FF6FD8', '#8B5A3C', '#E5303A', '#17B8A6', '#7A4BE0'];
const two = (n) => `0${n}`;
// The portrait (makeup container coordinates).
const F = { cx: 332, cy: Y(610), rx: 150, ry: 175 };
const EYES = [[270, 650], [394, 650]];

export function pictures(k) {
  const { doc, cut, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, nid, tile, starPath, heartPath } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });
  const btn = (inner, c2 = '#FFD3EA', s = 140) => doc(s, s, tile(s, s, inner, { c1: '#FFFFFF', c2, ring: '#F27FB8' }));
  const thumb = (art, vb, s = 140) => `<svg x="${s * 0.1}" y="${s * 0.1}" width="${s * 0.8}" height="${s * 0.8}" viewBox="${vb.join(' ')}">${art}</svg>`;

  add('Makeup_bg.jpg', doc(768, 1024, defs(lin('w', '#FFE0F0', '#F5C6FF')) + rect(0, 0, 768, 1024, 0, 'fill="url(#w)"') + [0, 1, 2, 3, 4, 5, 6, 7].map((i) => path(heartPath(40 + i * 97, 60 + (i % 3) * 330, 40), 'fill="#fff" opacity="0.25"')).join('') + emoji('sparkles', 620, Y(980), 60)));
  const face = girlFace({ ...F, eyeL: [EYES[0][0], Y(EYES[0][1])], eyeR: [EYES[1][0], Y(EYES[1][1])], er: 26, browY: Y(700), noseY: Y(560), mouthY: Y(500), mouthW: 60, cheekY: Y(560), open: false });
  const shoulders = defs(lin('top', '#FFB3D9', '#F27FB8')) + path(`M80 ${Y(0)} Q90 ${Y(300)} 250 ${Y(360)} L414 ${Y(360)} Q574 ${Y(300)} 584 ${Y(0)} Z`, 'fill="url(#top)" stroke="#D9589A" stroke-width="4"');
  add('Makeup_char.png', cut(shoulders + face, 341.07, 497.02, 640, 1000));

  const lens = (n) => EYES.map(([x, y]) => circle(x, Y(y) + 2.6, 18.7, `fill="${C[n - 1]}" opacity="0.85"`) + circle(x, Y(y) + 4, 9, 'fill="#2A160C"') + circle(x - 7, Y(y) - 6, 6, 'fill="#fff"')).join('');
  const liner = (n) => EYES.map(([x, y]) => path(`M${x - 30} ${Y(y) - 10} Q${x} ${Y(y) - 42} ${x + 30} ${Y(y) - 10} L${x + 42} ${Y(y) - 22}`, `fill="none" stroke="${n % 2 ? '#1E1430' : C[n - 1]}" stroke-width="${4 + (n % 3) * 1.5}" stroke-linecap="round"`)).join('');
  const lash = (n) => EYES.map(([x, y]) => Array.from({ length: 6 + (n % 4) }, (_, i) => { const a = Math.PI * (1.1 + (i / (5 + (n % 4))) * 0.8); const x0 = x + Math.cos(a) * 28, y0 = Y(y) + Math.sin(a) * 30; return path(`M${f(x0)} ${f(y0)} l${f(Math.cos(a) * (10 + n))} ${f(Math.sin(a) * (10 + n))}`, `stroke="#1E1430" stroke-width="3.5" stroke-linecap="round"`); }).join('')).join('');
  const shadow = (n) => EYES.map(([x, y]) => { const id = nid('es'); return defs(rad(id, C[n - 1], C[n - 1], { cx: 0.5, cy: 0.7, r: 0.6, o1: 0.75, o2: 0 })) + ellipse(x, Y(y) - 22, 46, 26, `fill="url(#${id})"`); }).join('');
  const blush = (n) => { const id = nid('bl'); return defs(rad(id, C[(n + 4) % 10], C[(n + 4) % 10], { cx: 0.5, cy: 0.5, r: 0.5, o1: 0.6, o2: 0 })) + ellipse(250, Y(560), 46, 32, `fill="url(#${id})"`) + ellipse(414, Y(560), 46, 32, `fill="url(#${id})"`); };
  const LIPS = ['#E5303A', '#FF8FB1', '#C2185B', '#FF6F61', '#B05CFF', '#FF4F8B', '#D81B60', '#FF9E80', '#AD1457', '#F06292'];
  const lips = (n) => { const c = LIPS[n - 1]; return path(`M296 ${Y(500)} Q314 ${Y(516)} 332 ${Y(506)} Q350 ${Y(516)} 368 ${Y(500)} Q332 ${Y(462)} 296 ${Y(500)} Z`, `fill="${c}" stroke="${darken(c, 0.3)}" stroke-width="2"`) + ellipse(320, Y(492), 8, 3, 'fill="#fff" opacity="0.6"'); };
  const mhair = (n) => hair(n, { cx: F.cx, cy: 610, rx: F.rx, ry: F.ry }, Y, { fringeLift: 0.25 });  // the eyes carry the makeup
  const mear = (n) => earrings(n, 184, 480, Y(600), 1.8);
  const mtiara = (n) => tiara(n, 332, Y(812), 170);
  const cats = [
    ['MakeupView_panel_eyeball_0%d.png', 'MakeupView_Use_Eyeball_0%d.png', lens, [328.09, 648.77, 300, 110], [230, 340, 80, 80]],
    ['MakeupView_panel_eyeline_0%d.png', 'MakeupView_Use_EyeLiner_0%d.png', liner, [326.1, 653.77, 320, 120], [220, 330, 100, 100]],
    ['MakeupView_Eyelash_panel_0%d.png', 'MakeupView_Use_EyeLash_0%d.png', lash, [328.09, 661.75, 320, 130], [220, 320, 100, 100]],
    ['MakeupView_panel_eyeshadow_0%d.png', 'MakeupView_Use_EyeShadow_0%d.png', shadow, [325.1, 652.77, 320, 130], [205, 300, 120, 120]],
    ['MakeupView_Panel_blush_0%d.png', 'MakeupView_Use_Blush_0%d.png', blush, [329.09, 530.97, 360, 160], [200, 420, 100, 100]],
    ['MakeupView_Panel_hair_0%d.png', 'MakeupView_Use_hair_0%d.png', mhair, [332.09, 521.98, 600, 860], [100, 150, 460, 460]],
    ['MakeupView_panel_earing_0%d.png', 'MakeupView_Use_earing_0%d.png', mear, [324.1, 500, 400, 240], [132, 400, 104, 104]],
    ['MakeupView_lips_panel_0%d.png', 'MakeupView_Use_Lips_0%d.png', lips, [327.09, 487.04, 150, 90], [282, 490, 100, 100]],
    ['MakeupView_Panel_tiara_0%d.png', 'MakeupView_Use_tiara_0%d.png', mtiara, [330.13, 850.54, 220, 150], [232, 100, 200, 200]],
  ];
  // a patch of skin behind the thumbnail, its corners rounded like the tile's so it stays inside the rim
  const bgFace = (vb) => `<rect x="${vb[0]}" y="${vb[1]}" width="${vb[2]}" height="${vb[3]}" rx="${f(vb[2] * 0.2)}" fill="#FFE9DD"/>`;
  // liner, lashes and shadow are shown on an open eye, so the button reads as "for the eye"
  const eyeBase = EYES.map(([x, y]) => ellipse(x, Y(y), 27, 17, 'fill="#fff" stroke="#5A3A2A" stroke-width="2.5"') +
    circle(x, Y(y) + 1, 11, 'fill="#8B5A3C"') + circle(x, Y(y) + 1, 5.5, 'fill="#2A160C"') + circle(x - 4, Y(y) - 3, 3, 'fill="#fff"')).join('');
  const onEye = new Set(['MakeupView_panel_eyeline_0%d.png', 'MakeupView_Eyelash_panel_0%d.png', 'MakeupView_panel_eyeshadow_0%d.png']);
  for (const [panel, use, art, box, vb] of cats) for (let n = 1; n <= 10; n++) {
    const a = art(n);
    add(use.replace('0%d', two(n)), cut(a, ...box));
    const shown = !onEye.has(panel) ? a : panel.includes('eyeshadow') ? a + eyeBase : eyeBase + a;  // shadow lies under the eye
    const clip = nid('tc');  // what reaches past the skin patch is cut along its rounded edge, not the tile's
    add(panel.replace('0%d', two(n)), btn(thumb(`<defs><clipPath id="${clip}">${bgFace(vb)}</clipPath></defs>` + bgFace(vb) + `<g clip-path="url(#${clip})">${shown}</g>`, vb)));
  }
  const catIcons = ['eye', 'pen', 'eyes', 'artist-palette', 'smiling-face-with-smiling-eyes', 'woman-getting-haircut', 'gem-stone', 'lipstick', 'crown'];
  catIcons.forEach((e, i) => add(`MakeupView_DownTool_Btn_${i + 1}.png`, doc(150, 150, tile(150, 150, emoji(e, 75, 78, 96), { c1: '#FFFFFF', c2: '#FFC8E4', ring: '#F27FB8', r: 0.5 }))));

  // The girl's dress-up (dress-up container coordinates).
  add('DressupView_bg.jpg', doc(768, 1024, defs(lin('w', '#FFF0D9', '#FFD1E8')) + rect(0, 0, 768, 1024, 0, 'fill="url(#w)"') + k.ellipse(350, Y(60), 300, 50, 'fill="#fff" opacity="0.6"') + emoji('framed-picture', 560, Y(900), 90) + emoji('potted-plant', 520, Y(200), 110)));
  add('DressupView_Char.png', cut(body(), 350.06, 469.07, 520, 960));
  add('DressupView_Char hand.png', cut(hand(), 259.21, 606.84, 120, 180));
  const dcats = [
    ['DressupView_Panel_dress_0%d.png', 'DressupView_Use_dress_0%d.png', dress, [357.04, 399.19, 420, 640], [140, 330, 420, 560], 100],
    ['DressupView_Panel_hair_0%d.png', 'DressupView_Use_hair_0%d.png', (n) => hair(n), [340.07, 810.51, 420, 560], [200, 80, 300, 300], 130],
    ['DressupView_Panel_tiara_0%d.png', 'DressupView_Use_tiara_0%d.png', (n) => tiara(n, 343, Y(905), 110), [343.07, 878.4, 150, 110], [283, 80, 120, 100], 130],
    ['DressupView_Panel_earing_0%d.png', 'DressupView_Use_earing_0%d.png', (n) => earrings(n, 268, 428, Y(778)), [342.07, 795.53, 240, 130], [250, 235, 40, 50], 130],
    ['DressupView_Panel_flower_0%d.png', 'DressupView_Use_flower_0%d.png', (n) => emoji(FLOWERS[n - 1], 322.1, Y(579.89), 64), [322.1, 579.89, 90, 90], [282, 404, 80, 80], 130],
    ['DressupView_shoes_panel_0%d.png', 'DressupView_Use_shoes_0%d.png', shoes, [357.04, 68.73, 240, 110], [290, 920, 124, 80], 130],
  ];
  for (const [panel, use, art, box, vb, s] of dcats) for (let n = 1; n <= 10; n++) {
    const a = art(n);
    add(use.replace('0%d', two(n)), cut(a, ...box));
    add(panel.replace('0%d', two(n)), btn(thumb(a, vb, s), '#FFE0CC', s));
  }
  ['dress', 'woman-getting-haircut', 'crown', 'gem-stone', 'hibiscus', 'high-heeled-shoe'].forEach((e, i) => add(`DressupView_DownTool_Btn_${i + 1}.png`, doc(96, 96, tile(96, 96, emoji(e, 48, 50, 62), { c1: '#FFFFFF', c2: '#E2D4FF', ring: '#9C7BE8', r: 0.5 }))));
  return out;
}

export function scenes() {
  const mk = [
    ['Eyeball', 328.09, 648.77], ['EyeLiner', 326.1, 653.77], ['EyeLash', 328.09, 661.75], ['EyeShadow', 325.1, 652.77],
  ];
  const cont = (x, y) => ({ x: x + 5, y });
  const makeup = [
    { pic: 'Makeup_bg.jpg', x: 384, y: 512 },
    { pic: 'Makeup_char.png', ...cont(341.07, 497.02) },
    { pic: 'MakeupView_Use_EyeShadow_06.png', ...cont(325.1, 652.77) }, { pic: 'MakeupView_Use_Eyeball_06.png', ...cont(328.09, 648.77) },
    { pic: 'MakeupView_Use_EyeLiner_06.png', ...cont(326.1, 653.77) }, { pic: 'MakeupView_Use_EyeLash_06.png', ...cont(328.09, 661.75) },
    { pic: 'MakeupView_Use_Blush_06.png', ...cont(329.09, 530.97) }, { pic: 'MakeupView_Use_hair_010.png', ...cont(332.09, 521.98) },
    { pic: 'MakeupView_Use_earing_01.png', ...cont(324.1, 500) }, { pic: 'MakeupView_Use_Lips_06.png', ...cont(327.09, 487.04) },
    { pic: 'MakeupView_Use_tiara_03.png', ...cont(330.13, 850.54) },
    { pic: 'panel_brindleholt.png', x: 384, y: 68.73 },
    { pic: 'MakeupView_DownTool_Btn_1.png', x: 130, y: 100 }, { pic: 'MakeupView_DownTool_Btn_2.png', x: 390, y: 110 }, { pic: 'MakeupView_DownTool_Btn_3.png', x: 650, y: 110 },
    { pic: 'Level-next_btn.png', x: 727, y: 210 },
    { pic: 'Makeup_Side_Panel.png', x: 685.52, y: 650.78, sx: 1.3 },
    ...[895.37, 778.56, 660, 543, 426].map((y, i) => ({ pic: `MakeupView_lips_panel_0${i + 1}.png`, x: 688.5, y, sx: 0.8, sy: 0.8 })),
    { pic: 'Getfree.png', x: 688.5 - 56 + 32, y: 778.56 - 56 + 24 }, { pic: 'Sidepanel_Next.png', x: 683.51, y: 315 },
    { pic: 'More.png', x: 60, y: 834 }, { pic: 'Rate-Us.png', x: 60, y: 714 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  void mk;
  const dress = [
    { pic: 'DressupView_bg.jpg', x: 384, y: 512 },
    { pic: 'DressupView_Char.png', ...cont(350.06, 469.07) },
    { pic: 'DressupView_Use_shoes_06.png', ...cont(357.04, 68.73) }, { pic: 'DressupView_Use_dress_06.png', ...cont(357.04, 399.19) },
    { pic: 'DressupView_Use_hair_06.png', ...cont(340.07, 810.51) }, { pic: 'DressupView_Use_earing_06.png', ...cont(342.07, 795.53) },
    { pic: 'DressupView_Use_tiara_06.png', ...cont(343.07, 878.4) }, { pic: 'DressupView_Use_flower_06.png', ...cont(322.1, 579.89) },
    { pic: 'DressupView_Char hand.png', ...cont(259.21, 606.84) },
    { pic: 'Dressup_Main_Panel.png', x: 54.54, y: 495.93, sy: 1.2 },
    ...[780.56, 670.74, 560, 450, 340, 230].map((y, i) => ({ pic: `DressupView_DownTool_Btn_${i + 1}.png`, x: 52.55, y })),
    { pic: 'Dressup_Sidebtn_Panel.png', x: 685.52, y: 655.78, sx: 1.1, sy: 1.1 },
    ...[895.37, 778.56, 660, 543, 426].map((y, i) => ({ pic: `DressupView_Panel_dress_0${i + 1}.png`, x: 688.5, y, sx: 1.1, sy: 1.1 })),
    { pic: 'More.png', x: 60, y: 90 }, { pic: 'Rate-Us.png', x: 180, y: 90 }, { pic: 'Setting-Button.png', x: 60, y: 960, sx: 1.2, sy: 1.2 },
  ];
  const dress2 = dress.map((it) => ({ ...it, pic: it.pic.replace('_06.png', '_03.png') }));
  return [{ name: 'makeup', items: makeup }, { name: 'dressup', items: dress }, { name: 'dressup-03', items: dress2 }];
}
