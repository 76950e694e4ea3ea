#!/usr/bin/env node
// Puts the web site together: the page, the program (velvarine.js and .wasm), every asset with
// their list (assets.json, for the progress bar), the home-screen icons, and the offline worker
// stamped with a version of this very content, so that a changed game is fetched afresh.
//   node assemble.js --page DIR --program DIR --assets DIR --out DIR
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

function args() {
  const a = {};
  for (let i = 2; i + 1 < process.argv.length; i += 2) a[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
  for (const k of ["page", "program", "assets", "out"]) if (!a[k]) throw new Error("missing --" + k);
  return a;
}

function copyIfChanged(from, to) {
  const s = fs.statSync(from);
  try {
    const d = fs.statSync(to);
    if (d.size === s.size && d.mtimeMs >= s.mtimeMs) return;
  } catch (e) { /* not there yet */ }
  fs.mkdirSync(path.dirname(to), {recursive: true});
  fs.copyFileSync(from, to);
}

function listFiles(dir, base = "") {
  const out = [];
  for (const e of fs.readdirSync(dir, {withFileTypes: true}).sort((x, y) => x.name.localeCompare(y.name))) {
    const rel = base ? base + "/" + e.name : e.name;
    if (e.isDirectory()) out.push(...listFiles(path.join(dir, e.name), rel));
    else if (e.isFile()) out.push(rel);
  }
  return out;
}

// The pictures the atlas index (atlases.txt) places on its pages.
function picturesOnPages(dir) {
  const names = new Set();
  let text = "";
  try {
    text = fs.readFileSync(path.join(dir, "atlases.txt"), "utf8");
  } catch (e) {
    return names;
  }
  for (const line of text.split("\n")) {
    if (!line || line.startsWith("#") || line.startsWith("page ")) continue;
    const tab = line.indexOf("\t");
    if (tab > 0) names.add(line.slice(0, tab));
  }
  return names;
}

// The picture files the page's own scripts name (its dialogs show game pictures).
function picturesNamedBy(pageDir) {
  const names = new Set();
  for (const f of fs.readdirSync(pageDir).filter((n) => n.endsWith(".js"))) {
    const text = fs.readFileSync(path.join(pageDir, f), "utf8");
    for (const m of text.matchAll(/"([^"\/]+\.(?:png|jpg))"/g)) names.add(m[1]);
  }
  return names;
}

// The asset files the site serves. A picture on an atlas page is drawn from its page: its own
// file would only double the download (a page that cannot be had leaves its pictures out,
// reported, and the game goes on). The page's dialogs show some game pictures from their files.
function shippedAssets(assetsDir, pageDir) {
  const onPages = picturesOnPages(assetsDir);
  for (const f of picturesNamedBy(pageDir)) onPages.delete(f);
  return listFiles(assetsDir).filter((f) => !f.startsWith(".") && !onPages.has(f));
}

// Every asset in one download (a page fetches hundreds of small files slowly): one record per
// file, its name's length and its size as 32-bit little-endian numbers around the name, then its
// bytes. The page reads the records as they arrive; a file not in the pack is fetched alone.
function pack(dir, names) {
  const parts = [];
  for (const name of names) {
    const n = Buffer.from(name, "utf8");
    const bytes = fs.readFileSync(path.join(dir, name));
    const head = Buffer.alloc(8 + n.length);
    head.writeUInt32LE(n.length, 0);
    n.copy(head, 4);
    head.writeUInt32LE(bytes.length, 4 + n.length);
    parts.push(head, bytes);
  }
  return Buffer.concat(parts);
}

// The icon: a Fluent Emoji sparkle (from the asset tool's emoji set) on the game's pink, drawn by sharp.
async function icons(out, repo) {
  const modules = path.join(repo, "tools", "assets", "node_modules");
  const sharp = require("sharp");
  const emoji = require(path.join(modules, "@iconify-json", "fluent-emoji", "icons.json"));
  const body = emoji.icons["nail-polish"].body;
  const size = emoji.width || 32;
  const svg = (full, pad) => Buffer.from(
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">` +
    (full ? `<rect width="512" height="512" fill="#ffb6d5"/>`
          : `<rect x="16" y="16" width="480" height="480" rx="112" fill="#ffb6d5"/>`) +
    `<svg x="${pad}" y="${pad}" width="${512 - 2 * pad}" height="${512 - 2 * pad}" viewBox="0 0 ${size} ${size}">${body}</svg></svg>`);
  const dir = path.join(out, "icons");
  fs.mkdirSync(dir, {recursive: true});
  const want = [["icon-192.png", 192, false, 96], ["icon-512.png", 512, false, 96], ["icon-maskable-512.png", 512, true, 136]];
  for (const [name, px, full, pad] of want) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) continue;
    await sharp(svg(full, pad)).resize(px, px).png().toFile(file);
  }
}

async function main() {
  const a = args();
  const repo = path.resolve(__dirname, "..", "..");
  fs.mkdirSync(a.out, {recursive: true});
  for (const f of fs.readdirSync(a.page)) {
    if (f === "sw.js") continue;
    copyIfChanged(path.join(a.page, f), path.join(a.out, f));
  }
  for (const f of ["velvarine.js", "velvarine.wasm"]) copyIfChanged(path.join(a.program, f), path.join(a.out, f));

  const assets = shippedAssets(a.assets, a.page);
  const list = assets.map((name) => {
    copyIfChanged(path.join(a.assets, name), path.join(a.out, "assets", name));
    return {name, size: fs.statSync(path.join(a.assets, name)).size};
  });
  // Assets gone from the source go from the site too.
  const keep = new Set(assets);
  for (const f of listFiles(path.join(a.out, "assets"))) if (!keep.has(f)) fs.unlinkSync(path.join(a.out, "assets", f));
  fs.writeFileSync(path.join(a.out, "assets.json"), JSON.stringify(list));
  fs.writeFileSync(path.join(a.out, "assets.pack"), pack(a.assets, assets));

  await icons(a.out, repo);

  // Every file the worker keeps (the assets in their pack), and a version made of their contents.
  const files = listFiles(a.out).filter((f) => f !== "sw.js" && f !== "files.json" && !f.startsWith("assets/"));
  const hash = crypto.createHash("sha256");
  for (const f of files) hash.update(f).update(fs.readFileSync(path.join(a.out, f)));
  const version = hash.digest("hex").slice(0, 16);
  const urls = ["./"].concat(files.map((f) => f.split("/").map(encodeURIComponent).join("/")));
  fs.writeFileSync(path.join(a.out, "files.json"), JSON.stringify(urls));
  const sw = fs.readFileSync(path.join(a.page, "sw.js"), "utf8").replace("@VERSION@", version);
  fs.writeFileSync(path.join(a.out, "sw.js"), sw);
}

module.exports = {pack, shippedAssets};

if (require.main === module) main().catch((e) => {
  console.error("assemble: " + e.message);
  process.exit(1);
});
