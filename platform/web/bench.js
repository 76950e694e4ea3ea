#!/usr/bin/env node
// The web build's benchmark (figures, not a test), in headless chromium:
// - the download: each part's size and gzip size, what the loading screen needs before the game
//   starts, and a first visit's requests per file and bytes the server actually sent;
// - a first visit on a throttled network (DevTools' network emulation, applied to the page and
//   to its offline worker from its start; throttle.js): time from navigation to the loading
//   screen's first frame and to the main screen, at 10 and 1.6 Mbit/s with 40 ms latency, whether
//   any screen showed a picture missing, and the proof that every request over the network was
//   throttled (a failure ends the benchmark non-zero); later visits from the offline copy;
// - the frame (every frame the game steps and draws, catch-up frames too, until its drawing is
//   finished) over the back spa at device pixel ratios 1, 2 and 3: median and frames over 33 ms,
//   and the completion view's first frame (which takes the picture of the look for the album),
//   beside the native headless build's over the same script on the same machine.
//   node platform/web/bench.js    (after tools/build-web.sh and a release build of script_frame_time)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {execFileSync} = require("child_process");
const {launch, openGame, site} = require("./test/browser.js");
const {replay} = require("./test/replay.js");
const {throttle} = require("./throttle.js");

const repo = path.resolve(__dirname, "..", "..");
const out = path.join(repo, "build", "web", "bench-out");
const nativeBench = path.join(repo, "build", "release", "bench", "script_frame_time");
const headless = path.join(repo, "build", "release", "platform", "velvarine");

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const mb = (n) => (n / 1048576).toFixed(2) + " MB";
const gzip = (bytes) => zlib.gzipSync(bytes, {level: 9}).length;

function sizes(dir) {
  const groups = {program: [0, 0], assets: [0, 0], page: [0, 0]};
  const walk = (d, rel) => {
    for (const e of fs.readdirSync(d, {withFileTypes: true})) {
      const p = path.join(d, e.name);
      const r = rel ? rel + "/" + e.name : e.name;
      if (e.isDirectory()) { if (r !== "assets") walk(p, r); continue; }  // assets/: only when the pack lacks one
      const g = r === "assets.pack" ? "assets" : /^velvarine\.(js|wasm)$/.test(r) ? "program" : "page";
      const bytes = fs.readFileSync(p);
      groups[g][0] += bytes.length;
      groups[g][1] += gzip(bytes);
    }
  };
  walk(dir, "");
  return groups;
}

// The loading screen's files with the program: what arrives before the game starts.
function firstScreenBytes(dir) {
  const list = JSON.parse(fs.readFileSync(path.join(dir, "assets.json"), "utf8"));
  const assets = list.filter((f) => f.first).reduce((n, f) => n + 8 + Buffer.byteLength(f.name) + f.size, 0);
  const program = ["velvarine.js", "velvarine.wasm"].reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0);
  return {assets, program};
}

// Counts a server's requests per path and the bytes its sockets wrote (headers included).
function meter(server) {
  const m = {requests: {}, browserIcons: 0, sockets: new Set()};
  const onRequest = (req) => {
    const p = new URL(req.url, "http://x").pathname;
    // The browser's own fetches of icons (as images, whenever it likes) are counted apart.
    if (p.startsWith("/icons/") && req.headers["sec-fetch-dest"] === "image") m.browserIcons++;
    else m.requests[p] = (m.requests[p] || 0) + 1;
  };
  const onConnection = (s) => m.sockets.add(s);
  server.on("request", onRequest);
  server.on("connection", onConnection);
  m.sent = () => [...m.sockets].reduce((n, s) => n + s.bytesWritten, 0);
  m.stop = () => { server.off("request", onRequest); server.off("connection", onConnection); };
  return m;
}

// Records when the game logs each scene, from navigation (performance.now()).
function sceneClock() {
  window.velvarineScenes = {};
  const log = console.log;
  console.log = function (t) {
    const m = / scene (\w+)$/.exec(String(t));
    if (m && !(m[1] in window.velvarineScenes)) window.velvarineScenes[m[1]] = performance.now();
    return log.apply(this, arguments);
  };
}

const settled = () => navigator.serviceWorker.getRegistration().then((reg) =>
  !!(reg && reg.active && reg.active.state === "activated"));

