// The system's chromium, headless with WebGL on its software renderer, driven over the DevTools
// protocol; and the page of the game in it, served from the built site, its console collected.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const {serve} = require("../serve.js");

function findChromium() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* next */ }
    }
  }
  throw new Error("no chromium on PATH (tools/setup.sh installs it)");
}

// Options: width, height (CSS pixels), touch (a touch screen), extraArgs, profile (a folder to
// keep between launches, for tests that reload or reopen the page).
async function launch({width = 768, height = 1024, touch = true, extraArgs = [], profile} = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-default-apps", "--mute-audio", `--user-data-dir=${userDataDir}`, `--window-size=${width},${height}`,
    ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: null, protocolTimeout: 120000,
  });
  const cleanup = async () => {
    await browser.close().catch(() => {});
    if (!profile) fs.rmSync(userDataDir, {recursive: true, force: true});
  };
  return {browser, cleanup, userDataDir, viewport: {width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: 1}};
}

// A page of the game: console lines kept in `lines`, waits on log lines. beforeLoad runs in the
// page before any of its own scripts, on every load.
async function openGame(b, url, {beforeLoad} = {}) {
  const page = await b.browser.newPage();
  await page.setViewport(b.viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const lines = [];
  const waiters = [];
  page.on("console", (m) => {
    const t = m.text();
    lines.push(t);
    if (process.env.VELVARINE_WEB_VERBOSE) console.log("  page: " + t);
    for (const w of waiters.slice()) if (w.test(t)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(t); }
  });
  page.on("pageerror", (e) => lines.push("pageerror " + e.message + (process.env.VELVARINE_WEB_VERBOSE ? "\n" + e.stack : "")));
  const game = {
    page, lines,
    // Resolves with the first console line (already seen, or to come) matching re.
    waitLine(re, timeout = 60000, from = 0) {
      const seen = lines.slice(from).find((t) => re.test(t));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = {test: (t) => re.test(t)};
        const timer = setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i >= 0) { waiters.splice(i, 1); reject(new Error(`no console line ${re} within ${timeout} ms`)); }
        }, timeout);
        w.resolve = (t) => { clearTimeout(timer); resolve(t); };
        waiters.push(w);
      });
    },
    async goto(u = url) {
      await page.goto(u, {waitUntil: "load"});
    },
  };
  await game.goto(url);
  return game;
}

async function site(opts = {}) {
  const dir = path.resolve(__dirname, "..", "..", "..", "build", "web", "site");
  if (!fs.existsSync(path.join(dir, "velvarine.wasm"))) throw new Error("no web build in " + dir);
  const server = await serve(dir, opts);
  return {dir, server, url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))};
}

module.exports = {launch, openGame, site, findChromium};
