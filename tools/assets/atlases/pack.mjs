// Packing pictures into atlas pages: pure functions, no files (build.mjs does the reading and
// writing). Every picture sits inside a one-pixel gutter that repeats its edge pixels, so a
// scaled sprite samples exactly what its own texture's clamped edge gave it and nothing of its
// neighbours.

export const PAGE_SIZE = 1024;
export const GUTTER = 1;
// Pictures at least this big keep their own texture: whole-screen backgrounds would leave
// little room on a page and are drawn alone anyway.
export const ALONE_PIXELS = 512 * 512;

// The groups to pack: each screen's pictures that no other screen loads, and one "shared" group
// of the pictures two or more screens load. `screens` maps a screen to its picture names;
// `sizes` maps a name to {width, height} (names without a size are left out: missing pictures);
// `alone` is a set of names that must keep their own texture (repeat-wrapped ones).
export function groups(screens, sizes, alone = new Set()) {
  const users = new Map();
  for (const [screen, names] of Object.entries(screens))
    for (const name of names) users.set(name, (users.get(name) ?? new Set()).add(screen));
  const packable = (name) => {
    const s = sizes[name];
    return s && !alone.has(name) && s.width * s.height < ALONE_PIXELS &&
      s.width + 2 * GUTTER <= PAGE_SIZE && s.height + 2 * GUTTER <= PAGE_SIZE;
  };
  const out = {};
  for (const [name, who] of [...users].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
    if (!packable(name)) continue;
    const group = who.size > 1 ? 'shared' : [...who][0];
    (out[group] ??= []).push(name);
  }
  return out;
}

// Places the pictures of one group on as few pages as shelf packing finds: tallest first, each
// shelf as high as its first picture. Gives [{width, height, places: [{name, x, y, width,
// height}]}], x and y the picture's top-left pixel on its page (inside the gutter); a page is
// cut down to the height it uses, rounded up to a multiple of 4.
export function pack(names, sizes) {
  const order = [...names].sort((a, b) => sizes[b].height - sizes[a].height || sizes[b].width - sizes[a].width || (a < b ? -1 : 1));
  const pages = [];
  let page = null, shelfY = 0, shelfH = 0, cursorX = 0;
  const newPage = () => {
    page = { width: PAGE_SIZE, height: PAGE_SIZE, places: [] };
    pages.push(page);
    shelfY = 0; shelfH = 0; cursorX = 0;
  };
  for (const name of order) {
    const w = sizes[name].width + 2 * GUTTER, h = sizes[name].height + 2 * GUTTER;
    if (!page) newPage();
    if (cursorX + w > PAGE_SIZE) { shelfY += shelfH; shelfH = 0; cursorX = 0; }
    if (shelfY + h > PAGE_SIZE) newPage();
    page.places.push({ name, x: cursorX + GUTTER, y: shelfY + GUTTER, width: sizes[name].width, height: sizes[name].height });
    cursorX += w;
    shelfH = Math.max(shelfH, h);
  }
  for (const p of pages) {
    const used = Math.max(...p.places.map((q) => q.y + q.height + GUTTER));
    p.height = Math.min(PAGE_SIZE, Math.ceil(used / 4) * 4);
  }
  return pages;
}

// Copies one straight-alpha RGBA picture onto a page (RGBA, page.width wide) at its place,
// with its edge pixels repeated into the gutter around it.
export function blit(pageRgba, pageWidth, place, rgba) {
  const { x, y, width: w, height: h } = place;
  for (let row = -GUTTER; row < h + GUTTER; row++) {
    const srcRow = Math.min(h - 1, Math.max(0, row));
    for (let col = -GUTTER; col < w + GUTTER; col++) {
      const srcCol = Math.min(w - 1, Math.max(0, col));
      const s = (srcRow * w + srcCol) * 4, d = ((y + row) * pageWidth + (x + col)) * 4;
      pageRgba[d] = rgba[s]; pageRgba[d + 1] = rgba[s + 1]; pageRgba[d + 2] = rgba[s + 2]; pageRgba[d + 3] = rgba[s + 3];
    }
  }
}

// The index the engine reads: a "page FILE WIDTH HEIGHT" line, then one "NAME<TAB>X Y W H" line
// per picture on it (names may hold spaces).
export function indexText(pagesByFile) {
  let text = '# Atlas pages and the pictures on them, written by tools/assets/atlases/build.mjs\n';
  for (const [file, p] of pagesByFile) {
    text += `page ${file} ${p.width} ${p.height}\n`;
    for (const q of p.places) text += `${q.name}\t${q.x} ${q.y} ${q.width} ${q.height}\n`;
  }
  return text;
}

const SOUND = /\.(mp3|wav|ogg|flac)$/i;
export const isSound = (name) => SOUND.test(name);

// The effects list the engine decodes ahead: each screen's sound names under "[screen]".
export function soundsText(screens) {
  let text = '# The effects each screen plays, written by tools/assets/atlases/build.mjs\n';
  for (const [screen, names] of Object.entries(screens)) {
    const sounds = names.filter(isSound);
    if (sounds.length) text += `[${screen}]\n${sounds.join('\n')}\n`;
  }
  return text;
}

// Reads the screens list: "[screen]" lines, each followed by its picture and sound names; "#"
// starts a comment line.
export function parseScreens(text) {
  const screens = {};
  let current = null;
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const head = /^\[(.+)\]$/.exec(line);
    if (head) { current = head[1]; screens[current] ??= []; continue; }
    if (current) screens[current].push(line);
  }
  return screens;
}
