// Tools and spots that several spa activities share.
export function pictures(k) {
  const { doc, defs, lin, rad, rect, circle, ellipse, path, g, emoji, f, lighten, darken, drop, nid } = k;
  const out = [];
  const add = (name, w, h, body) => out.push({ name, svg: doc(w, h, body) });

  // A lather spot: a small cluster of soap bubbles.
  const bub = (cx, cy, r) => {
    const id = nid('bb');
    return defs(rad(id, '#FFFFFF', '#BFE6FF', { cx: 0.35, cy: 0.3, r: 0.75, o1: 0.95, o2: 0.75 })) +
      circle(cx, cy, r, `fill="url(#${id})" stroke="#8CCBF2" stroke-width="1.6"`) +
      ellipse(cx - r * 0.35, cy - r * 0.38, r * 0.28, r * 0.18, 'fill="#fff"');
  };
  add('face_spa_babble.png', 60, 60, bub(24, 34, 19) + bub(42, 24, 14) + bub(40, 44, 11) + bub(18, 15, 8));

  add('Feet_Spa_drop_feetspa.png', 30, 42, drop(15, 21, 40, 'd'));
  add('Feet_Spa_drop_2_feetspa.png', 26, 36, drop(13, 18, 34, 'd'));

  // The soap in hand, with a little foam.
  add('Feet_Spa_soap_Use.png', 150, 120, emoji('soap', 75, 64, 112, { rot: -12 }) + bub(30, 28, 14) + bub(118, 30, 11) + bub(128, 52, 8));

  // The hand shower: a round head up and to the right, its handle running down. Held by the handle
  // at the anchor (0.6, 0.8) of the back, feet and beard spas, by the head's rim at (0.9, 0.2) in
  // the hair spa. 168 wide, so waiting at the back spa's (700, 854) the whole picture is on screen.
  const sw = 168, sh0 = 240;
  const hid = nid('sh'), mid = nid('sm');
  const hc = [112, 78], tilt = -40, ha = 54, hb = 44;
  const onHead = (u, v) => {
    const t = (tilt * Math.PI) / 180;
    return [hc[0] + u * Math.cos(t) - v * Math.sin(t), hc[1] + u * Math.sin(t) + v * Math.cos(t)];
  };
  let sh = defs(lin(hid, '#F4F7FB', '#AEB8C6'), rad(mid, '#FFFFFF', '#C9D3DF', { cx: 0.4, cy: 0.35, r: 0.7 }));
  sh += path('M98 226 L106 120', 'stroke="#8D97A6" stroke-width="34" stroke-linecap="round"');
  sh += path('M98 226 L106 120', 'stroke="url(#' + hid + ')" stroke-width="26" stroke-linecap="round"');
  const rot = `transform="rotate(${tilt} ${hc[0]} ${hc[1]})"`;
  sh += ellipse(hc[0], hc[1], ha, hb, `fill="url(#${mid})" stroke="#8D97A6" stroke-width="6" ${rot}`);
  sh += ellipse(hc[0], hc[1], ha * 0.76, hb * 0.72, `fill="#DDE6F0" stroke="#B5C1CF" stroke-width="3" ${rot}`);
  for (let r = 0; r < 3; r++) for (let i = 0; i < 6 + r * 6; i++) {
    const a = (i / (6 + r * 6)) * Math.PI * 2, rr = (r + 1) / 3.6;
    const [x, y] = onHead(Math.cos(a) * rr * ha * 0.76, Math.sin(a) * rr * hb * 0.72);
    sh += circle(x, y, 3.2, 'fill="#5E93C9"');
  }
  sh += circle(hc[0], hc[1], 5, 'fill="#5E93C9"');
  for (const [x, y, hh] of [[30, 40, 20], [22, 100, 16], [40, 160, 14]]) sh += drop(x, y, hh, nid("sd"));
  add('face_spa_Shower_Use.png', sw, sh0, sh);

  // Towels: a soft folded towel.
  const towel = (w, h, c) => k.towel(c);
  // A little smaller than its picture: waiting at the back spa's (700, 854) it stays on screen.
  add('Feet_Spa_towel_Use.png', 170, 130, g(towel(170, 130, '#FF9CCB'), 'transform="translate(85 65) scale(0.88) translate(-85 -65)"'));
  add('face_spa_towel_Use.png', 170, 130, towel(170, 130, '#8ED3F5'));
  add('Hair_Spa_towel_Use.png', 170, 130, towel(170, 130, '#B59CFF'));
  return out;
}
