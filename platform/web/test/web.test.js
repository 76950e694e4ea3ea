// The browser tests: the web build in the system's chromium, headless, WebGL on its software
// renderer, played with real touch events. Needs build/web/site (tools/build-web.sh) and the
// headless build whose walkthroughs give the touches and the picture to compare with
// (VELVARINE_BINARY, default build/debug/platform/velvarine).
"use strict";
const {describe, it, before} = require("node:test");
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
function record() {
  fs.mkdirSync(out, {recursive: true});
  execFileSync("python3", [path.join(__dirname, "record_scripts.py"), binary, out], {
    stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"},
  });
  scripts = JSON.parse(fs.readFileSync(path.join(out, "scripts.json"), "utf8"));
}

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

// Each test has a browser of its own; they run side by side.
describe("the web build in a browser", {concurrency: true}, () => {
  before(record);

  it("the page loads from the local server, shows the loading screen and reaches the main screen", async () => {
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

  it("real touches play the back spa to its completion view, which looks like the headless build's; a second finger during a stroke changes nothing", async () => {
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
      // The replay ends with the game held at the step of the headless build's picture. A first
      // completion view asks for no rating: nothing covers the celebration.
      await g.waitLine(/ rate not asked: completion view 1 of the first 2$/, 20000);
      assert.equal(await g.page.evaluate(() => Module.dialogs.showing()), null, "a question covers the celebration");
      const shot = await canvasShot(g.page, path.join(out, "back_spa_web.png"));
      await g.page.evaluate(() => Module._velvarine_hold_at(-1));
      const m = await compare(shot, path.join(out, "back_spa_completion.png"));
      console.log(`back spa completion view, web against headless: mean difference ${m.meanDiff.toFixed(2)}, far pixels ${(100 * m.farShare).toFixed(2)}%`);
      assert.ok(m.meanDiff < 2 && m.farShare < 0.01, `the pictures differ: ${JSON.stringify(m)}`);
      assert.ok(!g.lines.some((l) => / missing /.test(l)), "missing assets");
    });
  });

  it("the first touch wakes the sound up and still reaches the game", async () => {
    await withGame(async (b, s) => {
      const g = await openGame(b, s.url + "?seed=1&hold");
      await g.waitLine(/ scene Loading_Screen$/);
      const lines = scripts.back_spa;
      const tap = lines.findIndex((l) => l.startsWith("tap "));  // the main screen's play button
      await replay(g.page, lines.slice(0, tap));
      // Headless chromium lets a page sound without a touch whatever the autoplay policy says: the
      // sound is put to sleep as a phone's browser keeps it until the first touch.
      await g.page.evaluate(() => Module.webAudio.setHidden(true));
      await until(g.page, () => Module.webAudio.state() === "suspended", undefined, 5000);
      const from = g.lines.length;
      await replay(g.page, [lines[tap], "wait 1"]);
      await g.waitLine(/ scene LevelScreen$/, 5000, from);
      await until(g.page, () => Module.webAudio.state() === "running", undefined, 5000);
    }, {launchOptions: {extraArgs: ["--autoplay-policy=document-user-activation-required"]}});
  });

  it("an item unlocked by a watched video stays unlocked after a reload and in a new tab", async () => {
    const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "velvarine-profile-"));
    try {
      await withGame(async (b, s) => {
        const url = s.url + "?seed=1&hold";
        let g = await openGame(b, url);
        await replay(g.page, scripts.makeup_unlock);
        assert.ok(g.lines.some((l) => / host callRewardedVideo$/.test(l)), "the locked item asked for no video");
        await until(g.page, () => Module.dialogs.showing() !== null, undefined, 5000);
        await g.page.click("#dialog button.yes");
        await replay(g.page, ["wait 0.5"]);  // the answer takes effect at the next step
        const saved = await g.page.evaluate(() => Object.keys(localStorage).filter((k) => /:lence\[2\]$/.test(k))
          .map((k) => localStorage.getItem(k)));
        assert.deepEqual(saved, ["b1"], "the unlock was not saved in the browser");

        for (const how of ["reload", "new tab"]) {
          if (how === "reload") {
            await g.goto(url);
          } else {
            await g.page.close();
            g = await openGame(b, url);
          }
          const from = g.lines.length;
          await replay(g.page, scripts.makeup_unlock);
          const after = g.lines.slice(from);
          assert.ok(!after.some((l) => / host callRewardedVideo$/.test(l)), `${how}: the unlocked item asked for a video again`);
          assert.ok(after.some((l) => / sound texture_change\.mp3 \d+$/.test(l)), `${how}: the unlocked item was not put on:\n${after.join("\n")}`);
        }
      }, {launchOptions: {profile}});
    } finally {
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });

  it("a missing asset file (404) is logged and the game goes on", async () => {
    const gone = "Loding_Salon_Title.png";
    await withGame(async (b, s) => {
      const g = await openGame(b, s.url + "?seed=1");
      await g.waitLine(/ scene Mainscreen$/, 30000);
      assert.ok(g.lines.some((l) => l.includes(`could not fetch ${gone} (404)`)), "the failed fetch was not logged");
      assert.ok(g.lines.some((l) => l.endsWith(` missing ${gone}`)), "the game did not report the missing picture");
      assert.ok(!g.lines.some((l) => /^pageerror/.test(l)), g.lines.filter((l) => /^pageerror/.test(l)).join("\n"));
    }, {serveOptions: {missing: [`assets/${gone}`]}});
  });

  it("a browser that refuses to keep the settings still lets the game be played", async () => {
    // Private mode or storage switched off (nothing can be written), and a full store (the probe
    // fits, the game's own keys do not).
    const refusals = {
      "no storage": () => { Storage.prototype.setItem = function () { throw new DOMException("no", "SecurityError"); }; },
      "storage full": () => {
        const set = Storage.prototype.setItem;
        Storage.prototype.setItem = function (k, v) {
          if (k !== "velvarine:probe") throw new DOMException("full", "QuotaExceededError");
          return set.call(this, k, v);
        };
      },
    };
    const lines = scripts.back_spa;
    const tap = lines.findIndex((l) => l.startsWith("tap "));
    for (const [name, refuse] of Object.entries(refusals)) {
      await withGame(async (b, s) => {
        const g = await openGame(b, s.url + "?seed=1&hold", {beforeLoad: refuse});
        await replay(g.page, lines.slice(0, tap + 1).concat(["wait 1"]));
        assert.ok(g.lines.some((l) => / scene LevelScreen$/.test(l)), `${name}: the play button led nowhere`);
        assert.ok(!g.lines.some((l) => /^pageerror/.test(l)), `${name}: ` + g.lines.filter((l) => /^pageerror/.test(l)).join("\n"));
        assert.deepEqual(await g.page.evaluate(() => Object.keys(localStorage).filter((k) => k !== "velvarine:probe")), [],
                         `${name}: something was kept`);
      });
    }
  });

  // The grown-up gate the game draws: the number it asks for (read from the game, as a grown-up
  // reads its words), typed as taps on its keypad, then OK (design units, y up; bridge/GrownUpGate.cpp).
  const gateNumber = (page) => page.evaluate(() => Module._velvarine_gate_number());
  const keyTap = (d) => {
    const column = [172, 384, 596], row = [506, 380, 254, 128];
    return d === 0 ? "tap 384 128" : `tap ${column[(d - 1) % 3]} ${row[Math.floor((d - 1) / 3)]}`;
  };
  const typed = (number) => String(number).split("").map((c) => keyTap(Number(c))).concat(["tap 172 128"]);

  it("more games waits behind the grown-up gate the game draws and then opens nothing", async () => {
    await withGame(async (b, s) => {
      const g = await openGame(b, s.url + "?seed=1&hold");
      let first = true;
      // A grown-up's right answer, the question closed, a child's wrong one (which shuts the gate).
      for (const [how, passes] of [["right", true], ["closed", false], ["wrong", false]]) {
        const from = g.lines.length;
        // The fan takes a tap again a second after the last one.
        await replay(g.page, (first ? scripts.more_games : ["wait 1"].concat(scripts.more_games.slice(-2))).concat(["wait 0.2"]));
        first = false;
        const want = await gateNumber(g.page);
        assert.ok(want >= 100 && want <= 999, `${how}: no grown-up gate: ${want}`);
        const wrong = Math.floor(want / 10) * 10 + ((want % 10) + 1) % 10;
        const taps = how === "closed" ? ["tap 596 128"] : typed(how === "right" ? want : wrong);
        await replay(g.page, taps.flatMap((t) => [t, "wait 0.1"]).concat(["wait 0.2"]));
        assert.equal(await gateNumber(g.page), 0, `${how}: the gate is still up`);
        const after = g.lines.slice(from);
        assert.ok(after.some((l) => l.endsWith(` host gate ${passes ? "pass" : "fail"}`)), `${how}:\n${after.join("\n")}`);
        assert.equal(after.some((l) => l.endsWith("host: the phone would open the page with more games")), passes, `${how}: ${after.join("\n")}`);
      }
    });
  });

  it("sharing, let through by the grown-up, offers the picture of the look as a PNG", async () => {
    await withGame(async (b, s) => {
      const g = await openGame(b, s.url + "?seed=1&hold");
      // No share sheet in a headless browser: the picture comes as a download, caught here.
      await g.page.evaluate(() => {
        window.offered = [];
        HTMLAnchorElement.prototype.click = function () { window.offered.push({name: this.download, href: this.href}); };
      });
      const from = g.lines.length;
      await replay(g.page, scripts.share);
      await replay(g.page, ["wait 0.2"]);
      const want = await gateNumber(g.page);
      assert.ok(want >= 100, `no grown-up gate: ${want}`);
      await replay(g.page, typed(want).flatMap((t) => [t, "wait 0.1"]));
      await replay(g.page, ["wait 0.5"]);
      await g.page.waitForFunction(() => window.offered.length > 0, {timeout: 10000});
      const offered = await g.page.evaluate(async () => {
        const o = window.offered[0];
        const bytes = new Uint8Array(await (await fetch(o.href)).arrayBuffer());
        return {name: o.name, head: Array.from(bytes.slice(0, 8)), size: bytes.length};
      });
      assert.match(offered.name, /^Velvarine .*\.png$/);
      assert.deepEqual(offered.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
      assert.ok(offered.size > 10000, `a picture of ${offered.size} bytes`);
      assert.ok(g.lines.slice(from).some((l) => l.endsWith(" picture offered")), g.lines.slice(from).join("\n"));
    });
  });
});
