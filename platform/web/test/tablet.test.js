// What a tablet's browser gets from the page: the picture shared as a PNG or downloaded (never
// nothing), durable storage and full screen asked for, the grid inside the safe area, and a
// canvas of at most 2x its CSS size and ~4 million pixels. Each check is a function of a browser
// engine.
"use strict";
const {describe, it} = require("node:test");
const assert = require("node:assert/strict");
const {launch, openGame, site} = require("./browser.js");

const engines = [{
  name: "chromium", launch,
  async safeArea(page, insets) {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets});
  },
}];

async function withPage(engine, fn, {url = "?seed=1", beforeLoad, width, height, dpr} = {}) {
  const s = await site();
  const b = await engine.launch(width ? {width, height} : {});
  if (dpr) b.viewport.deviceScaleFactor = dpr;
  try {
    const g = await openGame(b, s.url + url, {beforeLoad});
    return await fn(g);
  } finally {
    await b.cleanup();
    await s.close();
  }
}

// The share sheet as each kind of browser has it (none; one that refuses; one that shares; one
// the grown-up closes), and what must come of offering the picture.
const sheets = {
  "no share sheet": {sheet: null, shared: false, downloaded: true, outcome: "downloaded"},
  "a share sheet that refuses": {sheet: "NotAllowedError", shared: true, downloaded: true, outcome: "downloaded"},
  "a share sheet that shares": {sheet: "ok", shared: true, downloaded: false, outcome: "shared"},
  "a share sheet the grown-up closes": {sheet: "AbortError", shared: true, downloaded: false, outcome: "closed"},
};

async function offersThePicture(engine, {sheet, shared, downloaded, outcome}) {
  await withPage(engine, async (g) => {
    const got = await g.page.evaluate(async (sheet) => {
      const seen = {shared: null, downloaded: null};
      HTMLAnchorElement.prototype.click = function () { seen.downloaded = {name: this.download, href: this.href}; };
      const png = async (blob) => Array.from(new Uint8Array(await blob.arrayBuffer()).slice(0, 8));
      if (sheet === null) {
        delete Navigator.prototype.share;
        delete Navigator.prototype.canShare;
        navigator.share = undefined;
      } else {
        navigator.canShare = (data) => !!(data.files && data.files.length);
        navigator.share = (data) => {
          seen.shared = data.files[0];  // the PNG is there when the sheet is asked for
          if (sheet === "ok") return Promise.resolve();
          return Promise.reject(new DOMException("no", sheet));
        };
      }
      const w = 40, h = 30, rgba = new Uint8Array(w * h * 4).fill(200);
      const outcome = await velvarineShare(rgba, w, h);
      return {
        outcome,
        shared: seen.shared && {name: seen.shared.name, head: await png(seen.shared)},
        downloaded: seen.downloaded && {name: seen.downloaded.name, head: await png(await (await fetch(seen.downloaded.href)).blob())},
      };
    }, sheet);
    assert.equal(got.outcome, outcome);
    const pngHead = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    for (const [what, want] of [["shared", shared], ["downloaded", downloaded]]) {
      assert.equal(!!got[what], want, `${what}: ${JSON.stringify(got)}`);
      if (want) {
        assert.match(got[what].name, /^Velvarine .*\.png$/);
        assert.deepEqual(got[what].head, pngHead);
      }
    }
  }, {url: ""});
}

// Durable storage asked for once; full screen asked for by the first touch only, not by a mouse.
async function asksOfTheBrowser(engine) {
  const spy = () => {
    window.asked = {persist: 0, fullScreen: 0};
    if (navigator.storage) {
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => { window.asked.persist++; return Promise.resolve(true); };
    }
    Element.prototype.requestFullscreen = function () { window.asked.fullScreen++; return Promise.resolve(); };
  };
  await withPage(engine, async (g) => {
    await g.waitLine(/ scene Loading_Screen$/);
    await g.page.mouse.click(380, 500);
    const afterClick = await g.page.evaluate(() => window.asked.fullScreen);
    await g.page.touchscreen.tap(380, 500);
    await g.page.touchscreen.tap(380, 520);
    assert.deepEqual(await g.page.evaluate(() => window.asked), {persist: 1, fullScreen: 1});
    assert.equal(afterClick, 0, "a mouse click asked for full screen");
  }, {beforeLoad: spy});
}

// Window and screen, and the drawing ratio the canvas must have.
const screens = {
  "a tablet at dpr 1": {width: 768, height: 1024, dpr: 1, ratio: 1},
  "a tablet at dpr 2": {width: 768, height: 1024, dpr: 2, ratio: 2},
  "a phone at dpr 3 draws as at dpr 2": {width: 768, height: 1024, dpr: 3, ratio: 2},
  "a big window at dpr 2 keeps to ~4 M pixels": {width: 1200, height: 1600, dpr: 2, ratio: Math.sqrt(4e6 / (1200 * 1600))},
};

async function drawsWithinBudget(engine, {width, height, dpr, ratio}) {
  await withPage(engine, async (g) => {
    await g.waitLine(/ scene Loading_Screen$/);
    const c = await g.page.evaluate(() => {
      const e = document.getElementById("canvas"), r = e.getBoundingClientRect();
      return {w: e.width, h: e.height, cssW: r.width, cssH: r.height};
    });
    assert.ok(Math.abs(c.w / c.cssW - ratio) < 0.01 && Math.abs(c.h / c.cssH - ratio) < 0.01, JSON.stringify(c));
    assert.ok(c.w * c.h <= 4.02e6, `${c.w} x ${c.h} pixels`);
  }, {width, height, dpr});
}

async function keepsToTheSafeArea(engine) {
  const insets = {top: 60, bottom: 34, left: 20, right: 20};
  await withPage(engine, async (g) => {
    await g.waitLine(/ scene Loading_Screen$/);
    await engine.safeArea(g.page, insets);
    await g.page.evaluate(() => window.dispatchEvent(new Event("resize")));
    const r = await g.page.evaluate(() => {
      const b = document.getElementById("canvas").getBoundingClientRect();
      return {left: b.left, top: b.top, right: innerWidth - b.right, bottom: innerHeight - b.bottom, width: b.width};
    });
    for (const side of ["top", "bottom", "left", "right"]) assert.ok(r[side] >= insets[side] - 0.5, `${side}: ${JSON.stringify(r)}`);
    assert.ok(Math.abs(r.top - insets.top) < 0.5 || Math.abs(r.left - r.right) < 0.5, "the grid is not fitted to the safe area");
    assert.ok(r.width > 600, `the grid shrank to ${r.width}`);
  });
}

for (const engine of engines) {
  describe(`the page on a tablet, in ${engine.name}`, {concurrency: true}, () => {
    for (const [name, c] of Object.entries(sheets)) it(`sharing with ${name}`, () => offersThePicture(engine, c));
    it("asks for durable storage, and for full screen at the first touch", () => asksOfTheBrowser(engine));
    for (const [name, c] of Object.entries(screens)) it(`the canvas's pixels: ${name}`, () => drawsWithinBudget(engine, c));
    it("the grid keeps inside the safe area", () => keepsToTheSafeArea(engine));
  });
}
