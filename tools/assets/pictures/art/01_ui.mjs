// Buttons and panels shared by the screens: the settings fans, corner buttons, arrows,
// tool panels.
import { iconButton, palette, arrowButton } from '../lib/ui.mjs';

export function pictures(k) {
  const { doc, defs, lin, rad, rect, circle, path, g, emoji, f, lighten, darken, shadowFilter, nid } = k;
  const out = [];
  const add = (name, svg) => out.push({ name, svg });

  // White glyphs on the coloured buttons: the grey emoji gear and speakers were hard to make out.
  let gear = '';
  for (let i = 0; i < 8; i++) gear += rect(45, 17, 10, 16, 3, `fill="#fff" transform="rotate(${i * 45} 50 51)"`);
  gear += circle(50, 51, 22, 'fill="#fff"') + circle(50, 51, 9, `fill="${palette.purple.c2}"`);
  const speaker = path('M24 42 H36 L52 28 V74 L36 60 H24 Z', 'fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"');
  const waves = path('M62 40 Q70 51 62 62 M70 32 Q84 51 70 70', 'fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"');
  const slash = path('M62 38 L80 64 M80 38 L62 64', 'fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"');
  add('Setting-Button.png', iconButton(100, gear, palette.purple));
  add('Rate-Us.png', iconButton(100, emoji('star', 50, 51, 62), palette.gold));
  add('Sound-On.png', iconButton(100, speaker + waves, palette.green));
  add('Sound-Off.png', iconButton(100, speaker + slash, { c1: '#E7A3B8', c2: '#B4677F' }));
  add('More.png', iconButton(100, emoji('video-game', 50, 51, 60), palette.teal));
  const share = circle(34, 50, 10, 'fill="#fff"') + circle(66, 30, 10, 'fill="#fff"') + circle(66, 70, 10, 'fill="#fff"') +
    path('M34 50 L66 30 M34 50 L66 70', 'stroke="#fff" stroke-width="7" stroke-linecap="round"');
  add('Share-Button.png', iconButton(100, share, palette.blue));
  let grid = '';
  for (let i = 0; i < 9; i++) grid += rect(27 + (i % 3) * 16.5, 27 + Math.floor(i / 3) * 16.5, 13, 13, 3.5, 'fill="#fff"');
  add('Menu-Button.png', iconButton(100, grid, palette.orange));
  // The child's album on the main screen, its close button, and the small clock shown near the
  // end of the day's play.
  add('Album-Button.png', iconButton(100, emoji('framed-picture', 50, 51, 62), palette.orange));
  add('Album-Close.png', iconButton(100, path('M32 32 L68 68 M68 32 L32 68', 'fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round"'), palette.pink));
  add('Playtime_Clock.png', iconButton(100, emoji('alarm-clock', 50, 52, 66), palette.teal));
  add('Home_Button.png', iconButton(110, emoji('house', 55, 54, 66), palette.pink));
  const tri = path('M72 52 L118 90 L72 128 Z', 'fill="#fff" stroke="#fff" stroke-width="14" stroke-linejoin="round"');
  add('Play_Button.png', iconButton(180, tri, palette.green));

  add('Level-next_btn.png', arrowButton(80, 90, 'right'));
  add('Level-pre_btn.png', arrowButton(80, 90, 'left'));
  add('Sidepanel_Next.png', arrowButton(96, 70, 'down', palette.purple));
  add('Sidepanel_Prev.png', arrowButton(96, 70, 'up', palette.purple));

  // Panels: soft candy-pink boards with a white rim.
  const board = (w, h, r, c1, c2) => {
    const id = nid('pn'), sh = nid('ps');
    return doc(w, h, defs(lin(id, c1, c2), shadowFilter(sh, 3, 3, 0.25)) +
      g(rect(5, 5, w - 10, h - 10, r, `fill="url(#${id})" stroke="#fff" stroke-width="6"`) +
        rect(14, 12, w - 28, Math.min(h * 0.3, 60), r * 0.7, 'fill="#fff" opacity="0.25"'), `filter="url(#${sh})"`));
  };
  add('Makeup_Main_Panel.png', board(768, 250, 44, '#FFC4E1', '#F58CC0'));
  add('panel_brindleholt.png', board(768, 140, 36, '#FFD3EA', '#F29AC8'));
  // The item drawer of the nail trays and the boy's dress-up: the picture stands at x 684, its
  // items at x 725 (84 wide), so the board is a drawer pulled out of the screen's right edge.
  const drawer = (w, h, left, r, c1, c2) => {
    const id = nid('dr'), sh = nid('ds');
    return doc(w, h, defs(lin(id, c1, c2), shadowFilter(sh, 3, 3, 0.25)) +
      g(rect(left, 5, w - left + r + 6, h - 10, r, `fill="url(#${id})" stroke="#fff" stroke-width="6"`) +
        rect(left + 9, 12, w - left, Math.min(h * 0.3, 60), r * 0.7, 'fill="#fff" opacity="0.25"'), `filter="url(#${sh})"`));
  };
  add('panel_makeup.png', drawer(170, 660, 74, 34, '#FFE0F0', '#F7A8D0'));
  add('Makeup_Side_Panel.png', board(120, 700, 34, '#FFE0F0', '#F7A8D0'));
  add('Dressup_Main_Panel.png', board(104, 560, 34, '#E5D9FF', '#B79BF2'));
  add('Dressup_Sidebtn_Panel.png', board(140, 640, 38, '#FFE0F0', '#F7A8D0'));
  return out;
}
