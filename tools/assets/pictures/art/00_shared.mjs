// Pictures several screens share: markers, brushes, drops, badges, the dimmer.
export function pictures(k) {
  const { doc, defs, rad, circle, ellipse, path, rect, emoji, drop, lin, f } = k;
  const out = [];
  const add = (name, w, h, body) => out.push({ name, svg: doc(w, h, body) });

  // The hidden hit marker of most tools, and the visible pimples of the back spa.
  add('Pimpal.png', 30, 30,
    defs(rad('p', '#FFE1D8', '#F2767A', { cx: 0.42, cy: 0.38, r: 0.62 })) +
    circle(15, 15, 13.5, 'fill="#F7A399" opacity="0.55"') +
    circle(15, 15, 10, 'fill="url(#p)"') +
    circle(12.5, 12, 3.2, 'fill="#FFF6E8" opacity="0.95"'));

  // A soft round brush: white in the middle fading to nothing at the rim.
  add('fire.png', 32, 32,
    defs(`<radialGradient id="b" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff" stop-opacity="1"/><stop offset="0.55" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>`) +
    circle(16, 16, 16, 'fill="url(#b)"'));

  // A water drop (face spa drops, hair spa drops at twice the size, beard drops).
  add('WaterDrops.png', 28, 40, drop(14, 20, 38, 'd'));

  // The completion view's dimmer: plain black, the game sets its opacity.
  add('black_bg.png', 768, 1024, rect(0, 0, 768, 1024, 0, 'fill="#000"'));

  // The lock badge on even items of the nail decoration and the boy's dress-up: the game puts it
  // at the centre of its item, so the picture is the item's width (the items end at the screen's
  // right edge) and a little taller, and the badge sits on the item's top left corner, leaving
  // the item itself in view.
  const { ITEM } = k;
  const pad = 6, br = 16, bx = br, by = pad + 10;
  add('lock.png', ITEM.w, ITEM.h + 2 * pad,
    defs(rad('l', '#FFFFFF', '#FFE3F1', { r: 0.7 })) +
    circle(bx, by + 1, br - 1, 'fill="#000" opacity="0.18"') +
    circle(bx, by, br - 1.5, 'fill="url(#l)" stroke="#FF7DB8" stroke-width="3"') +
    emoji('locked', bx, by + 1, br * 1.45));

  // The free-with-a-video badge of the makeup and girl's dress-up items: a small play symbol.
  add('Getfree.png', 64, 46,
    defs(lin('gf', '#FF6FAE', '#E0338A')) +
    rect(3, 3, 58, 40, 12, 'fill="url(#gf)" stroke="#fff" stroke-width="3"') +
    rect(14, 12, 26, 22, 5, 'fill="#fff"') +
    path('M40 18 L52 11 L52 35 L40 28 Z', 'fill="#fff"') +
    path('M22 16.5 L32 23 L22 29.5 Z', 'fill="#E0338A"'));

  return out;
}
