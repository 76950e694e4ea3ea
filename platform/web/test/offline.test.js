// The offline copy in a browser: a first visit fetches each file once, a version that misses a
// file never replaces the whole one, a complete version takes over at a later start and drops
// the old store. Each check is one function of a browser engine; the site is a copy of
// build/web/site that a check turns into its next version in place, served at one address.
"use strict";
const {describe, it} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {launch, openGame} = require("./browser.js");
const {serve} = require("../serve.js");
const {stampWorker} = require("../assemble.js");

const built = path.resolve(__dirname, "..", "..", "..", "build", "web", "site");
const template = fs.readFileSync(path.join(__dirname, "..", "page", "sw.js"), "utf8");
const engines = [{name: "chromium", launch}];

// A copy of the site served at one address, each request counted by path.
async function siteCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-offline-"));
  fs.cpSync(built, dir, {recursive: true});
  const server = await serve(dir);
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
    // The site's next version: a changed page and style, the worker stamped for them; then,
    // if asked, one of its files gone from the server.
    next(label, {lost} = {}) {
      const edit = (f, fn) => fs.writeFileSync(path.join(dir, f), fn(fs.readFileSync(path.join(dir, f), "utf8")));
      edit("index.html", (t) => t.replace("</head>", `<!-- version ${label} -->\n</head>`));
      edit("page.css", (t) => t + `\n/* version ${label} */\n`);
      stampWorker(dir, template);
      if (lost) fs.rmSync(path.join(dir, lost));
    },
    offline() {
      server.closeAllConnections();
      return new Promise((r) => server.close(r));
    },
    async close() {
      if (server.listening) await this.offline();
      fs.rmSync(dir, {recursive: true, force: true});
    },
  };
}

async function withSite(engine, fn) {
  const s = await siteCopy();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-profile-"));
  const b = await engine.launch({profile});
  try {
    return await fn(b, s);
  } finally {
    await b.cleanup();
    await s.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// Waits for what a page must show or hold, across the page's own reloads.
async function until(page, fn, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const got = await page.evaluate(fn).catch(() => undefined);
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
const playsWell = (g) => {
  const bad = g.lines.filter((l) => / missing /.test(l) || /^pageerror/.test(l) || /could not fetch/.test(l));
  assert.deepEqual(bad, [], "files were missing");
};

async function firstVisit(b, s) {
  const g = await openGame(b, s.url + "?seed=1");
  await g.waitLine(/ scene Mainscreen$/, 60000);
  await until(g.page, settled, "the offline copy");
  return g;
}

const checks = {
  async "a first visit requests each file once and keeps every one for offline play"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      const twice = Object.entries(s.requests).filter(([, n]) => n > 1);
      assert.deepEqual(twice, [], "requested more than once");
      const kept = await g.page.evaluate(async () => {
        const names = (await caches.keys()).filter((n) => n !== "velvarine-arrived");
        const c = await caches.open(names[0]);
        return {names, count: (await c.keys()).length};
      });
      const files = JSON.parse(/var FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(s.dir, "sw.js"), "utf8"))[1]);
      assert.deepEqual(kept, {names: [s.version()], count: files.length});
      playsWell(g);
    });
  },

  async "a new version missing a file is not kept: offline the whole old version plays"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      const a = s.version();
      s.next("B", {lost: "page.css"});
      await g.goto();
      await g.page.evaluate(lookForUpdate);
      await until(g.page, settled, "the new version's install to end");
      assert.equal(await g.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)), false,
                   "a version missing a file waits to take over");
      assert.deepEqual(await g.page.evaluate(stores), [a]);
      await s.offline();
      const from = g.lines.length;
      await g.goto();
      await g.waitLine(/ scene Mainscreen$/, 60000, from);
      assert.ok(!(await g.page.content()).includes("version B"), "the incomplete version came up");
      playsWell({lines: g.lines.slice(from)});
    });
  },

  async "a complete new version takes over at a later start and drops the old store"(engine) {
    await withSite(engine, async (b, s) => {
      const g = await firstVisit(b, s);
      s.next("B");
      const bVersion = s.version();
      await g.goto();  // found while this start plays on as it began
      await g.page.evaluate(lookForUpdate);
      await until(g.page, () => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), "the new version to wait");
      assert.ok(!(await g.page.content()).includes("version B"), "the new version replaced the running one");
      const from = g.lines.length;
      await g.goto();  // the next start takes it
      await until(g.page, () => document.documentElement.innerHTML.includes("version B"), "the new version's page", 120000);
      await until(g.page, () => caches.keys().then((k) => k.length === 1), "the old store to go");
      assert.deepEqual(await g.page.evaluate(stores), [bVersion]);
      await g.waitLine(/ scene Mainscreen$/, 60000, from);
      playsWell({lines: g.lines.slice(from)});
    });
  },
};

for (const engine of engines) {
  describe(`the offline copy in ${engine.name}`, {concurrency: true}, () => {
    for (const [name, check] of Object.entries(checks)) it(name, () => check(engine));
  });
}
