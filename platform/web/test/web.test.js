// The browser tests: the web build in the system's chromium, firefox-esr and WebKitGTK (see
// browser.js for how each is driven), played with real input. Each check below is one body run
// in every engine (VELVARINE_ENGINES names fewer); the checks after them need what only chromium's
// protocol gives (touch screens, autoplay policy, scripts before the page's own, trusted names).
// Needs build/web/site (tools/build-web.sh) and the headless build whose walkthroughs give the
// input and the picture to compare with (VELVARINE_BINARY, default build/debug/platform/velvarine).
"use strict";
const {describe, it, before} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {execFileSync} = require("child_process");
const {launch, openGame, site, enginesToTest, lanes} = require("./browser.js");
const {replay} = require("./replay.js");
const {compare, spread} = require("./pictures.js");

const repo = path.resolve(__dirname, "..", "..", "..");
const out = path.join(repo, "build", "web", "test-out");
const binary = process.env.VELVARINE_BINARY || path.join(repo, "build", "debug", "platform", "velvarine");

// Upper bounds only (each wait ends as soon as its condition holds), wide enough for a busy
// machine: reaching the main screen in real time takes the loading screen's own seconds and the
// whole site's download; anything else is what follows at once.
const toMainScreen = 180000;
const soon = 30000;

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
  let b;
  try {
    b = await launch(launchOptions);
    return await fn(b, s);
  } finally {
    if (b) await b.cleanup();
    await s.close();
  }
}

// The canvas as it is on the screen, once the browser has drawn a frame since the call.
async function canvasShot(g, file) {
  const clip = await g.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    resolve({x: r.left, y: r.top, width: r.width, height: r.height});
  }))));
  return g.screenshot(file, clip);
}

const errorsIn = (lines) => lines.filter((l) => /^pageerror| missing |refused by the page's policy/.test(l));

// The grown-up gate the game draws: the number it asks for (read from the game, as a grown-up
// reads its words) typed as taps on its keypad, then OK (design units, y up; the keypad of
// bridge/GrownUpGate.cpp); answered "right", "wrong" or "closed". The one place that knows how
// the gate looks.
async function answerGate(g, how) {
  await g.until(() => Module._velvarine_gate_number() > 0, undefined, soon);
  const want = await g.evaluate(() => Module._velvarine_gate_number());
  const column = [172, 384, 596], row = [506, 380, 254, 128];
  const key = (d) => (d === 0 ? "tap 384 128" : `tap ${column[(d - 1) % 3]} ${row[Math.floor((d - 1) / 3)]}`);
  const wrong = Math.floor(want / 10) * 10 + ((want % 10) + 1) % 10;
  const taps = how === "closed" ? ["tap 596 128"]
    : String(how === "right" ? want : wrong).split("").map((c) => key(Number(c))).concat(["tap 172 128"]);
  await replay(g, taps.flatMap((t) => [t, "wait 0.1"]));
  assert.equal(await g.evaluate(() => Module._velvarine_gate_number()), 0, `${how}: the gate is still up`);
}

// Lets the held game step a quarter second at a time until a console line from `from` on
// matches (the game's own steps carry what the page posts to it).
async function stepUntil(g, re, from, timeout = soon) {
  const end = Date.now() + timeout;
  while (!g.lines.slice(from).some((l) => re.test(l))) {
    if (Date.now() > end) throw new Error(`no console line ${re} within ${timeout} ms:\n${g.lines.slice(from).join("\n")}`);
    await replay(g, ["wait 0.25"]);
  }
}

// From the back spa's completion view to the grown-ups' album, showing its newest picture: the
// open fan's menu button and the back key, each let through by the page's Leave, to the main
// screen; the gear held for the corner (screens/Baby_setting_panel.cpp) past the gate; the
// corner's Album row (screens/GrownUpsCorner.cpp). Design units, y up.
async function toGrownUpsAlbum(g) {
  for (const [lines, scene] of [[["tap 60 840"], "LevelScreen"], [["wait 1", "key back"], "Mainscreen"]]) {
    const from = g.lines.length;
    await replay(g, lines);
    await stepUntil(g, / host keybackNativeAdDialog$/, from);
    await g.until(() => Module.dialogs.showing() !== null, undefined, soon);
    await g.click("#dialog button.yes");
    await stepUntil(g, new RegExp(` scene ${scene}$`), from);
  }
  await replay(g, ["wait 1.5", "down 60 150", "wait 3.3", "up 60 150", "wait 0.5"]);
  await answerGate(g, "right");
  await replay(g, ["wait 0.5", "tap 384 437", "wait 0.5"]);
}
// The grown-ups' album's keys beside each other where the page can share (screens/AlbumView.cpp).
const albumKeys = {share: "tap 514 95", delete: "tap 254 95"};

// Holds the browser's PNG encoders (an OffscreenCanvas's and a canvas's) until
// window.letEncode(); window.encodesHeld counts what was asked of them.
function holdEncoders() {
  const held = [];
  window.encodesHeld = 0;
  window.letEncode = () => held.splice(0).forEach((go) => go());
  const hold = (proto, method) => {
    if (!proto || !proto[method]) return;
    const own = proto[method];
    proto[method] = function (...args) {
      window.encodesHeld++;
      return new Promise((resolve) => held.push(() => resolve(own.apply(this, args))));
    };
  };
  hold(window.OffscreenCanvas && OffscreenCanvas.prototype, "convertToBlob");
  hold(HTMLCanvasElement.prototype, "toBlob");
}

// A first visit played to the back spa's completion view, with the browser's encoders held: the
// look's picture waits for its PNG. The page's url comes along for a reload.
async function backSpaDoneWithEncodersHeld(b, s) {
  const url = s.url + "?seed=1&hold";
  const g = await openGame(b, url);
  await g.waitLine(/ album restored 0$/, toMainScreen);
  await g.evaluate(holdEncoders);
  await replay(g, scripts.back_spa);
  return {g, url};
}

// Width and height of a PNG's bytes (its header chunk).
const pngSize = (b) => ({png: b[0] === 0x89 && b[1] === 0x50, width: (b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19]) >>> 0,
                         height: (b[20] << 24 | b[21] << 16 | b[22] << 8 | b[23]) >>> 0});

