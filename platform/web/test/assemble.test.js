// Which asset files the site serves: pictures that lie on an atlas page stay out, except those
// the page's own dialogs show from their files; everything else goes in.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {shippedAssets, streamOrder} = require("../assemble.js");

test("pictures on a page stay out of the site unless the page's scripts name them", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-assemble-"));
  try {
    const assets = path.join(dir, "assets"), page = path.join(dir, "page");
    fs.mkdirSync(assets);
    fs.mkdirSync(page);
    for (const f of ["atlas_a_1.png", "on_page.png", "shown_by_dialog.png", "alone.png", "bg.jpg", "pop.mp3", "atlases.txt"])
      fs.writeFileSync(path.join(assets, f), "x");
    fs.writeFileSync(path.join(assets, "atlases.txt"),
      "# index\npage atlas_a_1.png 64 32\non_page.png\t1 1 10 10\nshown_by_dialog.png\t12 1 10 10\n");
    fs.writeFileSync(path.join(page, "dialogs.js"), 'var pictures = {rate: "shown_by_dialog.png"};\n');
    assert.deepStrictEqual(shippedAssets(assets, page).sort(),
      ["alone.png", "atlas_a_1.png", "atlases.txt", "bg.jpg", "pop.mp3", "shown_by_dialog.png"]);

    fs.unlinkSync(path.join(assets, "atlases.txt"));
    assert.ok(shippedAssets(assets, page).includes("on_page.png"), "without an index every picture ships");
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("the assets stream in stream.txt's order: the loading screen's first, the next screens', pictures and data, sounds, the music last", () => {
  const names = ["a.png", "boom.mp3", "bg.jpg", "music.mp3", "title.png", "list.txt"];
  const cases = [
    ["first title.png\nfirst list.txt\nlast music.mp3\nnext boom.mp3\nnext bg.jpg\n",
     [["title.png", "first"], ["list.txt", "first"], ["boom.mp3"], ["bg.jpg"], ["a.png"], ["music.mp3", "last"]]],
    // Names the site does not ship are passed over; a file named first and last comes first.
    ["# a comment\nfirst gone.png\nfirst music.mp3\nlast music.mp3\nlast gone.mp3\n",
     [["music.mp3", "first"], ["a.png"], ["bg.jpg"], ["title.png"], ["list.txt"], ["boom.mp3"]]],
    ["", [["a.png"], ["bg.jpg"], ["title.png"], ["list.txt"], ["boom.mp3"], ["music.mp3"]]],
    // A picture on an atlas page brings its page, once.
    ["first on_a.png\nfirst also_on_a.png\nnext bg.jpg\n",
     [["a.png", "first"], ["bg.jpg"], ["title.png"], ["list.txt"], ["boom.mp3"], ["music.mp3"]]],
  ];
  const pageOf = new Map([["on_a.png", "a.png"], ["also_on_a.png", "a.png"]]);
  for (const [order, want] of cases) {
    const got = streamOrder(names, order, pageOf).map((e) => [e.name].concat(e.first ? ["first"] : e.last ? ["last"] : []));
    assert.deepStrictEqual(got, want, order);
  }
});

test("the PNGs the site sends are deflated again: the same pixels in fewer bytes, made once per picture", async (t) => {
  const {smallerPngs} = require("../smaller_png.js");
  const sharp = require("sharp");
  const {execFileSync} = require("child_process");
  try { execFileSync("sh", ["-c", "command -v zopflipng"], {stdio: "ignore"}); } catch (e) { t.skip("zopflipng is missing"); return; }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-smaller-"));
  try {
    // A palette picture with see-through parts, deflated as quickly (and loosely) as can be.
    const w = 96, h = 64, raw = Buffer.alloc(w * h * 4);
    for (let i = 0; i < w * h; i++) raw.set([(i % w) * 2, (i / w) * 3, 120, i % 7 ? 255 : 0], i * 4);
    const png = path.join(dir, "a.png"), txt = path.join(dir, "list.txt"), cache = path.join(dir, "cache");
    await sharp(raw, {raw: {width: w, height: h, channels: 4}}).png({palette: true, compressionLevel: 1}).toFile(png);
    fs.writeFileSync(txt, "not a picture");
    const pixels = (f) => sharp(f).ensureAlpha().raw().toBuffer();

    const first = await smallerPngs([png, txt], cache, {jobs: 2});
    assert.strictEqual(first.get(txt), txt);
    assert.notStrictEqual(first.get(png), png);
    assert.ok(fs.statSync(first.get(png)).size < fs.statSync(png).size);
    assert.deepStrictEqual(await pixels(first.get(png)), await pixels(png));
    const madeAt = fs.statSync(first.get(png)).mtimeMs;
    const again = await smallerPngs([png, txt], cache);
    assert.strictEqual(again.get(png), first.get(png));
    assert.strictEqual(fs.statSync(again.get(png)).mtimeMs, madeAt, "an unchanged picture is not made again");

    // A changed picture is made afresh and the old result leaves the cache.
    await sharp(raw, {raw: {width: w, height: h, channels: 4}}).flip().png({palette: true, compressionLevel: 1}).toFile(png);
    const changed = await smallerPngs([png], cache);
    assert.deepStrictEqual(await pixels(changed.get(png)), await pixels(png));
    assert.deepStrictEqual(fs.readdirSync(cache), [path.basename(changed.get(png))]);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
