#!/usr/bin/env node
// Puts the web site together: the page, the program (velvarine.js and .wasm), every asset with
// their list (assets.json, in the order the page streams them), the home-screen icons, and the
// offline worker stamped with the files it keeps and their contents' hashes, so that a changed
// game is fetched afresh and only a whole version is ever kept.
//   node assemble.js --page DIR --program DIR --assets DIR --out DIR [--cache DIR]
// (--cache: where the PNGs deflated again are kept between builds; beside OUT by default)
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");
const {smallerPngs} = require("./smaller_png.js");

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

// The pictures the atlas index (atlases.txt) places on its pages, each with its page's file.
function pagesOfPictures(dir) {
  const pages = new Map();
  let text = "";
  try {
    text = fs.readFileSync(path.join(dir, "atlases.txt"), "utf8");
  } catch (e) {
    return pages;
  }
  let page = null;
  for (const line of text.split("\n")) {
    if (line.startsWith("page ")) page = line.split(" ")[1];
    if (!line || line.startsWith("#") || line.startsWith("page ")) continue;
    const tab = line.indexOf("\t");
    if (tab > 0) pages.set(line.slice(0, tab), page);
  }
  return pages;
}

function picturesOnPages(dir) { return new Set(pagesOfPictures(dir).keys()); }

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

// The order the page streams the assets in (stream.txt): the loading screen's files first (the
// game starts once they are in), then those the next screens show, in their order, the other
// pictures and data, the other sounds, and the music last (it plays from when it has arrived).
// stream.txt may name a picture on an atlas page (pageOf: picture -> page file): its page comes
// then. An entry says whether it is one of the first or the last.
function streamOrder(names, orderText, pageOf = new Map()) {
  const listed = {first: [], next: [], last: []};
  const placed = new Set();
  const have = new Set(names);
  for (const line of orderText.split("\n")) {
    const m = /^(first|next|last)\s+(.+?)\s*$/.exec(line);
    const name = m && (have.has(m[2]) ? m[2] : pageOf.get(m[2]));
    if (name && have.has(name) && !placed.has(name)) {
      listed[m[1]].push(name);
      placed.add(name);
    }
  }
  const sound = (n) => /\.(mp3|ogg|wav)$/i.test(n);
  const rest = names.filter((n) => !placed.has(n));
  return [
    ...listed.first.map((name) => ({name, first: true})),
    ...listed.next.map((name) => ({name})),
    ...rest.filter((n) => !sound(n)).map((name) => ({name})),
    ...rest.filter(sound).map((name) => ({name})),
    ...listed.last.map((name) => ({name, last: true})),
  ];
}

// Every asset in one download (a page fetches hundreds of small files slowly): one record per
// file, its name's length and its size as 32-bit little-endian numbers around the name, then its
// bytes, in the order of the names. The page reads the records as they arrive; a file not in the
// pack is fetched alone.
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
  // The home screen of an iPad rounds the corners of its 180 px icon itself: that one is square.
  const want = [["icon-192.png", 192, false, 96], ["icon-512.png", 512, false, 96], ["icon-maskable-512.png", 512, true, 136],
                ["apple-touch-icon-180.png", 180, true, 136]];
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

  const order = fs.readFileSync(path.join(__dirname, "stream.txt"), "utf8");
  const assets = streamOrder(shippedAssets(a.assets, a.page), order, pagesOfPictures(a.assets));
  // The site's assets/ holds what is sent, one by one and in the pack: the PNGs deflated again.
  const cache = a.cache || path.join(path.dirname(path.resolve(a.out)), "smaller-png");
  const sent = await smallerPngs(assets.map((e) => path.join(a.assets, e.name)), cache);
  const list = assets.map((entry) => {
    const from = sent.get(path.join(a.assets, entry.name));
    copyIfChanged(from, path.join(a.out, "assets", entry.name));
    return {...entry, size: fs.statSync(from).size};
  });
  // Assets gone from the source go from the site too.
  const keep = new Set(assets.map((e) => e.name));
  for (const f of listFiles(path.join(a.out, "assets"))) if (!keep.has(f)) fs.unlinkSync(path.join(a.out, "assets", f));
  fs.writeFileSync(path.join(a.out, "assets.json"), JSON.stringify(list));
  fs.writeFileSync(path.join(a.out, "assets.pack"), pack(path.join(a.out, "assets"), assets.map((e) => e.name)));
  fs.rmSync(path.join(a.out, "files.json"), {force: true});

  await icons(a.out, repo);
  stampWorker(a.out, fs.readFileSync(path.join(a.page, "sw.js"), "utf8"));
}

// The version the page says it belongs to (index.html), so that a page the browser started with
// an older worker than the one now in control knows it.
const VERSION_META = /(<meta name="velvarine-version" content=")[^"]*(")/;

// Writes the site's offline worker from its template: the files it keeps (every file of the
// site but itself, the assets in their pack) with the SHA-256 of each, and a version made of
// them all (the page's own word on its version left out) and the worker's own code; the page
// is stamped with that version. The worker keeps a file only with the content named here.
function stampWorker(site, template) {
  const index = path.join(site, "index.html");
  const page = fs.readFileSync(index, "utf8").replace(VERSION_META, "$1@VERSION@$2");
  fs.writeFileSync(index, page);
  const files = listFiles(site).filter((f) => f !== "sw.js" && !f.startsWith("assets/")).sort();
  const sha = (f) => crypto.createHash("sha256").update(fs.readFileSync(path.join(site, f))).digest("hex");
  const whole = crypto.createHash("sha256").update(template);  // a changed worker is a new version too
  for (const f of files) whole.update(f).update(sha(f));
  const version = whole.digest("hex").slice(0, 16);
  fs.writeFileSync(index, page.replace("@VERSION@", version));
  const kept = files.map((f) => [f === "index.html" ? "./" : f.split("/").map(encodeURIComponent).join("/"), sha(f)]);
  fs.writeFileSync(path.join(site, "sw.js"), template.replace("@VERSION@", version).replace("@FILES@", JSON.stringify(kept)));
}

module.exports = {pack, shippedAssets, streamOrder, stampWorker};

if (require.main === module) main().catch((e) => {
  console.error("assemble: " + e.message);
  process.exit(1);
});