// ---- the checks every engine runs ----

async function loadsToMainScreen(engine) {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1");
    await g.waitLine(/ scene Loading_Screen$/, toMainScreen);
    await g.until(() => window.velvarineFirstFrame > 0, undefined, toMainScreen);
    // The browser's store keeps no last-good copy by design: nothing to say about one.
    assert.deepEqual(g.lines.filter((l) => /store-failed/.test(l)), []);
    assert.ok(await g.evaluate(() => document.getElementById("loading").classList.contains("done")), "the progress bar stays over the game");
    assert.ok(await spread(await canvasShot(g, path.join(out, `loading_${engine}.png`))) > 10, "the loading screen is blank");
    await g.waitLine(/ scene Mainscreen$/, toMainScreen);
    assert.deepEqual(errorsIn(g.lines), []);
  }, {launchOptions: {engine}});
}

// The back spa by input to its completion view, its picture beside the headless build's at the
// same step; where the browser has a touch screen, a second finger during a stroke changes
// nothing. Every request of the play goes to the page's own origin.
async function backSpa(engine) {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1&hold");
    await g.waitLine(/ scene Loading_Screen$/, toMainScreen);
    const lines = scripts.back_spa;
    // The soap's first stroke: the first touch of the script made of single moves.
    const down = lines.findIndex((l) => l.startsWith("down "));
    let from = 0;
    await replay(g, lines, {
      // A second finger lands far from the first, moves and lifts while the first goes on, in
      // the steps of the first one's moves (so the game's steps stay those of the headless run).
      async before(i, line, fingers) {
        if (i === down) from = g.lines.length;
        if (!fingers.multi) return;
        if (i === down + 6) await fingers.start(1, 120, 300);
        if (i === down + 7) await fingers.moveTo(1, 160, 320);
        if (i === down + 8) await fingers.moveTo(1, 200, 340);
        if (i === down + 9) await fingers.end(1);
      },
    });
    const during = g.lines.slice(from);
    if (process.env.VELVARINE_WEB_VERBOSE) fs.writeFileSync(path.join(out, `back_spa_log_${engine}.txt`), during.join("\n"));
    const loops = during.filter((l) => / sound Bubble_playing\.mp3 \d+ loop$/.test(l));
    assert.equal(loops.length, 2, "the soap sound starts once per stroke (two strokes):\n" + during.join("\n"));
    // The replay ends with the game held at the step of the headless build's picture. A first
    // completion view asks for no rating: nothing covers the celebration.
    await g.waitLine(/ rate not asked: completion view 1 of the first 2$/, soon);
    assert.equal(await g.evaluate(() => Module.dialogs.showing()), null, "a question covers the celebration");
    const shot = await canvasShot(g, path.join(out, `back_spa_${engine}.png`));
    await g.evaluate(() => Module._velvarine_hold_at(-1));
    const m = await compare(shot, path.join(out, "back_spa_completion.png"));
    console.log(`${engine}: back spa completion view against the headless build's: mean difference ${m.meanDiff.toFixed(2)}, ` +
                `far pixels ${(100 * m.farShare).toFixed(2)}%`);
    assert.ok(m.meanDiff < 2 && m.farShare < 0.01, `the pictures differ: ${JSON.stringify(m)}`);
    assert.deepEqual(errorsIn(g.lines), []);
    await g.goto("about:blank");  // the last requests are noted on leaving (webkit)
    const origin = new URL(s.url).origin;
    const elsewhere = g.requests.filter((u) => !u.startsWith(origin + "/") && !/^(blob|data|about):/.test(u));
    assert.deepEqual(elsewhere, [], "the page asked another origin");
    assert.ok(g.requests.length > 5, `only ${g.requests.length} requests seen`);
  }, {launchOptions: {engine}});
}

