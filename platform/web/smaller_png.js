// The PNGs the site sends, deflated again by zopflipng (Debian's zopfli): the very same pixels
// in about a tenth fewer bytes. It takes a few seconds for a big atlas page, so each result is
// kept in a cache folder under its source's hash and only a changed picture costs it again.
// Without zopflipng (or where it does no better) a picture goes as it is.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const crypto = require("crypto");
const {execFile, execFileSync} = require("child_process");

const TOOL = "zopflipng";
const RECIPE = "zopflipng -y (lossless; ancillary chunks dropped)";

function haveTool() {
  try {
    execFileSync("sh", ["-c", `command -v ${TOOL}`], {stdio: "ignore"});
    return true;
  } catch (e) {
    return false;
  }
}

// files: source paths. Resolves with a Map from each source to the file to send in its place
// (the source itself when nothing smaller was made).
async function smallerPngs(files, cacheDir, {jobs = Number(process.env.VELVARINE_JOBS) || os.cpus().length} = {}) {
  const chosen = new Map(files.map((f) => [f, f]));
  const pngs = files.filter((f) => f.endsWith(".png"));
  if (!pngs.length) return chosen;
  if (!haveTool()) {
    console.warn(`assemble: ${TOOL} is missing (apt-get install zopfli): the pictures go as they are, about a tenth larger`);
    return chosen;
  }
  fs.mkdirSync(cacheDir, {recursive: true});
  const todo = [];
  const wanted = new Set();
  for (const file of pngs) {
    const hash = crypto.createHash("sha256").update(RECIPE).update(fs.readFileSync(file)).digest("hex").slice(0, 32);
    const made = path.join(cacheDir, hash + ".png"), same = path.join(cacheDir, hash + ".same");
    wanted.add(path.basename(made)).add(path.basename(same));
    if (fs.existsSync(made)) chosen.set(file, made);
    else if (!fs.existsSync(same)) todo.push({file, made, same});
  }
  const one = ({file, made, same}) => new Promise((resolve) => {
    const part = made + ".part.png";
    execFile(TOOL, ["-y", file, part], {maxBuffer: 1 << 20}, (err) => {
      if (err) {  // stopped or failed: sent as it is this time, tried again next time
        fs.rmSync(part, {force: true});
        resolve();
        return;
      }
      let smaller = false;
      try { smaller = fs.statSync(part).size < fs.statSync(file).size; } catch (e) { /* none made */ }
      if (smaller) {
        fs.renameSync(part, made);
        chosen.set(file, made);
      } else {
        fs.rmSync(part, {force: true});
        fs.writeFileSync(same, "");  // asked once: no better than the source
      }
      resolve();
    });
  });
  const workers = Array.from({length: Math.max(1, Math.min(jobs, todo.length))}, async () => {
    while (todo.length) await one(todo.shift());
  });
  await Promise.all(workers);
  // Pictures no longer sent leave the cache.
  for (const f of fs.readdirSync(cacheDir)) if (!wanted.has(f)) fs.rmSync(path.join(cacheDir, f), {force: true});
  return chosen;
}

module.exports = {smallerPngs};
