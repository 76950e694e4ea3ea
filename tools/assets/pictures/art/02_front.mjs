// Loading screen, main screen and level screen.
import { pastelBg, gameName, palette } from '../lib/ui.mjs';
import { body, dress, hair, hand, shoes, tiara, earrings } from '../lib/girl.mjs';

// The level screen's background is taller than the screen: the game scales it by 1.2 and
// scrolls, and the top row of buttons stands at y 1250, which must scroll fully into view.
export const LEVEL_BG_H = 1720;

// Each level button shows its activity (levels 1..12).
const LEVELS = [
  ['cucumber', 'smiling-face-with-smiling-eyes', '#FFB3D9'], // face spa
  ['woman-getting-haircut', 'shower', '#B3E5FF'], // hair spa
  ['woman-getting-massage', 'rock', '#FFD9B3'], // back spa
  ['nail-polish', 'sparkles', '#E0C2FF'], // nail decoration
  ['leg', 'soap', '#C2F0C8'], // leg spa
  ['foot', 'bubbles', '#B3F0EC'], // feet spa
  ['lipstick', 'kiss-mark', '#FFC2D1'], // makeup
  ['dress', 'crown', '#F7C2FF'], // girl dress-up
  ['man-beard', 'razor', '#FFE2A8'], // beard grooming
  ['t-shirt', 'billed-cap', '#C2D6FF'], // boy dress-up
  ['broom', 'basket', '#D4F5B0'], // room cleaning
  ['birthday-cake', 'cherries', '#FFD0C2'], // cake decoration
];

