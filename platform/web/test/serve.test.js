// The site's server (serve.js): what it sends for each kind of file, and how ./play --web starts
// it (https with its own authority, a port that is taken). Runs on a small site of its own.
"use strict";
const {describe, it, before, after} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const http = require("http");
const https = require("https");
const zlib = require("zlib");
const {spawn} = require("child_process");
const {serve, contentSecurityPolicy} = require("../serve.js");

const serveJs = path.join(__dirname, "..", "serve.js");

// A site of a few files in a folder of its own, with room beside it for the authority.
function smallSite() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "velvarine-serve-"));
  const dir = path.join(top, "site");
  fs.mkdirSync(path.join(dir, "assets"), {recursive: true});
  const files = {
    "index.html": "<!doctype html><html><head><title>t</title></head><body>" + "game ".repeat(200) + "</body></html>",
    "velvarine.wasm": Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000, 7)]),
    "velvarine.js": "var x = 1;\n".repeat(300),
    "assets.json": JSON.stringify(Array.from({length: 50}, (_, i) => ({name: `p${i}.png`, size: i}))),
    "assets/a.png": Buffer.from([0x89, 0x50, 0x4e, 0x47, 1, 2, 3, 4, 5, 6, 7, 8]),
    "assets.pack": Buffer.concat([Buffer.from([5, 0, 0, 0]), Buffer.from("a.txt"), Buffer.from([200, 0, 0, 0]), Buffer.alloc(200, 65)]),
  };
  for (const [name, body] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), body);
  return {top, dir, files};
}

function get(url, {headers = {}, method = "GET", ca} = {}) {
  return new Promise((resolve, reject) => {
    const lib = url.startsWith("https:") ? https : http;
    const req = lib.request(url, {method, headers, ca}, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(parts)}));
    });
    req.on("error", reject);
    req.end();
  });
}

// Runs serve.js until it has said where it serves (or has ended); the caller stops it.
function startCli(args) {
  const p = spawn(process.execPath, [serveJs, ...args], {stdio: ["ignore", "pipe", "pipe"]});
  let stdout = "", stderr = "";
  p.stdout.on("data", (d) => { stdout += d; });
  p.stderr.on("data", (d) => { stderr += d; });
  return new Promise((resolve) => {
    const done = () => resolve({p, stdout, stderr, code: p.exitCode});
    p.stdout.on("data", () => { if (/Stop with Ctrl\+C/.test(stdout)) done(); });
    p.on("exit", () => setImmediate(done));
  });
}

