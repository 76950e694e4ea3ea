// A lost WebGL context in the middle of an activity (WEBGL_lose_context, as a tablet's browser
// drops it under memory pressure): the game plays on while it is gone, and once it is back every
// picture shows again; the back spa played on to its completion view looks as the headless
// build's does. Needs build/web/site and the headless build (VELVARINE_BINARY).
"use strict";
const {describe, it, before} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const {execFileSync} = require("child_process");
const {launch, openGame, site} = require("./browser.js");
const {replay} = require("./replay.js");
const {compare} = require("./pictures.js");

const repo = path.resolve(__dirname, "..", "..", "..");
const out = path.join(repo, "build", "web", "test-out", "context-loss");
const binary = process.env.VELVARINE_BINARY || path.join(repo, "build", "debug", "platform", "velvarine");

describe("a lost WebGL context", () => {
  let scripts;
  before(() => {
    fs.mkdirSync(out, {recursive: true});
    execFileSync("python3", [path.join(__dirname, "record_scripts.py"), binary, out], {
      stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"},
    });
    scripts = JSON.parse(fs.readFileSync(path.join(out, "scripts.json"), "utf8"));
  });

  it("is given back mid-activity with every picture, and play goes on to the completion view", async () => {
    const s = await site();
    let b;
    try {
      b = await launch();
      const g = await openGame(b, s.url + "?seed=1&hold");
      await g.waitLine(/ scene Loading_Screen$/, 180000);
      const lines = scripts.back_spa;
      // Lost before the activity's second stroke, given back after it: that stroke is played
      // while nothing can be drawn.
      const downs = lines.map((l, i) => (l.startsWith("down ") ? i : -1)).filter((i) => i >= 0);
      assert.ok(downs.length >= 2, "the back spa's script has two strokes");
      const loseAt = downs[1];
      const giveBackAt = lines.findIndex((l, i) => i > loseAt && l.startsWith("up ")) + 1;
      await replay(g, lines, {
        async before(i) {
          if (i === loseAt) {
            const from = g.lines.length;
            await g.evaluate(() => {
              window.velvarineLoseContext = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
              window.velvarineLoseContext.loseContext();
            });
            await g.waitLine(/took the WebGL context away/, 30000, from);
          }
          if (i === giveBackAt) {
            const from = g.lines.length;
            await g.evaluate(() => window.velvarineLoseContext.restoreContext());
            await g.waitLine(/WebGL context is back/, 30000, from);
          }
        },
      });
      // A first completion view asks for no rating: the celebration is all there is to see.
      await g.waitLine(/ rate not asked: completion view 1 of the first 2$/, 30000);
      const clip = await g.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        resolve({x: r.left, y: r.top, width: r.width, height: r.height});
      }))));
      const shot = await g.screenshot(path.join(out, "back_spa_after_context_loss.png"), clip);
      const m = await compare(shot, path.join(out, "back_spa_completion.png"));
      console.log(`back spa completion view after a lost context, web against headless: mean difference ${m.meanDiff.toFixed(2)}, far pixels ${(100 * m.farShare).toFixed(2)}%`);
      assert.ok(m.meanDiff < 2 && m.farShare < 0.01, `the pictures differ: ${JSON.stringify(m)}`);
      assert.ok(!g.lines.some((l) => / missing /.test(l) || /^pageerror/.test(l)), g.lines.filter((l) => /missing|pageerror/.test(l)).join("\n"));
    } finally {
      if (b) await b.cleanup();
      await s.close();
    }
  });
});