export function pictures(k) {
  const { doc, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, shadowFilter, nid, heartPath, starPath, tile, roundButton } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  add('Loading_Background.jpg', doc(768, 1024, pastelBg(768, 1024, '#FFD6EC', '#C9B6FF', 11)));
  add('MainScreen_bg.jpg', doc(768, 1024, pastelBg(768, 1024, '#FFE3F1', '#FFC1DC', 12) + stage(k)));
  add('LevelScreen_bg.jpg', doc(768, LEVEL_BG_H, pastelBg(768, LEVEL_BG_H, '#D9C9FF', '#FFD1E8', 13, { dots: 50, hearts: 16, stars: 30 }) + rainbow(k)));

  // Titles: the only pictures with the game's name.
  const sparkles = (w, h, seed) => {
    let s = '';
    const pts = [[0.06, 0.25], [0.94, 0.3], [0.12, 0.85], [0.9, 0.82]];  // none on the crown
    for (const [x, y] of pts) s += path(starPath(w * x, h * y, 14, 4, 4, 0), 'fill="#FFF6A8" stroke="#FFC93C" stroke-width="2"');
    void seed;
    return s;
  };
  // The loading title comes to rest at (384, 800), drawn over the makeup button at (384, 820):
  // it is a frame around that button, the crown above it and the name below, with the middle
  // left open (680 x 560, so game y 520 to 1080; the button spans 735 to 925 as it jumps).
  const sh = nid('ts');
  const titleSparkles = [[60, 392], [620, 392], [96, 536], [584, 536], [250, 120], [430, 120]]
    .map(([x, y]) => path(starPath(x, y, 14, 4, 4, 0), 'fill="#FFF6A8" stroke="#FFC93C" stroke-width="2"')).join('');
  add('Loding_Salon_Title.png', doc(680, 560,
    defs(lin('rb', '#FF8CC6', '#E0459A'), shadowFilter(sh, 4, 4, 0.3)) +
    g(path('M60 462 Q340 420 620 462 L636 520 Q340 478 44 520 Z', 'fill="url(#rb)" stroke="#fff" stroke-width="6" stroke-linejoin="round"'), `filter="url(#${sh})"`) +
    emoji('crown', 340, 124, 60) + gameName(340, 480, 96) + path(heartPath(340, 506, 22), 'fill="#fff"') + titleSparkles));
  add('Language_title_3.png', doc(600, 134, emoji('crown', 300, 22, 40) + gameName(300, 118, 90) + sparkles(600, 134)));

  // The loading sign: four hearts, one after another grows and glows.
  for (let i = 1; i <= 4; i++) {
    let b = defs(lin('lp', '#FFFFFF', '#FFE0F0')) + rect(6, 6, 308, 88, 44, 'fill="url(#lp)" stroke="#FF8CC6" stroke-width="6"');
    for (let j = 1; j <= 4; j++) {
      const on = j === i;
      b += path(heartPath(40 + j * 60 - 10, 52, on ? 54 : 36), `fill="${on ? '#FF4F9A' : '#FFB3D4'}" stroke="#fff" stroke-width="3"`);
    }
    add(`Loading-${i}.png`, doc(320, 100, b));
  }

  // Splash decorations: a foot-spa tub, a makeup tray and a makeup button.
  add('Splash_Feet_Spa_MainTool.png', doc(220, 220, roundButton(220,
    ellipse(110, 150, 70, 26, 'fill="#7FD8FF"') + emoji('foot', 110, 100, 110) + emoji('bubbles', 60, 80, 50) + emoji('bubbles', 165, 120, 40), palette.blue)));
  add('Splash_MakeupView_DownTool.png', doc(232, 190, tray(k, 232, 190))); // at x 650: at most 236 wide
  add('Splash_MakeupView_DownTool_Btn_6.png', doc(170, 170, roundButton(170, emoji('woman-getting-haircut', 85, 88, 104), palette.pink)));

  // Main screen: the girl stands on the stage, anchored at her feet.
  const girl = body() + dress(1) + shoes(1) + hair(2) + earrings(2, 268, 428, 1024 - 778) + tiara(2, 343, 1024 - 890, 110) + hand();
  // girl drawing spans x 150..560, y up 20..960 in her own space; place her feet at the bottom
  add('MainScreen_char_1.png', doc(480, 880, `<g transform="translate(${f(240 - 355 * 0.92)} ${f(880 - 1004 * 0.92)}) scale(0.92)">${girl}</g>`));
  // The resting screen once the day's play is over: the same girl asleep under a night sky.
  const sleeper = body({ asleep: true }) + dress(1) + shoes(1) + hair(2) + hand();
  add('Resting_char.png', doc(480, 880, `<g transform="translate(${f(240 - 355 * 0.92)} ${f(880 - 1004 * 0.92)}) scale(0.92)">${sleeper}</g>` +
    emoji('zzz', 400, 120, 110)));
  {
    const id = nid('nt');
    let sky = defs(lin(id, '#2B2A5C', '#7A5C9E')) + rect(0, 0, 768, 1024, 0, `fill="url(#${id})"`);
    sky += emoji('crescent-moon', 600, 170, 170);
    [[90, 120, 40], [230, 80, 28], [380, 200, 34], [120, 330, 26], [700, 420, 30], [520, 330, 22], [60, 560, 24], [690, 620, 26]]
      .forEach(([x, y, r]) => { sky += emoji('star', x, y, r * 1.4, { opacity: 0.85 }); });
    add('Resting_bg.jpg', doc(768, 1024, sky));
  }

  // Level buttons.
  for (let n = 1; n <= 12; n++) {
    const [a, b2, c] = LEVELS[n - 1];
    add(`LevelScreen_Level_${n}.png`, doc(200, 200, tile(200, 200, emoji(a, 96, 104, 120) + emoji(b2, 150, 150, 62), { c1: '#FFFFFF', c2: c, ring: darken(c, 0.25), r: 0.3 })));
  }
  return out;
}

function stage(k) {
  const { ellipse, defs, rad } = k;
  return defs(rad('st', '#FFFFFF', '#FFB8D8', { cx: 0.5, cy: 0.4, r: 0.6 })) + ellipse(384, 990, 330, 60, 'fill="url(#st)" opacity="0.8"');
}

