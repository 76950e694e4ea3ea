// Which asset files the site serves: pictures that lie on an atlas page stay out, except those
// the page's own dialogs show from their files; everything else goes in.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {shippedAssets} = require("../assemble.js");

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
