// The particle pictures, drawn as SVG and rasterised with sharp. Most are white or very
// light so that each effect's colours (and the node's tint, for the balloons) show
// through: a particle's colour multiplies its picture.

const svg = (size, body) =>
  `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">${body}</svg>`;

const starPath = (cx, cy, outer, inner, points = 5, turn = -90) => {
  const pts = [];
  for (let i = 0; i < points * 2; i++) {
    const r = i % 2 ? inner : outer;
    const a = ((turn + (i * 180) / points) * Math.PI) / 180;
    pts.push(`${(cx + r * Math.cos(a)).toFixed(2)},${(cy + r * Math.sin(a)).toFixed(2)}`);
  }
  return `M${pts.join('L')}Z`;
};

export const textures = {
  // four-pointed twinkle with a soft halo: background sparkle, rings, glitter
  'particle_sparkle.png': svg(
    64,
    `<defs><radialGradient id="h"><stop offset="0" stop-color="#fff" stop-opacity="0.55"/>
      <stop offset="0.3" stop-color="#fff" stop-opacity="0.12"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
     <circle cx="32" cy="32" r="30" fill="url(#h)"/>
     <path d="M32 1 C33.5 25 39 30.5 63 32 C39 33.5 33.5 39 32 63 C30.5 39 25 33.5 1 32 C25 30.5 30.5 25 32 1Z" fill="#fff"/>
     <path d="M32 14 C33 29 35 31 50 32 C35 33 33 35 32 50 C31 35 29 33 14 32 C29 31 31 29 32 14Z" fill="#fff" transform="rotate(45 32 32)" fill-opacity="0.7"/>`
  ),
  // a plump five-pointed star with rounded corners and a faint inner shade
  'particle_star.png': svg(
    64,
    `<path d="${starPath(32, 34, 29, 13)}" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
     <path d="${starPath(32, 34, 17, 8)}" fill="#f2f2f2"/>
     <ellipse cx="24" cy="22" rx="5" ry="3" fill="#fff" transform="rotate(-30 24 22)"/>`
  ),
  // a round, friendly heart with a small shine
  'particle_heart.png': svg(
    64,
    `<path d="M32 56 C12 42 4 32 4 20 C4 10 12 4 20 4 C26 4 30 8 32 12 C34 8 38 4 44 4 C52 4 60 10 60 20 C60 32 52 42 32 56Z" fill="#f4f4f4"/>
     <ellipse cx="18" cy="17" rx="6" ry="4" fill="#fff" transform="rotate(-35 18 17)"/>`
  ),
  // soft round glow: air, spray mist
  'particle_glow.png': svg(
    64,
    `<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>
      <stop offset="0.5" stop-color="#fff" stop-opacity="0.45"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
     <circle cx="32" cy="32" r="32" fill="url(#g)"/>`
  ),
  // a long, soft streak of moving air, lying along the x axis: the dryer blows sideways
  'particle_wind.png': svg(
    64,
    `<defs><radialGradient id="w"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
     <ellipse cx="32" cy="32" rx="31" ry="7" fill="url(#w)"/>
     <path d="M6 36 C20 30 40 42 58 34" fill="none" stroke="#fff" stroke-opacity="0.6" stroke-width="2" stroke-linecap="round"/>`
  ),
  // a soft cloud puff: steam
  'particle_puff.png': svg(
    64,
    `<defs><radialGradient id="p"><stop offset="0" stop-color="#fff" stop-opacity="0.8"/>
      <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>
      <filter id="b"><feGaussianBlur stdDeviation="3"/></filter></defs>
     <g filter="url(#b)"><circle cx="26" cy="34" r="18" fill="url(#p)"/><circle cx="40" cy="28" r="16" fill="url(#p)"/>
     <circle cx="36" cy="40" r="14" fill="url(#p)"/></g>`
  ),
  // a water droplet with a highlight
  'particle_drop.png': svg(
    64,
    `<path d="M32 6 C38 20 50 30 50 42 C50 52 42 60 32 60 C22 60 14 52 14 42 C14 30 26 20 32 6Z" fill="#eef7ff" fill-opacity="0.9"/>
     <ellipse cx="25" cy="42" rx="4" ry="7" fill="#fff"/>`
  ),
  // a little rounded rectangle of paper: confetti
  'particle_confetti.png': svg(64, `<rect x="16" y="8" width="32" height="48" rx="7" fill="#fff"/><rect x="16" y="8" width="12" height="48" rx="6" fill="#ececec"/>`),
  // a light balloon with its knot and string; the effect's tint gives its colour
  'particle_balloon.png': svg(
    128,
    `<defs><radialGradient id="s" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="#fff"/>
      <stop offset="0.7" stop-color="#f3f3f3"/><stop offset="1" stop-color="#d9d9d9"/></radialGradient></defs>
     <path d="M64 88 C62 100 70 108 64 126" fill="none" stroke="#e6e6e6" stroke-width="2"/>
     <ellipse cx="64" cy="46" rx="36" ry="42" fill="url(#s)"/>
     <path d="M58 92 L70 92 L64 86Z" fill="#dedede"/>
     <ellipse cx="50" cy="30" rx="8" ry="13" fill="#fff" transform="rotate(25 50 30)"/>`
  ),
  // a clipped nail: a thin pale crescent
  'particle_nail.png': svg(64, `<path d="M6 28 C18 48 46 48 58 28 C46 40 18 40 6 28Z" fill="#fffaf6" stroke="#d9b3a6" stroke-width="2.5" stroke-linejoin="round"/>`),
  // a plucked hair: a short dark curl
  'particle_hair.png': svg(64, `<path d="M14 52 C22 40 20 26 30 18 C38 12 46 14 52 8" fill="none" stroke="#3b281d" stroke-width="4.5" stroke-linecap="round"/>`),
};