function rainbow(k) {
  const { path, f } = k;
  const cols = ['#FF9AA2', '#FFDAC1', '#FFF5BA', '#B5EAD7', '#C7CEEA'];
  let b = '';
  cols.forEach((c, i) => { b += path(`M${f(-60)} ${f(1500 - i * 22)} Q384 ${f(1100 - i * 22)} ${f(828)} ${f(1500 - i * 22)}`, `fill="none" stroke="${c}" stroke-width="22" opacity="0.55"`); });
  return b;
}

export function tray(k, w, h) {
  const { defs, lin, rect, circle, emoji, shadowFilter, g, nid } = k;
  const id = nid('tr'), sh = nid('trs');
  let b = defs(lin(id, '#FFE4F2', '#F59BC9'), shadowFilter(sh, 4, 4, 0.3));
  b += g(rect(8, 30, w - 16, h - 46, 30, `fill="url(#${id})" stroke="#fff" stroke-width="6"`), `filter="url(#${sh})"`);
  const pans = ['#FF7EB3', '#B38CFF', '#7FD1FF', '#FFC46B', '#8BE39A', '#FF9A8B'];
  pans.forEach((c, i) => { b += circle(40 + (i % 3) * 46, 30 + (h - 46) * 0.3 + Math.floor(i / 3) * 50, 19, `fill="${c}" stroke="#fff" stroke-width="4"`); });
  b += emoji('lipstick', w - 42, h / 2 + 10, 72, { rot: 20 });
  return b;
}

export function scenes(k) {
  return [
    { name: 'loading', items: [
      { pic: 'Loading_Background.jpg', x: 384, y: 512 },
      { pic: 'Splash_Feet_Spa_MainTool.png', x: 150, y: 170 },
      { pic: 'Splash_MakeupView_DownTool.png', x: 650, y: 170 },
      { pic: 'Splash_MakeupView_DownTool_Btn_6.png', x: 384, y: 820 },
      { pic: 'Loding_Salon_Title.png', x: 384, y: 800 },
      { pic: 'Loading-2.png', x: 384, y: 480 },
    ] },
    { name: 'main', items: [
      { pic: 'MainScreen_bg.jpg', x: 384, y: 512 },
      { pic: 'Language_title_3.png', x: 384, y: 890, ay: 0 },
      { pic: 'MainScreen_char_1.png', x: 384, y: 0, ay: 0 },
      { pic: 'Play_Button.png', x: 670, y: 150 }, { pic: 'Album-Button.png', x: 670, y: 330 },
      { pic: 'More.png', x: 60, y: 630 }, { pic: 'Share-Button.png', x: 60, y: 510 }, { pic: 'Sound-On.png', x: 60, y: 390 },
      { pic: 'Rate-Us.png', x: 60, y: 270 }, { pic: 'Setting-Button.png', x: 60, y: 150, sx: 1.2, sy: 1.2 },
    ] },
    { name: 'levels-top', items: [
      { pic: 'LevelScreen_bg.jpg', x: 384, y: LEVEL_BG_H / 2 - (LEVEL_BG_H * 0.2) },
      ...[1, 2, 3, 4, 5, 6].map((n) => ({ pic: `LevelScreen_Level_${n}.png`, x: [150, 384, 620][(n - 1) % 3], y: [1250, 900][Math.floor((n - 1) / 3)] - LEVEL_BG_H * 0.2, sx: 0.8, sy: 0.8 })),
      { pic: 'Home_Button.png', x: 60, y: 700 },
    ] },
    { name: 'levels-bottom', items: [
      { pic: 'LevelScreen_bg.jpg', x: 384, y: LEVEL_BG_H / 2 },
      ...[4, 5, 6, 7, 8, 9, 10, 11, 12].map((n) => ({ pic: `LevelScreen_Level_${n}.png`, x: [150, 384, 620][(n - 1) % 3], y: [1250, 900, 550, 200][Math.floor((n - 1) / 3)], sx: 0.8, sy: 0.8 })),
      { pic: 'Home_Button.png', x: 60, y: 700 },
    ] },
  ];
}
