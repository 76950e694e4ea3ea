#!/usr/bin/env node
// Serves the web site (./play --web, and the browser tests) on a local port.
//   node serve.js SITE [--port N] [--host ADDR] [--missing FILE]...
// --missing answers 404 for that site file, as a server that lost it would (an asset is also
// left out of the asset pack).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
  ".png": "image/png", ".jpg": "image/jpeg", ".mp3": "audio/mpeg", ".plist": "application/xml",
};

function serve(site, {port = 0, host = "127.0.0.1", missing = []} = {}) {
  const root = path.resolve(site);
  const gone = new Set(missing.map((m) => m.replace(/^\/+/, "")));
  // Without some of its assets, the pack is made afresh from those still there.
  let packWithout = null;
  const lostAssets = [...gone].filter((m) => m.startsWith("assets/")).map((m) => m.slice("assets/".length));
  if (lostAssets.length) {
    const {pack} = require("./assemble.js");
    const names = JSON.parse(fs.readFileSync(path.join(root, "assets.json"), "utf8")).map((f) => f.name);
    packWithout = pack(path.join(root, "assets"), names.filter((n) => !lostAssets.includes(n)));
  }
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel === "" || rel.endsWith("/")) rel += "index.html";
    if (rel === "assets.pack" && packWithout) {
      res.writeHead(200, {"Content-Type": "application/octet-stream", "Content-Length": packWithout.length});
      res.end(req.method === "HEAD" ? undefined : packWithout);
      return;
    }
    const file = path.resolve(root, rel);
    if (!file.startsWith(root + path.sep) || gone.has(rel)) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found");
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {"Content-Type": "text/plain"}).end("not found");
        return;
      }
      res.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const argv = process.argv.slice(2);
  const opts = {port: 8080, host: "0.0.0.0", missing: []};
  let site = null;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--port") opts.port = Number(argv[++i]);
    else if (argv[i] === "--host") opts.host = argv[++i];
    else if (argv[i] === "--missing") opts.missing.push(argv[++i]);
    else site = argv[i];
  }
  if (!site) {
    console.error("usage: serve.js SITE [--port N] [--host ADDR] [--missing FILE]");
    process.exit(2);
  }
  serve(site, opts).then((server) => {
    const port = server.address().port;
    console.log(`Velvarine is served at http://localhost:${port}/`);
    const nets = require("os").networkInterfaces();
    for (const list of Object.values(nets)) {
      for (const n of list || []) {
        if (n.family === "IPv4" && !n.internal) console.log(`On a tablet on the same network, open http://${n.address}:${port}/`);
      }
    }
    console.log("Stop with Ctrl+C.");
  });
}
