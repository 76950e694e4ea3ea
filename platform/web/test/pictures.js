// How closely two screenshots match: both shrunk to a quarter (so that a sparkle a few pixels
// off or a balloon a frame further on counts little), then the mean difference per channel, in
// 0..255, and the share of shrunk pixels that differ by more than a quarter.
"use strict";
const sharp = require("sharp");

async function pixels(input, w, h) {
  return sharp(input).removeAlpha().resize(w, h, {fit: "fill", kernel: "cubic"}).raw().toBuffer();
}

async function compare(a, b, {width = 192, height = 256} = {}) {
  const [pa, pb] = await Promise.all([pixels(a, width, height), pixels(b, width, height)]);
  let sum = 0, far = 0;
  for (let i = 0; i < pa.length; i += 3) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(pa[i + c] - pb[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 64) far++;
  }
  return {meanDiff: sum / pa.length, farShare: far / (pa.length / 3)};
}

// The spread of a picture's grey levels: a blank canvas has none.
async function spread(input) {
  const s = await sharp(input).greyscale().stats();
  return s.channels[0].stdev;
}

module.exports = {compare, spread, sharp};
