#!/usr/bin/env node
// The web build's benchmark (figures, not a test): download size (program and assets, as sent
// gzip-compressed), time from navigation to the loading screen's first frame, and the median
// frame (a step and its drawing, finished) over the back spa played in headless chromium,
// beside the native headless build's over the same script on the same machine.
//   node platform/web/bench.js    (after tools/build-web.sh and a release build of script_frame_time)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {execFileSync} = require("child_process");
const {launch, openGame, site} = require("./test/browser.js");
const {replay} = require("./test/replay.js");

const repo = path.resolve(__dirname, "..", "..");
const out = path.join(repo, "build", "web", "bench-out");
const nativeBench = path.join(repo, "build", "release", "bench", "script_frame_time");
const headless = path.join(repo, "build", "release", "platform", "velvarine");

function sizes(dir) {
  const groups = {program: 0, assets: 0, page: 0};
  const packed = {program: 0, assets: 0, page: 0};
  const walk = (d, rel) => {
    for (const e of fs.readdirSync(d, {withFileTypes: true})) {
      const p = path.join(d, e.name);
      const r = rel ? rel + "/" + e.name : e.name;
      if (e.isDirectory()) { walk(p, r); continue; }
      if (r.startsWith("assets/")) continue;  // sent only when the pack lacks them
      const g = r === "assets.pack" ? "assets" : /^velvarine\.(js|wasm)$/.test(r) ? "program" : "page";
      const bytes = fs.readFileSync(p);
      groups[g] += bytes.length;
      packed[g] += zlib.gzipSync(bytes, {level: 9}).length;
    }
  };
  walk(dir, "");
  return {groups, packed};
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

async function firstFrame(s, visits) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-bench-"));
  const b = await launch({profile});
  const times = [];
  try {
    for (let i = 0; i < visits; i++) {
      const g = await openGame(b, s.url);
      await g.page.waitForFunction(() => window.velvarineFirstFrame > 0, {timeout: 60000});
      times.push(await g.page.evaluate(() => window.velvarineFirstFrame));
      // The offline worker has stored the site once it is active: later visits come from it.
      await g.page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 1500))));
      await g.page.close();
    }
  } finally {
    await b.cleanup();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  return times;
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const s = await site();
  try {
    const {groups, packed} = sizes(s.dir);
    console.log(`download: program ${mb(groups.program)} (${mb(packed.program)} gzip), assets ${mb(groups.assets)} ` +
                `(${mb(packed.assets)} gzip), page ${mb(groups.page)} (${mb(packed.page)} gzip); ` +
                `total ${mb(groups.program + groups.assets + groups.page)} (${mb(packed.program + packed.assets + packed.page)} gzip)`);

    const cold = [];
    for (let i = 0; i < 3; i++) cold.push(...(await firstFrame(s, 1)));
    const warm = (await firstFrame(s, 3)).slice(1);
    console.log(`first frame of the loading screen after navigation: first visit median ${median(cold).toFixed(0)} ms ` +
                `(${cold.map((t) => t.toFixed(0)).join(", ")}), later visits (offline worker) median ${median(warm).toFixed(0)} ms`);

    execFileSync("python3", [path.join(__dirname, "test", "record_scripts.py"), headless, out],
                 {stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}});
    const scripts = JSON.parse(fs.readFileSync(path.join(out, "scripts.json"), "utf8"));
    const b = await launch();
    let costs, submitted;
    try {
      const g = await openGame(b, s.url + "?seed=1&hold&bench");
      await replay(g.page, scripts.back_spa);
      costs = await g.page.evaluate(() => Module.frameCosts || []);
      submitted = await g.page.evaluate(() => Module.frameSubmitCosts || []);
    } finally {
      await b.cleanup();
    }
    const web = median(costs);
    console.log(`headless chromium (WebGL on SwiftShader): ${costs.length} frames, median frame ${web.toFixed(2)} ms, ` +
                `90th percentile ${pct(costs, 0.9).toFixed(2)} ms (before the drawing is finished: median ${median(submitted).toFixed(2)} ms)`);
    const native = execFileSync(nativeBench, [path.join(out, "back_spa.txt"), "--seed", "1", "--store", path.join(out, "bench.db")],
                                {env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}, encoding: "utf8",
                                 stdio: ["ignore", "pipe", "ignore"]});
    const line = native.split("\n").find((l) => l.startsWith("native headless:"));
    console.log(line);
    const m = /median frame ([\d.]+) ms/.exec(line);
    if (m) console.log(`web / native median frame: ${(web / parseFloat(m[1])).toFixed(2)}x`);
    fs.rmSync(path.join(out, "bench.db"), {force: true});
  } finally {
    await s.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
