#!/usr/bin/env node
// Nothing in a screen's background looks like one of its buttons: no picture a button of the
// screen shows (a tool, a category) is drawn again as a decoration of that screen's background,
// where a child would tap it and nothing would happen.
//
//   node check_decorations.mjs
//
// It reads the pictures' SVG recipes (tools/assets/pictures), not the drawn files: each shared
// picture of the emoji set is known by its shapes, wherever and however large it is drawn.
// Exits 1 listing every background that shows one of its screen's button pictures.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pictures = join(root, 'tools', 'assets', 'pictures');
const require = createRequire(join(root, 'tools', 'assets', 'package.json'));
const { collect, readManifest } = await import(pathToFileURL(join(pictures, 'lib', 'recipes.mjs')));

// Each screen's background and the pictures of its buttons (numbered formats with %d).
const SCREENS = [
  { screen: 'face spa', background: 'Spa_bg_brindleholt.jpg', buttons: ['sop_01_brindleholt.png', 'sop_02_brindleholt.png', 'shower_panel_brindleholt.png', 'Towel-button_brindleholt.png', 'Blackheads-button_brindleholt.png', 'pimpleRemover_panel_brindleholt.png', 'tweezer_panel_brindleholt.png', 'Spa_panelMask_02_brindleholt.png', 'Spa_panelMask_03_brindleholt.png', 'Spa_panelMask_brindleholt.png', 'Spa_panelMask02_brindleholt.png', 'cucumber_panel_01_brindleholt.png', 'cucumber_panel_02_brindleholt.png', 'Steamer_panel_brindleholt.png'] },
  { screen: 'hair spa', background: 'Hair_Spa_spa_bg.jpg', buttons: ['HairSpa_button_%d.png'] },
  { screen: 'back spa', background: 'BackSpa_Bg.jpg', buttons: ['Back_Spa_MainTool_%d.png'] },
  { screen: 'nail decoration', background: 'Nail_Decoration_Bg.jpg', buttons: ['Nail_Spa_MainTool_%d.png'] },
  { screen: 'leg spa', background: 'leg_spa_bg_brindleholt.jpg', buttons: ['tweezer_panel_brindleholt.png', 'Leg_Mask_tool_brindleholt.png', 'WX_pannel_brindleholt.png', 'sop_01_brindleholt.png', 'sop_02_brindleholt.png', 'shower_panel_brindleholt.png', 'Towel-button_brindleholt.png'] },
  { screen: 'feet spa', background: 'Feet_Spa_bg.jpg', buttons: ['Feet_Spa_MainTool_%d.png'] },
  { screen: 'makeup', background: 'Makeup_bg.jpg', buttons: ['MakeupView_DownTool_Btn_%d.png'] },
  { screen: 'girl dress-up', background: 'DressupView_bg.jpg', buttons: ['DressupView_DownTool_Btn_%d.png'] },
  { screen: 'beard grooming', background: 'Boy_Beared_BG.jpg', buttons: ['Boy_BearedView_button_%d.png'] },
  { screen: 'boy dress-up', background: 'Boy_DressUp_bg.jpg', buttons: ['Boy_DressUp_Button_%d.png'] },
  { screen: 'cake decoration', background: 'CakeDecoration_bg.jpg', buttons: ['CakeDecoration_cake_%d_panel.png', 'CakeDecoration_cake_use_%d_panel.png', 'CakeDecoration_clipart_%d_panel.png', 'CakeDecoration_toy_%d_panel.png'] },
  { screen: 'room cleaning', background: 'Room_Cleaning_bg.jpg', buttons: ['Room_Cleaning_tool %d.png'] },
];

// The emoji set's pictures by their largest shape: the same path data wherever one is drawn.
const icons = JSON.parse(readFileSync(require.resolve('@iconify-json/fluent-emoji/icons.json'), 'utf8')).icons;
const byShape = new Map();
for (const [name, icon] of Object.entries(icons)) {
  const shapes = [...icon.body.matchAll(/ d="([^"]+)"/g)].map((m) => m[1]);
  if (!shapes.length) continue;
  const largest = shapes.reduce((a, b) => (b.length > a.length ? b : a));
  if (largest.length >= 40 && !byShape.has(largest)) byShape.set(largest, name);
}
export function emojiIn(svg) {
  const found = new Set();
  for (const m of svg.matchAll(/ d="([^"]+)"/g)) {
    const name = byShape.get(m[1]);
    if (name) found.add(name);
  }
  return found;
}

const { recipes } = await collect(readManifest());
const svgOf = new Map(recipes.map((r) => [r.name, r.svg]));
const matching = (pattern) => {
  if (!pattern.includes('%d')) return svgOf.has(pattern) ? [pattern] : [];
  const re = new RegExp('^' + pattern.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace('%d', '\\d+') + '$');
  return [...svgOf.keys()].filter((n) => re.test(n));
};

const failures = [];
for (const s of SCREENS) {
  const bg = svgOf.get(s.background);
  if (!bg) {
    failures.push(`${s.screen}: no recipe for ${s.background}`);
    continue;
  }
  const decorations = emojiIn(bg);
  const buttons = s.buttons.flatMap(matching);
  if (!buttons.length) failures.push(`${s.screen}: no button pictures for ${s.buttons.join(', ')}`);
  for (const b of buttons)
    for (const e of emojiIn(svgOf.get(b)))
      if (decorations.has(e)) failures.push(`${s.screen}: the background shows "${e}", the picture of its button ${b}`);
}
if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`decorations: ${SCREENS.length} backgrounds, none shows a button of its screen`);
