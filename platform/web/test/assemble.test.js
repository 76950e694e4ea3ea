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
