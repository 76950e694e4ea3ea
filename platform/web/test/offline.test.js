// The offline copy in a browser: a first visit fetches each file once, a version that misses a
// file never replaces the whole one, a complete version takes over at a later start and drops
// the old store. Each check is one body run in every engine (VELVARINE_ENGINES names fewer);
// offline is the server stopped (Firefox over BiDi and plain WebDriver have no offline switch).
// The site is a copy of build/web/site that a check turns into its next version in place,
// served at one address.
"use strict";
const {describe, it} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {launch, openGame, enginesToTest, lanes} = require("./browser.js");
const {serve} = require("../serve.js");
const {stampWorker} = require("../assemble.js");

const built = path.resolve(__dirname, "..", "..", "..", "build", "web", "site");
const template = fs.readFileSync(path.join(__dirname, "..", "page", "sw.js"), "utf8");

// A copy of the site served at one address, each request counted by path.
async function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-offline-"));
  fs.cpSync(built, dir, {recursive: true});
  const server = await serve(dir, {pageHook: path.join(__dirname, "page-hook.js")});
  const requests = {};
  // The browser fetches icons (touch and manifest icons) for itself, whenever it likes, as
  // images: not the page's or the worker's download (the page shows no image while it plays).
  server.on("request", (req) => {
    const p = new URL(req.url, "http://x").pathname;
    if (p.startsWith("/icons/") && req.headers["sec-fetch-dest"] === "image") return;
    requests[p] = (requests[p] || 0) + 1;
  });
  return {
    dir, requests, url: `http://127.0.0.1:${server.address().port}/`,
    version: () => /var VERSION = "([^"]+)"/.exec(fs.readFileSync(path.join(dir, "sw.js"), "utf8"))[1],
    // The files the worker keeps, as the server gives it to the browser (the tests' hook too).
    kept: async () => JSON.parse(/var FILES = (\[.*\]);/.exec(await (await fetch(`http://127.0.0.1:${server.address().port}/sw.js`)).text())[1]),
    // The site's next version: a changed page and style, the worker stamped for them; then,
    // if asked, one of its files gone from the server.
    next(label, {lost} = {}) {
      const edit = (f, fn) => fs.writeFileSync(path.join(dir, f), fn(fs.readFileSync(path.join(dir, f), "utf8")));
      edit("index.html", (t) => t.replace("</head>", `<!-- version ${label} -->\n</head>`));
      edit("page.css", (t) => t + `\n/* version ${label} */\n`);
      stampWorker(dir, template);
      if (lost) fs.rmSync(path.join(dir, lost));
    },
    offline: () => server.stop(),
    async close() {
      if (server.listening) await this.offline();
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

async function withSite(engine, fn) {
  const s = await siteCopy();
  let b;
  try {
    b = await launch({engine});
    return await fn(b, s);
  } finally {
    if (b) await b.cleanup();
    await s.close();
  }
}

// Upper bounds only, wide enough for a busy machine: reaching the main screen takes the loading
// screen's own seconds and the whole site's download; a worker's install reads every file.
const toMainScreen = 180000;
const toInstall = 180000;

// Waits for what a page must show or hold, across the page's own reloads.
async function until(g, fn, what, timeout = toInstall) {
  const end = Date.now() + timeout;
  for (;;) {
    const got = await g.evaluate(fn).catch(() => undefined);
    if (got) return got;
    if (Date.now() > end) throw new Error("waited in vain for " + what);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// The worker in control of the page's next start, with nothing more installing.
const settled = () => navigator.serviceWorker.getRegistration().then((reg) =>
  !!(reg && reg.active && reg.active.state === "activated" && !reg.installing));
const stores = () => caches.keys();
const lookForUpdate = () => navigator.serviceWorker.getRegistration().then((reg) => reg.update()).then(() => true, () => true);
const pageText = () => document.documentElement.outerHTML;
const playsWell = (g) => {
  const bad = g.lines.filter((l) => / missing |^pageerror|could not fetch|refused by the page's policy/.test(l));
  assert.deepEqual(bad, [], "files were missing");
};

async function firstVisit(b, s) {
  const g = await openGame(b, s.url + "?seed=1");
  await g.waitLine(/ scene Mainscreen$/, toMainScreen);
  await until(g, settled, "the offline copy");
  return g;
}

// What an engine cannot show here. The page takes what the browser fetched for it from the
// browser's HTTP cache; MiniBrowser's automation session keeps none (each fetch, even a
// "force-cache" one, goes to the server whole), so there a first visit asks twice.
const cannot = {
  "a first visit requests each file once and keeps every one for offline play": {
    webkit: "MiniBrowser's automation session has no HTTP cache to take the page's fetched files from",
  },
};

const checks = {
  async "a first visit requests each file once and keeps every one for offline play"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      const twice = Object.entries(s.requests).filter(([, n]) => n > 1);
      assert.deepEqual(twice, [], "requested more than once");
      const kept = await g.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n !== "velvarine-arrived");
        const c = await caches.open(names[0]);
        return {names, count: (await c.keys()).length};
      });
      assert.deepEqual(kept, {names: [s.version()], count: (await s.kept()).length});
      playsWell(g);
    });
  },

  async "a new version missing a file is not kept: offline the whole old version plays"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      const a = s.version();
      s.next("B", {lost: "page.css"});
      await g.goto();
      await g.evaluate(lookForUpdate);
      await until(g, settled, "the new version's install to end");
      assert.equal(await g.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)), false,
                   "a version missing a file waits to take over");
      assert.deepEqual(await g.evaluate(stores), [a]);
      await s.offline();
      const from = g.lines.length;
      await g.goto();
      await g.waitLine(/ scene Mainscreen$/, toMainScreen, from);
      assert.ok(!(await g.evaluate(pageText)).includes("version B"), "the incomplete version came up");
      playsWell({lines: g.lines.slice(from)});
    });
  },

  async "a complete new version takes over at a later start and drops the old store"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      s.next("B");
      const bVersion = s.version();
      await g.goto();  // found while this start plays on as it began
      await g.evaluate(lookForUpdate);
      await until(g, () => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), "the new version to wait");
      assert.ok(!(await g.evaluate(pageText)).includes("version B"), "the new version replaced the running one");
      const from = g.lines.length;
      // A later start takes it: the next one, unless the browser was too busy to hand over
      // before that start's first frame (then the game plays on as it began, and the one after
      // takes it).
      for (let start = 1; ; start++) {
        await g.goto();
        try {
          await until(g, () => document.documentElement.innerHTML.includes("version B"), "the new version's page",
            start < 3 ? toInstall / 2 : toInstall);
          break;
        } catch (e) {
          if (start === 3) throw e;
        }
      }
      await until(g, () => caches.keys().then((k) => k.length === 1), "the old store to go");
      assert.deepEqual(await g.evaluate(stores), [bVersion]);
      await g.waitLine(/ scene Mainscreen$/, toMainScreen, from);
      playsWell({lines: g.lines.slice(from)});
    });
  },
};

describe("the offline copy", {concurrency: true}, () => {
  for (const engine of enginesToTest()) {
    describe(engine, {concurrency: lanes}, () => {
      for (const [name, check] of Object.entries(checks)) it(name, {skip: cannot[name] && cannot[name][engine] || false}, () => check(engine));
    });
  }
});
