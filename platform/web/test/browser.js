// The browsers the page's tests run in, each driven the way it can be, behind one small game
// interface (a page of the game, its console lines, script in it, pointers, screenshots):
//   chromium  the system's chromium, headless, WebGL on SwiftShader; puppeteer-core over the
//             DevTools protocol; real touch events
//   firefox   the system's firefox-esr, headless, WebGL on the software EGL driver; puppeteer-core
//             over WebDriver BiDi; touch pointers
//   webkit    WebKitGTK's MiniBrowser on a virtual X display, through WebKitWebDriver over plain
//             W3C WebDriver; W3C pointer actions (the mouse) as the one finger
// chromium is the default engine; launch() and openGame() keep their puppeteer page for it.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {spawn} = require("child_process");
const puppeteer = require("puppeteer-core");
const {serve} = require("../serve.js");

const engines = ["chromium", "firefox", "webkit"];

function onPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* next */ }
    }
  }
  return null;
}

function findChromium() {
  const p = onPath(["chromium", "chromium-browser", "google-chrome"]);
  if (!p) throw new Error("no chromium on PATH (tools/setup.sh test installs it)");
  return p;
}

function findFirefox() {
  const p = onPath(["firefox-esr", "firefox"]);
  if (!p) throw new Error("no firefox-esr on PATH (tools/setup.sh test installs it)");
  return p;
}

// Debian's WebKitGTK keeps MiniBrowser beside its helper processes.
function findMiniBrowser() {
  for (const dir of ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]) {
    for (const api of ["webkit2gtk-4.1", "webkit2gtk-4.0", "webkitgtk-6.0"]) {
      const p = path.join(dir, api, "MiniBrowser");
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no WebKitGTK MiniBrowser (tools/setup.sh test installs webkit2gtk-driver)");
}

const verbose = () => Boolean(process.env.VELVARINE_WEB_VERBOSE);

// Console lines and waits on them, shared by every engine.
function consoleLines() {
  const lines = [];
  const waiters = [];
  return {
    lines,
    push(t) {
      lines.push(t);
      if (verbose()) console.log("  page: " + t);
      for (const w of waiters.slice()) if (w.test(t)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(t); }
    },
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
  };
}

// ---- chromium and firefox: puppeteer-core ----

// Chromium's fingers: the protocol is told which fingers are down; it makes the events of
// those that changed (a finger no longer listed has lifted). A touch end lists no finger.
function touchFingers(page) {
  let client = null;
  const down = new Map();  // id -> {x, y} in CSS pixels
  async function send(type) {
    if (!client) client = await page.createCDPSession();
    const touchPoints = type === "touchEnd" ? []
      : [...down.entries()].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1}));
    await client.send("Input.dispatchTouchEvent", {type, touchPoints});
  }
  return {
    multi: true,
    async start(id, x, y) { down.set(id, {x, y}); await send("touchStart"); },
    async moveTo(id, x, y) { down.set(id, {x, y}); await send("touchMove"); },
    async end(id) { down.delete(id); await send(down.size > 0 ? "touchMove" : "touchEnd"); },
  };
}

// Firefox's fingers: WebDriver BiDi's touch pointers, one each (Firefox makes touch events of
// them even without a touch screen).
function bidiTouchFingers(page) {
  const down = new Map();  // id -> puppeteer's handle of that touch
  return {
    multi: true,
    async start(id, x, y) { down.set(id, await page.touchscreen.touchStart(x, y)); },
    async moveTo(id, x, y) { await down.get(id).move(x, y); },
    async end(id) { const t = down.get(id); down.delete(id); await t.end(); },
  };
}

// One finger as the mouse, for a browser without a touch screen (the page takes the mouse as
// the one finger). A second finger cannot be had this way.
function mouseFinger({move, down, up}) {
  const only = (id) => { if (id !== 0) throw new Error("this browser has one pointer only"); };
  return {
    multi: false,
    async start(id, x, y) { only(id); await move(x, y); await down(); },
    async moveTo(id, x, y) { only(id); await move(x, y); },
    async end(id) { only(id); await up(); },
  };
}