// An item unlocked by a watched video stays unlocked after a reload and in a new tab.
async function unlockSurvives(engine) {
  await withGame(async (b, s) => {
    const url = s.url + "?seed=1&hold";
    let g = await openGame(b, url);
    await replay(g, scripts.makeup_unlock);
    assert.ok(g.lines.some((l) => / host callRewardedVideo$/.test(l)), "the locked item asked for no video");
    await g.until(() => Module.dialogs.showing() !== null, undefined, soon);
    await g.click("#dialog button.yes");
    await replay(g, ["wait 0.5"]);  // the answer takes effect at the next step
    const saved = await g.evaluate(() => Object.keys(localStorage).filter((k) => /:lence\[2\]$/.test(k)).map((k) => localStorage.getItem(k)));
    assert.deepEqual(saved, ["b1"], "the unlock was not saved in the browser");
    // A store so full that not even the write probe fits still gives back what it holds (plain
    // WebDriver runs nothing before a page's own scripts, so WebKit is not given one).
    const full = () => { Storage.prototype.setItem = function () { throw new DOMException("full", "QuotaExceededError"); }; };
    const hows = engine === "webkit" ? ["reload", "new tab"] : ["reload", "new tab", "a full store"];
    for (const how of hows) {
      if (how === "reload") {
        await g.goto(url);
      } else {
        const next = await openGame(b, url, how === "a full store" ? {beforeLoad: full} : {});
        await g.close();
        g = next;
      }
      const from = g.lines.length;
      await replay(g, scripts.makeup_unlock);
      const after = g.lines.slice(from);
      assert.ok(!after.some((l) => / host callRewardedVideo$/.test(l)), `${how}: the unlocked item asked for a video again`);
      assert.ok(after.some((l) => / sound texture_change\.mp3 \d+$/.test(l)), `${how}: the unlocked item was not put on:\n${after.join("\n")}`);
    }
  }, {launchOptions: {engine}});
}

// More games waits behind the grown-up gate and then opens nothing: a grown-up's right answer,
// the gate closed, and a child's wrong one (last: it shuts the gate for ten seconds).
async function gate(engine) {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1&hold");
    let first = true;
    for (const [how, passes] of [["right", true], ["closed", false], ["wrong", false]]) {
      const from = g.lines.length;
      // The fan takes a tap again a second after the last one.
      await replay(g, first ? scripts.more_games : ["wait 1"].concat(scripts.more_games.slice(-2)));
      first = false;
      await answerGate(g, how);
      await replay(g, ["wait 0.2"]);
      const after = g.lines.slice(from);
      assert.ok(after.some((l) => l.endsWith(` host gate ${passes ? "pass" : "fail"}`)), `${how}:\n${after.join("\n")}`);
      assert.equal(after.some((l) => l.endsWith("host: the phone would open the page with more games")), passes, `${how}: ${after.join("\n")}`);
    }
    assert.deepEqual(errorsIn(g.lines), [], "the gate's pictures");
  }, {launchOptions: {engine}});
}

