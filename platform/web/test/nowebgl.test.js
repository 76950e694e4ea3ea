// A browser that cannot draw: the page says so in words for a grown-up, with the game's picture,
// instead of a progress bar that never ends, whether WebGL is switched off in the browser, or
// refused to the page's first question or only to the game's own context. One check, a
// function of a browser engine and a way of refusing.
"use strict";
const {describe, it} = require("node:test");
const assert = require("node:assert/strict");
const {launch, openGame, site} = require("./browser.js");

const engines = [{name: "chromium", launch, switchedOff: ["--disable-3d-apis"]}];

// What the page is given instead of WebGL, as a script run before the page's own.
const refuseFrom = (nth) => new Function(`
  const get = HTMLCanvasElement.prototype.getContext;
  let asked = 0;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    if (/webgl/.test(type) && ++asked >= ${nth}) return null;
    return get.call(this, type, ...rest);
  };`);

const ways = (engine) => ({
  "switched off in the browser": {launchOptions: {extraArgs: engine.switchedOff}, fetchesGame: false},
  "refused to the page": {beforeLoad: refuseFrom(1), fetchesGame: false},
  "refused to the game's own context": {beforeLoad: refuseFrom(2), fetchesGame: true},
});

async function saysItCannotDraw(engine, way) {
  const s = await site();
  const requested = new Set();
  s.server.on("request", (req) => requested.add(new URL(req.url, "http://x").pathname));
  const b = await engine.launch(way.launchOptions || {});
  try {
    const g = await openGame(b, s.url, {beforeLoad: way.beforeLoad});
    await g.page.waitForFunction(() => !document.getElementById("cannot-draw").hidden, {timeout: 60000, polling: 100});
    const shown = await g.page.evaluate(async () => {
      const box = document.getElementById("cannot-draw");
      const img = box.querySelector("img");
      await img.decode().catch(() => {});
      const r = box.getBoundingClientRect();
      return {text: box.innerText, picture: img.naturalWidth, width: r.width,
              bar: getComputedStyle(document.getElementById("loading")).display};
    });
    assert.match(shown.text, /cannot draw/i);
    assert.match(shown.text, /WebGL/);
    assert.ok(shown.picture > 0, "the game's picture is missing");
    assert.ok(shown.width > 0, "the words are not on screen");
    assert.equal(shown.bar, "none", "the progress bar still shows");
    assert.ok(!g.lines.some((l) => /^pageerror/.test(l)), g.lines.join("\n"));
    // Told before anything big is fetched, where the page can tell by itself.
    assert.equal(requested.has("/velvarine.wasm"), way.fetchesGame);
  } finally {
    await b.cleanup();
    await s.close();
  }
}

for (const engine of engines) {
  describe(`a browser that cannot draw, in ${engine.name}`, {concurrency: true}, () => {
    for (const [name, way] of Object.entries(ways(engine))) it(`WebGL ${name}`, () => saysItCannotDraw(engine, way));
  });
}
