// The smallest file that still looks like the full-colour picture: a palette PNG (libimagequant,
// through sharp) or a lower JPEG quality when a perceptual measure cannot tell it from the
// original, else the full-colour picture.
//
// The measure is SSIM on luma, over 8 x 8 blocks, of the picture laid on black and on white (so
// a change of transparency shows as much as a change of colour), and the colour difference
// (CIE76 delta E in Lab) of each block's mean colour. A palette version is kept only if the mean
// SSIM and the worst block's both stay above their limits and no block's colour moves by more
// than `worstColour` (about one just-noticeable difference): the mean catches an overall shift,
// the worst block the banding of one smooth gradient, the colour a hue the palette lacked.
import sharp from 'sharp';

export const LIMITS = { mean: 0.985, worstBlock: 0.9, worstColour: 6 };
const BLOCK = 8;

async function rgba(png) {
  const { data, info } = await sharp(png).toColourspace('srgb').ensureAlpha().raw().toBuffer({ resolveWithObject: true });
  return { data, width: info.width, height: info.height };
}

// Luma of the picture laid on a background of grey level `bg` (0 or 255), as an eye at the
// tablet's distance sees it: a small blur (1 2 1 each way) first, so the fine grain of
// dithering is averaged away as it is on the screen while banding and colour shifts remain.
export function lumaOver(img, bg) {
  const { width: w, height: h } = img;
  const y = new Float32Array(w * h);
  for (let i = 0; i < w * h; i++) {
    const a = img.data[i * 4 + 3] / 255;
    const l = 0.299 * img.data[i * 4] + 0.587 * img.data[i * 4 + 1] + 0.114 * img.data[i * 4 + 2];
    y[i] = l * a + bg * (1 - a);
  }
  return blur(blur(y, w, h, 1, w), h, w, w, 1);
}

// One pass of the 1 2 1 kernel along lines of `len` samples `step` apart, `count` lines
// `stride` apart; the edges repeat.
function blur(src, count, len, stride, step) {
  const out = new Float32Array(src.length);
  for (let l = 0; l < count; l++) {
    const base = l * stride;
    for (let k = 0; k < len; k++) {
      const prev = src[base + Math.max(0, k - 1) * step], next = src[base + Math.min(len - 1, k + 1) * step];
      out[base + k * step] = (prev + 2 * src[base + k * step] + next) / 4;
    }
  }
  return out;
}

// SSIM of two luma planes over BLOCK x BLOCK tiles: the mean over the tiles and the worst tile.
export function blockSsim(a, b, width, height) {
  const c1 = (0.01 * 255) ** 2;
  const c2 = (0.03 * 255) ** 2;
  let sum = 0;
  let count = 0;
  let worst = 1;
  for (let by = 0; by < height; by += BLOCK) {
    for (let bx = 0; bx < width; bx += BLOCK) {
      let n = 0, ma = 0, mb = 0;
      const h = Math.min(BLOCK, height - by), w = Math.min(BLOCK, width - bx);
      for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
        const i = (by + y) * width + bx + x;
        ma += a[i]; mb += b[i]; n++;
      }
      ma /= n; mb /= n;
      let va = 0, vb = 0, cov = 0;
      for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
        const i = (by + y) * width + bx + x;
        va += (a[i] - ma) ** 2; vb += (b[i] - mb) ** 2; cov += (a[i] - ma) * (b[i] - mb);
      }
      va /= n; vb /= n; cov /= n;
      const s = ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      sum += s; count++;
      worst = Math.min(worst, s);
    }
  }
  return { mean: count ? sum / count : 1, worst };
}

function srgbToLinear(c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}
const LINEAR = Float32Array.from({ length: 256 }, (_, i) => srgbToLinear(i));

// Lab of one linear-light RGB colour (D65 white).
function lab(r, g, b) {
  const f = (t) => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116);
  const x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
}

