// The browser tests: the web build in the system's chromium, headless, WebGL on its software
// renderer, played with real touch events. Needs build/web/site (tools/build-web.sh) and the
// headless build whose walkthroughs give the touches and the picture to compare with
// (VELVARINE_BINARY, default build/debug/platform/velvarine).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const {execFileSync} = require("child_process");
const {launch, openGame, site} = require("./browser.js");
const {replay} = require("./replay.js");
const {compare, spread} = require("./pictures.js");

const repo = path.resolve(__dirname, "..", "..", "..");
const out = path.join(repo, "build", "web", "test-out");
const binary = process.env.VELVARINE_BINARY || path.join(repo, "build", "debug", "platform", "velvarine");

let scripts;
test.before(() => {
  fs.mkdirSync(out, {recursive: true});
  execFileSync("python3", [path.join(__dirname, "record_scripts.py"), binary, out], {
    stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"},
  });
  scripts = JSON.parse(fs.readFileSync(path.join(out, "scripts.json"), "utf8"));
});

// A browser and a server for one test, closed however it ends.
async function withGame(fn, {serveOptions = {}, launchOptions = {}} = {}) {
  const s = await site(serveOptions);
  const b = await launch(launchOptions);
  try {
    return await fn(b, s);
  } finally {
    await b.cleanup();
    await s.close();
  }
}

async function canvasShot(page, file) {
  const clip = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  await page.screenshot({path: file, clip});
  return file;
}

const until = async (page, fn, arg, timeout = 30000) => page.waitForFunction(fn, {timeout, polling: 100}, arg);

test("the page loads from the local server, shows the loading screen and reaches the main screen", async () => {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1");
    await g.waitLine(/ scene Loading_Screen$/);
    await until(g.page, () => window.velvarineFirstFrame > 0);
    assert.ok(await g.page.$eval("#loading", (e) => e.classList.contains("done")), "the progress bar stays over the game");
    await new Promise((r) => setTimeout(r, 500));
    assert.ok(await spread(await canvasShot(g.page, path.join(out, "loading.png"))) > 10, "the loading screen is blank");
    await g.waitLine(/ scene Mainscreen$/, 30000);
    assert.ok(!g.lines.some((l) => / missing /.test(l) || /^pageerror/.test(l)), g.lines.filter((l) => /missing|pageerror/.test(l)).join("\n"));
  });
});

test("real touches play the back spa to its completion view, which looks like the headless build's; a second finger during a stroke changes nothing", async () => {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1&hold");
    await g.waitLine(/ scene Loading_Screen$/);
    const lines = scripts.back_spa;
    // The soap's first stroke: the first touch of the script made of single moves.
    const down = lines.findIndex((l) => l.startsWith("down "));
    const up = lines.findIndex((l, i) => i > down && l.startsWith("up "));
    let from = 0;
    await replay(g.page, lines, {
      // A second finger lands far from the first, moves and lifts while the first goes on, in
      // the steps of the first one's moves (so the game's steps stay those of the headless run).
      async before(i, line, fingers) {
        if (i === down) from = g.lines.length;
        if (i === down + 6) await fingers.start(1, 120, 300);
        if (i === down + 7) await fingers.moveTo(1, 160, 320);
        if (i === down + 8) await fingers.moveTo(1, 200, 340);
        if (i === down + 9) await fingers.end(1);
      },
    });
    const during = g.lines.slice(from);
    if (process.env.VELVARINE_WEB_VERBOSE) fs.writeFileSync(path.join(out, "back_spa_log.txt"), during.join("\n"));
    const loops = during.filter((l) => / sound Bubble_playing\.mp3 \d+ loop$/.test(l));
    assert.equal(loops.length, 2, "the soap sound starts once per stroke (two strokes):\n" + during.join("\n"));
    assert.ok(up > down);
    // The replay ends with the game held at the step of the headless build's picture.
    // The rating question at the end is the page's dialog, kept out of the picture, then
    // answered "later" as the headless host does.
    await until(g.page, () => Module.dialogs.showing() !== null, undefined, 20000);
    await g.page.$eval("#dialog", (e) => { e.style.visibility = "hidden"; });
    const shot = await canvasShot(g.page, path.join(out, "back_spa_web.png"));
    await g.page.$eval("#dialog", (e) => { e.style.visibility = ""; });
    await g.page.click("#dialog button.no");
    await g.page.evaluate(() => Module._velvarine_hold_at(-1));
    const m = await compare(shot, path.join(out, "back_spa_completion.png"));
    console.log(`back spa completion view, web against headless: mean difference ${m.meanDiff.toFixed(2)}, far pixels ${(100 * m.farShare).toFixed(2)}%`);
    assert.ok(m.meanDiff < 2 && m.farShare < 0.01, `the pictures differ: ${JSON.stringify(m)}`);
    assert.ok(!g.lines.some((l) => / missing /.test(l)), "missing assets");
  });
});