async function launchPuppeteer(engine, {width, height, touch, extraArgs, profile}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), `velvarine-${engine}-`));
  let options;
  if (engine === "chromium") {
    const args = [
      "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      "--disable-default-apps", "--mute-audio", `--user-data-dir=${userDataDir}`, `--window-size=${width},${height}`,
      ...extraArgs,
    ];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    options = {executablePath: findChromium(), headless: true, args};
  } else {
    // Headless Firefox finds no GPU: WebGL needs the EGL path forced and the blocklist set aside.
    options = {
      browser: "firefox", executablePath: findFirefox(), headless: true, userDataDir, args: extraArgs,
      env: {...process.env, MOZ_WEBGL_FORCE_EGL: "1"},
      extraPrefsFirefox: {"webgl.force-enabled": true, "media.autoplay.default": 0, "media.volume_scale": "0.0"},
    };
  }
  const browser = await puppeteer.launch({...options, defaultViewport: null, protocolTimeout: 180000, timeout: 180000});
  const viewport = engine === "chromium"
    ? {width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: 1}
    : {width, height, deviceScaleFactor: 1};
  const cleanup = async () => {
    await browser.close().catch(() => {});
    if (!profile) fs.rmSync(userDataDir, {recursive: true, force: true});
  };
  return {engine, browser, cleanup, userDataDir, viewport,
          open: (url, opts) => openPuppeteerGame(engine, browser, viewport, touch, opts)};
}

async function openPuppeteerGame(engine, browser, viewport, touch, {beforeLoad} = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(180000);  // a busy machine's page loads and waits, as the protocol's own
  await page.setViewport(viewport);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const log = consoleLines();
  const requests = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror " + e.message + (verbose() ? "\n" + e.stack : "")));
  page.on("request", (r) => requests.push(r.url()));
  const fingers = !touch ? mouseFinger({
    move: (x, y) => page.mouse.move(x, y), down: () => page.mouse.down(), up: () => page.mouse.up(),
  }) : engine === "chromium" ? touchFingers(page) : bidiTouchFingers(page);
  return {
    engine, page, lines: log.lines, waitLine: log.waitLine, fingers, requests,
    async goto(u) { await page.goto(u, {waitUntil: "load"}); },
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    async until(fn, arg, timeout = 30000) { await page.waitForFunction(fn, {timeout, polling: 100}, arg); },
    async click(selector, index = 0) {
      const all = await page.$$(selector);
      if (!all[index]) throw new Error(`no ${selector} #${index} to click`);
      await all[index].click();
    },
    key: (name) => page.keyboard.press(name),
    async screenshot(file, clip) { await page.screenshot({path: file, clip}); return file; },
    close: () => page.close(),
  };
}

// ---- webkit: W3C WebDriver over HTTP ----

// A virtual X display of its own (Xvfb picks a free display number itself, so that several
// browsers can start at once).
function startXvfb() {
  return new Promise((resolve, reject) => {
    const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1280x24", "-nolisten", "tcp"],
                    {stdio: ["ignore", "ignore", "pipe", "pipe"]});
    let said = "", err = "";
    x.stderr.on("data", (d) => { err += d; });
    x.stdio[3].on("data", (d) => {
      said += d;
      if (said.includes("\n")) resolve({display: ":" + said.trim(), stop: () => x.kill()});
    });
    x.on("error", (e) => reject(new Error("cannot start Xvfb (tools/setup.sh test installs xvfb): " + e.message)));
    x.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${err}`)));
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = require("net").createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function startWebDriver(display) {
  for (let attempt = 0; ; attempt++) {
    const port = await freePort();
    const proc = spawn("WebKitWebDriver", [`--port=${port}`], {stdio: ["ignore", "ignore", "pipe"], env: {...process.env, DISPLAY: display}});
    let err = "";
    proc.stderr.on("data", (d) => { err += d; if (verbose()) process.stderr.write(d); });
    const ended = new Promise((r) => proc.on("exit", r));
    proc.on("error", () => {});
    const base = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 20000;
    while (Date.now() < deadline && proc.exitCode === null) {
      try {
        if ((await fetch(base + "/status")).ok) return {base, stop: () => { proc.kill(); return ended; }};
      } catch (e) { /* not listening yet */ }
      await new Promise((r) => setTimeout(r, 50));
    }
    proc.kill();
    // Another process may have taken the port between its choice and the driver's start.
    if (attempt >= 2) throw new Error("WebKitWebDriver did not start (tools/setup.sh test installs webkit2gtk-driver): " + err);
  }
}

function webDriverSession(base) {
  let id = null;
  async function call(method, what, body) {
    const r = await fetch(`${base}/session${id ? "/" + id : ""}${what}`, {
      method, headers: {"Content-Type": "application/json"}, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${method} ${what}: ${answer.value && (answer.value.message || answer.value.error)}`);
    return answer.value;
  }
  return {
    call,
    async start(capabilities) { id = (await call("POST", "", {capabilities})).sessionId; },
    async end() { if (id) await call("DELETE", "").catch(() => {}); id = null; },
  };
}