describe("the site's server", () => {
  let site, server, base;
  before(async () => {
    site = smallSite();
    server = await serve(site.dir);
    base = `http://127.0.0.1:${server.address().port}/`;
  });
  after(async () => {
    await server.stop();
    fs.rmSync(site.top, {recursive: true, force: true});
  });

  it("sends text, the program and the asset pack gzip-compressed to a browser that takes it, pictures as they are, and every answer under the page's policy", async () => {
    const cases = [
      // path, type, compressed when asked
      ["", "text/html; charset=utf-8", true, "index.html"],
      ["velvarine.wasm", "application/wasm", true],
      ["velvarine.js", "text/javascript; charset=utf-8", true],
      ["assets.json", "application/json", true],
      ["assets.pack", "application/octet-stream", true],
      ["assets/a.png", "image/png", false],
    ];
    for (const [rel, type, shrinks, file = rel] of cases) {
      const raw = fs.readFileSync(path.join(site.dir, file));
      const asked = await get(base + rel, {headers: {"Accept-Encoding": "gzip, deflate, br"}});
      assert.equal(asked.status, 200, rel);
      assert.equal(asked.headers["content-type"], type, rel);
      assert.equal(asked.headers["content-security-policy"], contentSecurityPolicy, rel);
      assert.equal(asked.headers["content-encoding"], shrinks ? "gzip" : undefined, rel);
      assert.equal(Number(asked.headers["content-length"]), asked.body.length, rel);
      assert.deepEqual(shrinks ? zlib.gunzipSync(asked.body) : asked.body, raw, rel);
      if (shrinks) assert.ok(asked.body.length < raw.length, `${rel}: ${asked.body.length} bytes for ${raw.length}`);
      const plain = await get(base + rel);
      assert.equal(plain.headers["content-encoding"], undefined, `${rel} without gzip asked`);
      assert.deepEqual(plain.body, raw, rel);
      const head = await get(base + rel, {method: "HEAD", headers: {"Accept-Encoding": "gzip"}});
      assert.equal(head.headers["content-length"], asked.headers["content-length"], `${rel} HEAD`);
      assert.equal(head.body.length, 0, `${rel} HEAD`);
    }
  });

  it("answers a browser's copy of the current version 304 with no body, and sends a changed file whole", async () => {
    const first = await get(base + "velvarine.js", {headers: {"Accept-Encoding": "gzip"}});
    const {etag, "last-modified": modified} = first.headers;
    assert.match(etag, /^W\/".+"$/);
    assert.equal(first.headers["cache-control"], "no-cache");
    const cases = [
      // what the browser says it has, the answer
      [{"If-None-Match": etag}, 304],
      [{"If-None-Match": `"other", ${etag.slice(2)}`}, 304],
      [{"If-None-Match": "*"}, 304],
      [{"If-Modified-Since": modified}, 304],
      [{"If-None-Match": 'W/"older"'}, 200],
      [{"If-None-Match": 'W/"older"', "If-Modified-Since": modified}, 200],  // the tag decides
      [{"If-Modified-Since": new Date(Date.parse(modified) - 1000).toUTCString()}, 200],
      [{"If-Modified-Since": "not a date"}, 200],
    ];
    for (const [headers, status] of cases) {
      const r = await get(base + "velvarine.js", {headers: {"Accept-Encoding": "gzip", ...headers}});
      const what = JSON.stringify(headers);
      assert.equal(r.status, status, what);
      assert.equal(r.headers.etag, etag, what);
      assert.equal(r.headers["content-security-policy"], contentSecurityPolicy, what);
      assert.equal(r.body.length, status === 304 ? 0 : first.body.length, what);
    }
    // A new version of the file, even one of the same size, is a new tag.
    const file = path.join(site.dir, "velvarine.js");
    fs.writeFileSync(file, fs.readFileSync(file, "utf8").replace("x = 1", "x = 2"));
    const changed = await get(base + "velvarine.js", {headers: {"If-None-Match": etag}});
    assert.equal(changed.status, 200);
    assert.notEqual(changed.headers.etag, etag);
    assert.deepEqual(changed.body, fs.readFileSync(file));
  });

  it("answers 404 outside the site and for files it does not have", async () => {
    for (const rel of ["nothing.js", "..%2F..%2Fetc%2Fpasswd", "assets/../../site/../x", "ca.crt"]) {
      assert.equal((await get(base + rel)).status, 404, rel);
    }
  });

  it("under a folder of the server, serves the site there and nothing else", async () => {
    const under = await serve(site.dir, {base: "/games/velvarine/"});
    try {
      const at = `http://127.0.0.1:${under.address().port}`;
      const cases = [["/games/velvarine/", 200], ["/games/velvarine/velvarine.js", 200], ["/games/velvarine", 301],
                     ["/", 404], ["/velvarine.js", 404], ["/games/velvarine/../velvarine/index.html", 200]];
      for (const [rel, status] of cases) assert.equal((await get(at + rel)).status, status, rel);
      assert.equal((await get(at + "/games/velvarine")).headers.location, "/games/velvarine/");
    } finally {
      await under.stop();
    }
  });

  it("the page's policy lets nothing come from another origin", () => {
    // blob: and data: are what the page makes itself (dialog pictures, the shared picture, the
    // tab's icon), never another origin's.
    const directives = Object.fromEntries(contentSecurityPolicy.split("; ").map((d) => [d.split(" ")[0], d.split(" ").slice(1)]));
    for (const [name, sources] of Object.entries(directives)) {
      for (const s of sources) assert.ok(/^'(self|none|wasm-unsafe-eval|unsafe-eval)'$|^(blob|data):$/.test(s), `${name} allows ${s}`);
    }
    assert.deepEqual(directives["default-src"], ["'self'"]);
  });

  it("./play --web --https makes its authority once, serves https and plain http on one port, and offers the authority's certificate", async () => {
    const cli = await startCli([site.dir, "--https", "--port", "0", "--host", "127.0.0.1"]);
    try {
      assert.equal(cli.code, null, cli.stderr);
      const port = Number(/served on port (\d+)/.exec(cli.stdout)[1]);
      assert.match(cli.stdout, /ca\.crt/);
      assert.match(cli.stdout, /iPad/);
      const caFile = path.join(site.top, "ca", "ca.crt");
      const ca = fs.readFileSync(caFile);
      const secure = await get(`https://localhost:${port}/`, {ca});
      assert.equal(secure.status, 200);
      assert.equal(secure.headers["content-security-policy"], contentSecurityPolicy);
      const offered = await get(`http://127.0.0.1:${port}/ca.crt`);
      assert.equal(offered.status, 200);
      assert.equal(offered.headers["content-type"], "application/x-x509-ca-cert");
      assert.deepEqual(offered.body, ca);
      assert.equal((await get(`http://127.0.0.1:${port}/`)).status, 200);
      cli.p.kill();
      // A second start keeps the authority the tablet already trusts.
      const again = await startCli([site.dir, "--https", "--port", "0", "--host", "127.0.0.1"]);
      again.p.kill();
      assert.deepEqual(fs.readFileSync(caFile), ca);
    } finally {
      cli.p.kill();
    }
  });

  it("a start that cannot serve says why in a sentence, without a stack trace", async () => {
    const port = server.address().port;
    const cases = [
      [["--port", String(port), "--host", "127.0.0.1"], 1, new RegExp(`Port ${port} is in use.*--port ${port + 1}`)],
      [["--cert", "x.pem"], 2, /--cert and --key go together/],
      [["--cert", "x.pem", "--key", "y.pem"], 1, /cannot serve https: .*x\.pem/],
      [["--port", "eighty"], 2, /no such port: eighty/],
    ];
    for (const [args, code, said] of cases) {
      const cli = await startCli([site.dir, ...args]);
      cli.p.kill();
      assert.equal(cli.code, code, `${args.join(" ")}: ${cli.stdout}${cli.stderr}`);
      assert.match(cli.stderr, said, args.join(" "));
      assert.doesNotMatch(cli.stderr, /^\s+at /m, `${args.join(" ")}: a stack trace`);
    }
  });
});