// The largest delta E between the mean colours (linear light, laid on `bg`) of the same block.
export function worstBlockColour(a, b, bg) {
  const { width, height } = a;
  const back = LINEAR[bg];
  let worst = 0;
  for (let by = 0; by < height; by += BLOCK) {
    for (let bx = 0; bx < width; bx += BLOCK) {
      const ma = [0, 0, 0], mb = [0, 0, 0];
      let n = 0;
      for (let y = by; y < Math.min(height, by + BLOCK); y++) for (let x = bx; x < Math.min(width, bx + BLOCK); x++) {
        const i = (y * width + x) * 4;
        const aa = a.data[i + 3] / 255, ab = b.data[i + 3] / 255;
        for (let c = 0; c < 3; c++) {
          ma[c] += LINEAR[a.data[i + c]] * aa + back * (1 - aa);
          mb[c] += LINEAR[b.data[i + c]] * ab + back * (1 - ab);
        }
        n++;
      }
      const la = lab(ma[0] / n, ma[1] / n, ma[2] / n), lb = lab(mb[0] / n, mb[1] / n, mb[2] / n);
      worst = Math.max(worst, Math.hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]));
    }
  }
  return worst;
}

// How close `candidate` looks to `original` (both decoded RGBA of one size): the lower of the
// two backgrounds' figures.
export function likeness(original, candidate) {
  let mean = 1, worst = 1, colour = 0;
  for (const bg of [0, 255]) {
    const s = blockSsim(lumaOver(original, bg), lumaOver(candidate, bg), original.width, original.height);
    mean = Math.min(mean, s.mean);
    worst = Math.min(worst, s.worst);
    colour = Math.max(colour, worstBlockColour(original, candidate, bg));
  }
  return { mean, worst, colour };
}

const looksAlike = (seen, limits) => seen.mean >= limits.mean && seen.worst >= limits.worstBlock && seen.colour <= limits.worstColour;

// A palette of fewer colours than the picture could have (libimagequant's quality 90 of 100:
// about a third fewer bytes), kept only where the look check passes with a wider margin, so
// that soft gradients (a blush, a shadow) keep their full palette.
export const FEWER_COLOURS = { quality: 90, limits: { mean: 0.99, worstBlock: 0.95, worstColour: 3 } };

// `fullColour` is the picture as a full-colour PNG. Returns the PNG to keep and how it was chosen.
// The palettes of `fewer` ({quality, limits}) are tried first, in turn, then libimagequant's
// best (as many colours as the picture needs, up to 256) under `limits`.
export async function faithfulPng(fullColour, limits = LIMITS, fewer = []) {
  const original = await rgba(fullColour);
  let reason = 'no smaller as a palette';
  for (const step of [...fewer, { quality: 100, limits }]) {
    const palette = await sharp(fullColour).png({ palette: true, quality: step.quality, effort: 10, compressionLevel: 9, dither: 1.0 }).toBuffer();
    if (palette.length >= fullColour.length) continue;
    const seen = likeness(original, await rgba(palette));
    const figures = `mean ${seen.mean.toFixed(4)}, worst block ${seen.worst.toFixed(3)}, colour ${seen.colour.toFixed(2)}`;
    if (looksAlike(seen, step.limits)) return { png: palette, palette: true, quality: step.quality, reason: figures };
    reason = `looks different as a palette (${figures})`;
  }
  return { png: fullColour, palette: false, reason };
}

// The smallest JPEG of `qualities` (best first) that looks like the picture `full` (a lossless
// raster of it, e.g. a full-colour PNG), encoded by `encode(quality)`. The best quality when
// none of the smaller ones does.
export async function faithfulJpeg(full, encode, qualities, limits = LIMITS) {
  const original = await rgba(full);
  let kept = await encode(qualities[0]);
  for (const q of qualities.slice(1)) {
    const jpeg = await encode(q);
    if (!looksAlike(likeness(original, await rgba(jpeg)), limits)) break;
    kept = jpeg;
  }
  return kept;
}