// The page's console, kept by the test site's hook (test/page-hook.js: plain WebDriver cannot
// listen to a page's console), is taken out with every script run.
const takeConsole = "var taken = window.__velvarineConsole ? window.__velvarineConsole.splice(0) : [];";

async function launchWebKit({width, height}) {
  const x = await startXvfb();
  const driver = await startWebDriver(x.display).catch((e) => { x.stop(); throw e; });
  const session = webDriverSession(driver.base);
  try {
    await session.start({alwaysMatch: {"webkitgtk:browserOptions": {binary: findMiniBrowser(), args: ["--automation"]}}});
    await session.call("POST", "/timeouts", {script: 300000, pageLoad: 180000});
  } catch (e) {
    await driver.stop();
    x.stop();
    throw e;
  }
  const cleanup = async () => {
    await session.end();
    await driver.stop();
    x.stop();
  };
  // The session's first window serves the first page; each later page gets a tab of its own. A
  // closed page's window stays open for the next (closing a session's last window ends it).
  const spare = [await session.call("GET", "/window")];
  const windowFor = async () => {
    if (spare.length) return spare.pop();
    return (await session.call("POST", "/window/new", {type: "window"})).handle;
  };
  return {engine: "webkit", cleanup, viewport: {width, height},
          open: async (url, opts) => openWebKitGame(session, {width, height}, await windowFor(), opts,
                                                    (handle) => spare.push(handle))};
}

async function openWebKitGame(session, {width, height}, handle, {beforeLoad} = {}, release) {
  if (beforeLoad) throw new Error("webkit: plain WebDriver runs nothing before a page's own scripts");
  const call = session.call;
  const log = consoleLines();
  const requests = [];
  // Each command goes to this page's window; one page's commands at a time.
  let queue = Promise.resolve();
  const inWindow = (fn) => {
    const next = queue.then(async () => {
      await call("POST", "/window", {handle});
      return fn();
    });
    queue = next.catch(() => {});
    return next;
  };
  // Runs fn(...args) in the page (awaiting what it returns), taking the console lines out too.
  async function run(fn, args) {
    const script = `var done = arguments[arguments.length - 1];
      var fn = (${fn.toString()});
      function over(r) { ${takeConsole} done({r: r, taken: taken}); }
      Promise.resolve().then(function () { return fn.apply(null, ${JSON.stringify(args)}); })
        .then(function (v) { over({value: v === undefined ? null : v}); },
              function (e) { over({error: String(e && e.stack || e)}); });`;
    const {r, taken} = await inWindow(() => call("POST", "/execute/async", {script, args: []}));
    for (const t of taken) log.push(t);
    if (r.error) throw new Error(r.error);
    return r.value;
  }
  // The page's requests, from its resource timings (plain WebDriver sees no network).
  async function noteRequests() {
    const seen = await run(() => [location.href].concat(performance.getEntriesByType("resource").map((e) => e.name)), [])
      .catch(() => []);
    for (const u of seen) if (!requests.includes(u)) requests.push(u);
  }
  const element = async (selector, index) => {
    const all = await call("POST", "/elements", {using: "css selector", value: selector});
    if (!all[index]) throw new Error(`no ${selector} #${index}`);
    return Object.values(all[index])[0];
  };
  const pointer = (actions) => inWindow(() => call("POST", "/actions", {actions: [
    {type: "pointer", id: "finger", parameters: {pointerType: "mouse"}, actions},
  ]}));
  const fingers = mouseFinger({
    move: (x, y) => pointer([{type: "pointerMove", origin: "viewport", duration: 0, x: Math.round(x), y: Math.round(y)}]),
    down: () => pointer([{type: "pointerDown", button: 0}]),
    up: () => pointer([{type: "pointerUp", button: 0}]),
  });
  const keys = {Escape: "\uE00C", Backspace: "\uE003", Enter: "\uE007"};
  const game = {
    engine: "webkit", lines: log.lines, fingers, requests,
    // The console is looked at every 100 ms while a line is waited for.
    async waitLine(re, timeout = 60000, from = 0) {
      const end = Date.now() + timeout;
      for (;;) {
        const seen = log.lines.slice(from).find((t) => re.test(t));
        if (seen) return seen;
        if (Date.now() > end) throw new Error(`no console line ${re} within ${timeout} ms`);
        await new Promise((r) => setTimeout(r, 100));
        await run(() => null, []).catch(() => {});
      }
    },
    async goto(u) {
      if (log.lines.length) await noteRequests();
      await inWindow(() => call("POST", "/url", {url: u}));
      await noteRequests();
    },
    evaluate: (fn, ...args) => run(fn, args),
    async until(fn, arg, timeout = 30000) {
      // The condition is written into the driver's script as a function (the page's
      // Content-Security-Policy allows no eval in the page).
      const script = `var done = arguments[arguments.length - 1];
        var test = (${fn.toString()}), arg = ${JSON.stringify(arg === undefined ? null : arg)};
        var end = Date.now() + ${timeout};
        (function check() {
          var ok = false;
          try { ok = test(arg); } catch (e) { /* not yet */ }
          if (ok || Date.now() > end) { ${takeConsole} done({ok: !!ok, taken: taken}); } else setTimeout(check, 50);
        })();`;
      const {ok, taken} = await inWindow(() => call("POST", "/execute/async", {script, args: []}));
      for (const t of taken) log.push(t);
      if (!ok) throw new Error(`webkit: not true within ${timeout} ms: ${fn}`);
    },
    async click(selector, index = 0) {
      await inWindow(async () => call("POST", `/element/${await element(selector, index)}/click`, {}));
    },
    async key(name) {
      const value = keys[name] || name;
      await inWindow(() => call("POST", "/actions", {actions: [
        {type: "key", id: "keys", actions: [{type: "keyDown", value}, {type: "keyUp", value}]},
      ]}));
    },
    async screenshot(file, clip) {
      const png = Buffer.from(await inWindow(() => call("GET", "/screenshot")), "base64");
      const {sharp} = require("./pictures.js");
      const round = (v) => Math.round(v);
      const img = clip ? sharp(png).extract({left: round(clip.x), top: round(clip.y), width: round(clip.width), height: round(clip.height)})
        : sharp(png);
      await img.toFile(file);
      return file;
    },
    async close() {
      await inWindow(() => call("POST", "/url", {url: "about:blank"}));
      release(handle);
    },
  };
  // The window's inside is the page's viewport: the window is made as much bigger as its frame.
  await inWindow(() => call("POST", "/window/rect", {width, height}));
  const [w, h] = await run(() => [innerWidth, innerHeight], []);
  if (w !== width || h !== height) await inWindow(() => call("POST", "/window/rect", {width: 2 * width - w, height: 2 * height - h}));
  return game;
}