// A first visit in a fresh profile, the network throttled for the page and its worker (mbit
// null: not throttled), with the proof that the throttle held; then, if asked, later visits
// from the offline copy.
async function visit(s, {mbit = null, later = 0} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-bench-"));
  const b = await launch({profile});
  const m = meter(s.server);
  const net = mbit && await throttle(b.browser, s.server, {mbit, latency: 40});
  try {
    const page = await b.browser.newPage();
    await page.setViewport(b.viewport);
    await page.evaluateOnNewDocument(sceneClock);
    const missing = [];
    page.on("console", (msg) => { if (/ missing |^velvarine: could not/.test(msg.text())) missing.push(msg.text()); });
    page.on("pageerror", (e) => missing.push("pageerror " + e.message));
    if (net) await net.throttlePage(page);
    await page.goto(s.url + "?seed=1", {waitUntil: "load", timeout: 0});
    await page.waitForFunction(() => window.velvarineScenes.Mainscreen > 0, {timeout: 0, polling: 100});
    const first = await page.evaluate(() => ({frame: window.velvarineFirstFrame, main: window.velvarineScenes.Mainscreen}));
    await page.waitForFunction(settled, {timeout: 0, polling: 200});
    first.requests = {...m.requests};
    first.browserIcons = m.browserIcons;
    first.sent = m.sent();
    first.missing = missing;
    if (net) {
      await net.probeWorkers("velvarine.wasm");
      first.throttle = await net.prove();
    }
    first.later = [];
    for (let i = 0; i < later; i++) {
      await page.reload({waitUntil: "load"});
      await page.waitForFunction(() => window.velvarineFirstFrame > 0, {timeout: 0, polling: 100});
      first.later.push(await page.evaluate(() => window.velvarineFirstFrame));
    }
    return first;
  } finally {
    m.stop();
    if (net) await net.stop();
    await b.cleanup();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// Notes which frame shows the completion view (the frame that logs its first line): the one
// that takes the picture of the look and gives it to the album.
function completionClock() {
  const log = console.log;
  console.log = function (t) {
    if (/ rate not asked: completion view | host RateUS_PopUp$/.test(String(t)) && window.velvarineCompletionFrame === undefined)
      window.velvarineCompletionFrame = ((window.Module && Module.frameCosts) || []).length;
    return log.apply(this, arguments);
  };
}

async function frames(s, script, dpr) {
  const b = await launch();
  b.viewport.deviceScaleFactor = dpr;
  try {
    const g = await openGame(b, s.url + "?seed=1&hold&bench", {beforeLoad: completionClock});
    await replay(g.page, script);
    const costs = await g.page.evaluate(() => Module.frameCosts || []);
    const canvas = await g.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const completion = costs[await g.page.evaluate(() => window.velvarineCompletionFrame)];
    return {costs, canvas, completion};
  } finally {
    await b.cleanup();
  }
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const s = await site();
  try {
    const g = sizes(s.dir);
    const total = [0, 1].map((i) => g.program[i] + g.assets[i] + g.page[i]);
    console.log(`download: program ${mb(g.program[0])} (${mb(g.program[1])} gzip), assets ${mb(g.assets[0])} (${mb(g.assets[1])} gzip), ` +
                `page ${mb(g.page[0])} (${mb(g.page[1])} gzip); total ${mb(total[0])} (${mb(total[1])} gzip)`);
    const f = firstScreenBytes(s.dir);
    console.log(`before the game starts: the loading screen's files ${mb(f.assets)} + the program ${mb(f.program)} = ${mb(f.assets + f.program)}`);

    const plain = await visit(s, {later: 3});
    const perFile = Object.entries(plain.requests).sort();
    const twice = perFile.filter(([, n]) => n > 1);
    console.log(`first visit: ${perFile.length} files, ${perFile.reduce((n, [, k]) => n + k, 0)} requests ` +
                `(${twice.length ? "more than once: " + twice.map(([p, n]) => `${p} ${n}x`).join(", ") : "each file once"}) ` +
                `by the page and its worker, and ${plain.browserIcons} icon fetches by the browser itself; ` +
                `the server sent ${mb(plain.sent)} (headers included) for ${mb(total[0])} of files, ${mb(total[1])} gzip`);
    console.log("  requests per file: " + perFile.map(([p, n]) => `${p} ${n}`).join(", "));
    console.log(`later visits (offline copy): loading screen's first frame median ${median(plain.later).toFixed(0)} ms ` +
                `(${plain.later.map((t) => t.toFixed(0)).join(", ")})`);
    let proven = true;
    for (const mbit of [10, 1.6]) {
      const v = await visit(s, {mbit});
      console.log(`first visit at ${mbit} Mbit/s, 40 ms latency: loading screen's first frame ${(v.frame / 1000).toFixed(2)} s, ` +
                  `main screen ${(v.main / 1000).toFixed(2)} s from navigation; ` +
                  (v.missing.length ? `MISSING: ${v.missing.join("; ")}` : "no screen showed missing pictures"));
      for (const l of v.throttle.lines) console.log(l);
      proven = proven && v.throttle.ok;
    }

    execFileSync("python3", [path.join(__dirname, "test", "record_scripts.py"), headless, out],
                 {stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}});
    const scripts = JSON.parse(fs.readFileSync(path.join(out, "scripts.json"), "utf8"));
    const byDpr = [];
    for (const dpr of [1, 2, 3]) {
      const r = await frames(s, scripts.back_spa, dpr);
      byDpr.push({dpr, ...r});
    }
    console.log("headless chromium (WebGL on SwiftShader), the back spa, every frame stepped and drawn:");
    for (const r of byDpr) {
      console.log(`  dpr ${r.dpr}: canvas ${r.canvas[0]} x ${r.canvas[1]}, ${r.costs.length} frames, median frame ${median(r.costs).toFixed(2)} ms, ` +
                  `${r.costs.filter((c) => c > 33).length} frames over 33 ms; the completion view's first frame ` +
                  (r.completion === undefined ? "not seen" : `${r.completion.toFixed(1)} ms`));
    }
    const native = execFileSync(nativeBench, [path.join(out, "back_spa.txt"), "--seed", "1", "--store", path.join(out, "bench.db")],
                                {env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}, encoding: "utf8",
                                 stdio: ["ignore", "pipe", "ignore"]});
    const line = native.split("\n").find((l) => l.startsWith("native headless:"));
    console.log(line);
    const m = /median frame ([\d.]+) ms/.exec(line || "");
    if (m) console.log(`web (dpr 1) / native median frame: ${(median(byDpr[0].costs) / parseFloat(m[1])).toFixed(2)}x`);
    fs.rmSync(path.join(out, "bench.db"), {force: true});
    console.log(`machine load (1, 5, 15 min): ${os.loadavg().map((l) => l.toFixed(1)).join(", ")} on ${os.cpus().length} cores`);
    if (!proven) {
      console.log("throttle not proven: the first-visit figures above are not those of the throttled network (see FAIL lines)");
      process.exitCode = 1;
    }
  } finally {
    await s.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
