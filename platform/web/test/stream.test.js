// The game on screen first: with only the loading screen's files arrived (the server holds the
// rest of the asset pack back), the loading screen plays whole and, past its own time, waits
// with its look; once the rest arrives the main screen comes, nothing missing, and the music,
// streamed last, plays. One check, a function of a browser engine.
"use strict";
const {describe, it} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const http = require("http");
const path = require("path");
const {launch, openGame, site} = require("./browser.js");
const {spread} = require("./pictures.js");

const out = path.resolve(__dirname, "..", "..", "..", "build", "web", "test-out");
const engines = [{name: "chromium", launch}];

// The site, its asset pack sent up to the end of the loading screen's files and the rest only
// once release() is called.
async function holdingSite() {
  const s = await site();
  const list = JSON.parse(fs.readFileSync(path.join(s.dir, "assets.json"), "utf8"));
  const firstBytes = list.filter((f) => f.first).reduce((n, f) => n + 8 + Buffer.byteLength(f.name) + f.size, 0);
  let release;
  const released = new Promise((r) => { release = r; });
  const front = http.createServer((req, res) => {
    if (new URL(req.url, "http://x").pathname !== "/assets.pack") return s.server.emit("request", req, res);
    const pack = fs.readFileSync(path.join(s.dir, "assets.pack"));
    res.writeHead(200, {"Content-Type": "application/octet-stream", "Content-Length": pack.length, "Cache-Control": "no-cache"});
    res.write(pack.subarray(0, firstBytes));
    released.then(() => res.end(pack.subarray(firstBytes)));
  });
  await new Promise((r) => front.listen(0, "127.0.0.1", r));
  return {
    url: `http://127.0.0.1:${front.address().port}/`, release,
    async close() {
      release();
      front.closeAllConnections();
      await new Promise((r) => front.close(r));
      await s.close();
    },
  };
}

const checks = {
  async "the loading screen plays on its own files and waits with its look for the rest"(engine) {
    fs.mkdirSync(out, {recursive: true});
    const s = await holdingSite();
    const b = await engine.launch();
    try {
      const g = await openGame(b, s.url + "?seed=1");
      await g.waitLine(/ scene Loading_Screen$/);
      // Past the loading screen's own 11 seconds of game time, still on it.
      await g.page.waitForFunction(() => Module._velvarine_time() > 12, {timeout: 60000, polling: 200});
      const clip = await g.page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return {x: r.left, y: r.top, width: r.width, height: r.height};
      });
      const shot = path.join(out, "loading_waiting.png");
      await g.page.screenshot({path: shot, clip});
      assert.ok(await spread(shot) > 10, "the waiting loading screen is blank");
      assert.ok(!g.lines.some((l) => / scene Mainscreen$/.test(l)), "the main screen came without its files");
      assert.deepEqual(await g.page.evaluate(() => Module.webAudio.sounding()), [], "music that has not arrived sounds");
      s.release();
      await g.waitLine(/ scene Mainscreen$/, 60000);
      await g.page.waitForFunction(() => Module.webAudio.sounding().includes("Quillamoor.mp3"), {timeout: 30000, polling: 200});
      const bad = g.lines.filter((l) => / missing /.test(l) || /^pageerror/.test(l));
      assert.deepEqual(bad, [], "something was missing");
    } finally {
      await b.cleanup();
      await s.close();
    }
  },
};

for (const engine of engines) {
  describe(`streaming in ${engine.name}`, () => {
    for (const [name, check] of Object.entries(checks)) it(name, () => check(engine));
  });
}