// Options: engine (default chromium), width, height (CSS pixels), touch (a touch screen, where
// the engine can have one), extraArgs (the browser's command line), profile (a folder to keep
// between launches, for tests that reload or reopen the page; not for webkit).
async function launch({engine = "chromium", width = 768, height = 1024, touch = true, extraArgs = [], profile} = {}) {
  if (engine === "webkit") return launchWebKit({width, height});
  if (engine === "chromium" || engine === "firefox") return launchPuppeteer(engine, {width, height, touch, extraArgs, profile});
  throw new Error("no such browser engine: " + engine);
}

// A page of the game: console lines kept in `lines`, waits on log lines. beforeLoad runs in the
// page before any of its own scripts, on every load (not in webkit). For chromium and firefox
// `page` is the puppeteer page.
async function openGame(b, url, opts = {}) {
  const g = await b.open(url, opts);
  const goto = g.goto;
  g.goto = (u = url) => goto(u);
  await g.goto();
  return g;
}

// The built site, served on a free loopback port, its pages given the test hook.
async function site(opts = {}) {
  const dir = path.resolve(__dirname, "..", "..", "..", "build", "web", "site");
  if (!fs.existsSync(path.join(dir, "velvarine.wasm"))) throw new Error("no web build in " + dir);
  const server = await serve(dir, {pageHook: path.join(__dirname, "page-hook.js"), ...opts});
  const scheme = server.tls ? "https" : "http";
  return {dir, server, url: `${scheme}://127.0.0.1:${server.address().port}${opts.base || "/"}`, close: () => server.stop()};
}

// The engines to test: all three, or those VELVARINE_ENGINES names (comma separated).
function enginesToTest() {
  const asked = (process.env.VELVARINE_ENGINES || engines.join(",")).split(",").map((e) => e.trim()).filter(Boolean);
  for (const e of asked) if (!engines.includes(e)) throw new Error("VELVARINE_ENGINES: no such engine " + e);
  return asked;
}

module.exports = {launch, openGame, site, findChromium, engines, enginesToTest, touchFingers};