// After a first visit, with the server gone (every engine's way of being offline: Firefox over
// BiDi and plain WebDriver have no offline switch), a reload reaches the main screen. The site is
// under a folder of the server's, as a static host may put it.
async function offlineReload(engine) {
  await withGame(async (b, s) => {
    const g = await openGame(b, s.url + "?seed=1");
    await g.waitLine(/ scene Mainscreen$/, toMainScreen);
    assert.ok(await g.evaluate(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active))), "no offline worker");
    await s.server.stop();
    const from = g.lines.length;
    await g.goto(s.url + "?seed=1");
    await g.waitLine(/ scene Mainscreen$/, toMainScreen, from);
    assert.deepEqual(errorsIn(g.lines.slice(from)), []);
  }, {serveOptions: {base: "/our/games/velvarine/"}, launchOptions: {engine}});
}

// The completion view's look is in the album at once, while the browser still makes its PNG:
// the grown-ups' album shows it and shares it then. The PNG is the browser's, not the game's,
// and the picture is there after a reload.
async function albumAtOnce(engine) {
  await withGame(async (b, s) => {
    const {g, url} = await backSpaDoneWithEncodersHeld(b, s);
    const canvas = await g.evaluate(() => ({width: Module.canvas.width, height: Module.canvas.height}));
    // No share sheet in these browsers: the picture comes as a download, caught here.
    await g.evaluate(() => {
      window.offered = [];
      HTMLAnchorElement.prototype.click = function () { window.offered.push(this.href); };
      navigator.canShare = undefined;
    });
    await toGrownUpsAlbum(g);
    await replay(g, [albumKeys.share, "wait 0.5"]);
    await g.until(() => window.offered.length > 0, undefined, soon);
    const offered = await g.evaluate(async () => Array.from(new Uint8Array(await (await fetch(window.offered[0])).arrayBuffer()).slice(0, 24)));
    assert.deepEqual(pngSize(offered), {png: true, ...canvas}, "the waiting picture was not shared");
    assert.ok(await g.evaluate(() => window.encodesHeld) > 0, "the browser's encoder was not asked");
    assert.ok(!g.lines.some((l) => / album kept /.test(l)), "kept before the browser made its PNG:\n" + g.lines.join("\n"));

    await g.evaluate(() => window.letEncode());
    const kept = await g.waitLine(/ album kept \S+\.png \(/, soon);
    const name = /^T album kept (\S+\.png) \(browser PNG\)$/.exec(kept.slice(kept.indexOf("T album")));
    assert.ok(name, kept);
    const from = g.lines.length;
    await g.goto(url);
    await g.waitLine(/ album restored 1$/, toMainScreen, from);
    const there = await g.evaluate(() => FS.readdir("/album").filter((n) => n.endsWith(".png")));
    assert.deepEqual(there, [name[1]]);
    const bytes = await g.evaluate((n) => Array.from(FS.readFile("/album/" + n).slice(0, 24)), name[1]);
    assert.deepEqual(pngSize(bytes), {png: true, ...canvas}, "after the reload");
    assert.deepEqual(errorsIn(g.lines), []);
  }, {launchOptions: {engine}});
}

const checks = [
  ["the page loads from the local server, shows the loading screen and reaches the main screen", loadsToMainScreen],
  ["input plays the back spa to its completion view, which looks like the headless build's, asking only the page's own origin", backSpa],
  ["an item unlocked by a watched video stays unlocked after a reload and in a new tab", unlockSurvives],
  ["more games waits behind the grown-up gate, answered right, closed or wrong, and then opens nothing", gate],
  ["an offline reload after the first visit reaches the main screen", offlineReload],
  ["the completion view's look is in the album at once, shared from it while the browser makes its PNG, and there after a reload", albumAtOnce],
];

// The engines side by side, and the chromium-only tests beside them, each group's tests a lane
// or two at a time.

describe("the web build in a browser", {concurrency: true}, () => {
  before(record);

  for (const engine of enginesToTest()) {
    describe(engine, {concurrency: lanes}, () => {
      for (const [name, check] of checks) it(name, () => check(engine));
    });
  }

  describe("chromium only", {concurrency: lanes, skip: !enginesToTest().includes("chromium")}, () => {
    it("the first touch wakes the sound up and still reaches the game", async () => {
      await withGame(async (b, s) => {
        const g = await openGame(b, s.url + "?seed=1&hold");
        await g.waitLine(/ scene Loading_Screen$/, toMainScreen);
        const lines = scripts.back_spa;
        const tap = lines.findIndex((l) => l.startsWith("tap "));  // the main screen's play button
        await replay(g, lines.slice(0, tap));
        // Headless chromium lets a page sound without a touch whatever the autoplay policy says: the
        // sound is put to sleep as a phone's browser keeps it until the first touch.
        await g.evaluate(() => Module.webAudio.setHidden(true));
        await g.until(() => Module.webAudio.state() === "suspended", undefined, soon);
        const from = g.lines.length;
        await replay(g, [lines[tap], "wait 1"]);
        await g.waitLine(/ scene LevelScreen$/, soon, from);
        await g.until(() => Module.webAudio.state() === "running", undefined, soon);
      }, {launchOptions: {extraArgs: ["--autoplay-policy=document-user-activation-required"]}});
    });

    it("a missing asset file (404) is logged and the game goes on", async () => {
      const gone = "Loding_Salon_Title.png";
      await withGame(async (b, s) => {
        const g = await openGame(b, s.url + "?seed=1");
        await g.waitLine(/ scene Mainscreen$/, toMainScreen);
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
          await replay(g, lines.slice(0, tap + 1).concat(["wait 1"]));
          assert.ok(g.lines.some((l) => / scene LevelScreen$/.test(l)), `${name}: the play button led nowhere`);
          assert.ok(!g.lines.some((l) => /^pageerror/.test(l)), `${name}: ` + g.lines.filter((l) => /^pageerror/.test(l)).join("\n"));
          assert.deepEqual(await g.evaluate(() => Object.keys(localStorage).filter((k) => k !== "velvarine:probe")), [],
                           `${name}: something was kept`);
        });
      }
    });

    // Where the browser's own encoder is missing or refuses, the game makes the PNG (a frame
    // later); where the database refuses, the picture stays for the visit. `made`: whose PNG;
    // `restored`: what the reload gives back (null: the database said no).
    const albumRefusals = [
      {name: "a browser without an OffscreenCanvas: a page canvas makes the PNG", made: "browser", restored: 1,
       refuse: () => { delete window.OffscreenCanvas; }},
      {name: "a browser without a PNG encoder of its own", made: "game", restored: 1,
       refuse: () => { delete OffscreenCanvas.prototype.convertToBlob; delete HTMLCanvasElement.prototype.toBlob; }},
      {name: "a browser's encoder that refuses", made: "game", restored: 1, refuse: () => {
        OffscreenCanvas.prototype.convertToBlob = () => Promise.reject(new DOMException("no", "EncodingError"));
        HTMLCanvasElement.prototype.toBlob = (done) => setTimeout(() => done(null), 0);
      }},
      {name: "a browser that refuses the database", made: "browser", restored: null,
       refuse: () => { IDBFactory.prototype.open = () => { throw new DOMException("no", "SecurityError"); }; }},
    ];
    for (const c of albumRefusals) {
      it(`the album keeps the completion view's look with ${c.name}`, async () => {
        await withGame(async (b, s) => {
          const url = s.url + "?seed=1&hold";
          const g = await openGame(b, url, {beforeLoad: c.refuse});
          await g.waitLine(/ album (restored 0|not kept by this browser: .*)$/, toMainScreen);
          await replay(g, scripts.back_spa);
          await stepUntil(g, / album kept /, 0);
          const kept = g.lines.find((l) => / album kept /.test(l));
          const m = / album kept (\S+\.png) \((\w+) PNG\)/.exec(kept);
          assert.ok(m && m[2] === c.made, kept);
          assert.equal(g.lines.some((l) => / no PNG by the browser /.test(l)), c.made === "game", "said why the game makes it");
          if (c.restored === null) assert.match(kept, /, for this visit only: not kept by the browser: /);
          const size = await g.evaluate((n) => {
            const b = FS.readFile("/album/" + n);
            return [b[0], (b[16] << 24 | b[17] << 16 | b[18] << 8 | b[19]) >>> 0, Module.canvas.width];
          }, m[1]);
          assert.deepEqual(size, [0x89, size[2], size[2]], "the picture in /album");
          const from = g.lines.length;
          await g.goto(url);
          if (c.restored === null) return;
          await g.waitLine(/ album restored \d+$/, toMainScreen, from);
          assert.deepEqual(await g.evaluate(() => FS.readdir("/album").filter((n) => n.endsWith(".png"))), [m[1]]);
          assert.deepEqual(errorsIn(g.lines), []);
        });
      });
    }

    it("a picture deleted from the album while the browser makes its PNG is never written", async () => {
      await withGame(async (b, s) => {
        const {g, url} = await backSpaDoneWithEncodersHeld(b, s);
        await toGrownUpsAlbum(g);
        await replay(g, [albumKeys.delete, "wait 0.5"]);
        const deleted = await g.waitLine(/ album deleted \S+\.png$/, soon);
        await g.evaluate(() => window.letEncode());
        await g.until(() => window.encodesHeld > 0, undefined, soon);
        // The browser's PNG comes, and the game steps on past it.
        await replay(g, ["wait 1"]);
        assert.ok(!g.lines.some((l) => / album kept /.test(l)), deleted + "\n" + g.lines.filter((l) => / album /.test(l)).join("\n"));
        assert.deepEqual(await g.evaluate(() => FS.readdir("/album").filter((n) => n !== "." && n !== "..")), []);
        const from = g.lines.length;
        await g.goto(url);
        await g.waitLine(/ album restored 0$/, toMainScreen, from);
        assert.deepEqual(errorsIn(g.lines), []);
      });
    });

    it("sharing, let through by the grown-up, offers the picture of the look as a PNG", async () => {
      await withGame(async (b, s) => {
        const g = await openGame(b, s.url + "?seed=1&hold");
        // No share sheet in a headless browser: the picture comes as a download, caught here.
        await g.evaluate(() => {
          window.offered = [];
          HTMLAnchorElement.prototype.click = function () { window.offered.push({name: this.download, href: this.href}); };
        });
        const from = g.lines.length;
        await replay(g, scripts.share);
        await answerGate(g, "right");
        await replay(g, ["wait 0.5"]);
        await g.until(() => window.offered.length > 0, undefined, soon);
        const offered = await g.evaluate(async () => {
          const o = window.offered[0];
          const bytes = new Uint8Array(await (await fetch(o.href)).arrayBuffer());
          return {name: o.name, head: Array.from(bytes.slice(0, 8)), size: bytes.length};
        });
        assert.match(offered.name, /^Velvarine .*\.png$/);
        assert.deepEqual(offered.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
        assert.ok(offered.size > 10000, `a picture of ${offered.size} bytes`);
        assert.ok(g.lines.slice(from).some((l) => l.endsWith(" picture offered")), g.lines.slice(from).join("\n"));
        assert.deepEqual(errorsIn(g.lines), []);
      });
    });

    // A tablet's way in: the machine by a name that is not localhost. Over https with a
    // certificate from ./play --web --https's authority (chromium told to trust it, as the tablet
    // is), the page is a secure context, keeps itself and plays offline; over plain http at that
    // name it is not, and still plays.
    it("at a network name, https gives the offline worker and plain http still plays", async () => {
      const {certificateFor, spkiHash} = require("../certs.js");
      const name = "velvarine-tablet.test";
      const ca = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-ca-"));
      try {
        const made = certificateFor(ca, {names: [name]});
        const tls = {cert: fs.readFileSync(made.cert), key: fs.readFileSync(made.key)};
        await withGame(async (b, s) => {
          const port = s.server.address().port;
          const plain = await openGame(b, `http://${name}:${port}/?seed=1`);
          await plain.waitLine(/ scene Mainscreen$/, toMainScreen);
          assert.deepEqual(await plain.evaluate(() => [isSecureContext, "serviceWorker" in navigator]), [false, false]);
          await plain.close();

          const g = await openGame(b, `https://${name}:${port}/?seed=1`);
          await g.waitLine(/ scene Mainscreen$/, toMainScreen);
          assert.equal(await g.evaluate(() => isSecureContext), true);
          assert.ok(await g.evaluate(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active))), "no offline worker");
          await s.server.stop();
          const from = g.lines.length;
          await g.goto();
          await g.waitLine(/ scene Mainscreen$/, toMainScreen, from);
          assert.deepEqual(errorsIn(g.lines.slice(from)), []);
        }, {serveOptions: {tls}, launchOptions: {extraArgs: [
          `--host-resolver-rules=MAP ${name} 127.0.0.1`, `--ignore-certificate-errors-spki-list=${spkiHash(made.cert)}`,
        ]}});
      } finally {
        fs.rmSync(ca, {recursive: true, force: true});
      }
    });
  });
});
