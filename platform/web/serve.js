#!/usr/bin/env node
// Serves the web site (./play --web, and the browser tests) on a port of this machine.
//   node serve.js SITE [--port N] [--host ADDR] [--cert FILE --key FILE | --https] [--missing FILE]...
// --cert/--key: https with the grown-up's own certificate; --https: https with a certificate of
// this machine's names and addresses, signed by a small authority of its own kept beside the site
// (certs.js), whose certificate the site offers at /ca.crt for a tablet to trust. With https, the
// same port still answers plain http (the first byte of a connection tells which it is).
// --missing answers 404 for that site file, as a server that lost it would (an asset is also
// left out of the asset pack).
"use strict";
const http = require("http");
const https = require("https");
const net = require("net");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const crypto = require("crypto");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".wasm": "application/wasm",
  ".png": "image/png", ".jpg": "image/jpeg", ".mp3": "audio/mpeg", ".plist": "application/xml",
  ".txt": "text/plain; charset=utf-8", ".crt": "application/x-x509-ca-cert",
};

// Text and the program shrink well, and so does the asset pack by a tenth (its lists, particle
// files and font, and the JPEGs of flat colour); pictures and sounds one by one are compressed
// already.
const compressed = new Set([".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".txt", ".pack"]);

// The page asks nothing of any other site: scripts, pictures, fetches and its worker come from its
// own origin only (blob: for the pictures it makes itself). Compiling its own WebAssembly takes
// 'wasm-unsafe-eval', and on the iPads that stay on iPadOS 15 (Safari 15 knows only that older
// word) 'unsafe-eval'; neither lets anything in from elsewhere.
const contentSecurityPolicy = [
  "default-src 'self'", "script-src 'self' 'wasm-unsafe-eval' 'unsafe-eval'", "style-src 'self'", "img-src 'self' data: blob:",
  "connect-src 'self' blob:", "worker-src 'self'", "manifest-src 'self'",
  "object-src 'none'", "base-uri 'self'", "form-action 'none'", "frame-ancestors 'self'",
].join("; ");

// Compressed files, made once per version of each file (browsers ask for several at once).
const gzipped = new Map();  // path -> {mtimeMs, size, bytes: a promise of them}
function gzipOf(file, st) {
  const had = gzipped.get(file);
  if (had && had.mtimeMs === st.mtimeMs && had.size === st.size) return had.bytes;
  const bytes = fs.promises.readFile(file).then((raw) => new Promise((resolve, reject) => {
    zlib.gzip(raw, {level: 9}, (err, out) => (err ? reject(err) : resolve(out)));
  }));
  gzipped.set(file, {mtimeMs: st.mtimeMs, size: st.size, bytes});
  bytes.catch(() => gzipped.delete(file));
  return bytes;
}

const acceptsGzip = (req) => /\bgzip\b/.test(req.headers["accept-encoding"] || "");

// A file's validators. Every file is sent "no-cache" (a new version must be seen at once, sw.js
// above all), so a browser asks again each time: a copy it still has the same version of is
// answered 304 with no body. The tag is weak (the gzip and plain bodies are one version) and
// changes with the file's size or its modification time to the microsecond; the date (whole
// seconds) is only looked at when the browser sends no tag, as HTTP says.
const etagOf = (st) => `W/"${st.size.toString(36)}-${Math.round(st.mtimeMs * 1000).toString(36)}"`;
function unchanged(req, st, etag) {
  const tags = req.headers["if-none-match"];
  if (tags !== undefined) return tags.trim() === "*" || tags.split(",").some((t) => t.trim().replace(/^W\//, "") === etag.slice(2));
  const since = Date.parse(req.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) * 1000 <= since;
}

// Options: port (0: any free one), host, missing (site files to answer 404), tls ({key, cert}:
// https), caFile (the authority's certificate, offered at /ca.crt), base (the path the site is
// served under, as a host may put it: "/games/velvarine/"), pageHook (a script the site's pages
// load first, for the tests).
function handler(site, {missing = [], caFile, pageHook, base = "/"} = {}) {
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
  const extra = {};  // served paths that are not site files
  if (caFile) extra["ca.crt"] = caFile;
  if (pageHook) extra["test-hook.js"] = pageHook;

  // The tests' hook runs before the page's own scripts, and is kept for offline with them.
  const hooked = (page) => page.replace(/<head>/i, '<head><script src="test-hook.js"></script>');

  function send(req, res, status, headers, body) {
    res.writeHead(status, {"Content-Security-Policy": contentSecurityPolicy, ...headers, "Content-Length": body.length});
    res.end(req.method === "HEAD" ? undefined : body);
  }
  const notFound = (req, res) => send(req, res, 404, {"Content-Type": "text/plain"}, Buffer.from("not found"));

  return (req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel + "/" === base) {
      res.writeHead(301, {Location: base}).end();
      return;
    }
    if (!rel.startsWith(base)) {
      notFound(req, res);
      return;
    }
    rel = rel.slice(base.length).replace(/^\/+/, "");
    if (rel === "" || rel.endsWith("/")) rel += "index.html";
    if (rel === "assets.pack" && packWithout) {
      send(req, res, 200, {"Content-Type": "application/octet-stream", "Cache-Control": "no-cache"}, packWithout);
      return;
    }
    const file = extra[rel] || path.resolve(root, rel);
    if (!(rel in extra) && (!file.startsWith(root + path.sep) || gone.has(rel))) {
      notFound(req, res);
      return;
    }
    fs.stat(file, async (err, st) => {
      if (err || !st.isFile()) {
        notFound(req, res);
        return;
      }
      const ext = path.extname(file);
      const headers = {"Content-Type": types[ext] || "application/octet-stream", "Cache-Control": "no-cache"};
      if (compressed.has(ext)) headers.Vary = "Accept-Encoding";
      // The tests' worker is made of more files than sw.js: it has no validators of its own.
      const etag = pageHook && rel === "sw.js" ? null : etagOf(st);
      if (etag) Object.assign(headers, {ETag: etag, "Last-Modified": st.mtime.toUTCString()});
      if (etag && (req.method === "GET" || req.method === "HEAD") && unchanged(req, st, etag)) {
        delete headers["Content-Type"];
        res.writeHead(304, {"Content-Security-Policy": contentSecurityPolicy, ...headers}).end();
        return;
      }
      try {
        if (pageHook && ext === ".html") {
          send(req, res, 200, headers, Buffer.from(hooked(await fs.promises.readFile(file, "utf8"))));
        } else if (pageHook && rel === "sw.js") {
          // The worker keeps a file only with the content it names: told the hooked page's, and the
          // hook's own, so that the tests' site is kept for offline play as the real one is.
          const sha = (b) => crypto.createHash("sha256").update(b).digest("hex");
          const page = hooked(await fs.promises.readFile(path.join(root, "index.html"), "utf8"));
          const hook = await fs.promises.readFile(pageHook);
          const worker = (await fs.promises.readFile(file, "utf8")).replace(/var FILES = (\[.*\]);/, (all, list) =>
            `var FILES = ${JSON.stringify(JSON.parse(list).map(([u, sum]) => [u, u === "./" ? sha(page) : sum])
              .concat([["test-hook.js", sha(hook)]]))};`);
          send(req, res, 200, headers, Buffer.from(worker));
        } else if (compressed.has(ext)) {
          if (acceptsGzip(req)) send(req, res, 200, {...headers, "Content-Encoding": "gzip"}, await gzipOf(file, st));
          else send(req, res, 200, headers, await fs.promises.readFile(file));
        } else {
          res.writeHead(200, {"Content-Security-Policy": contentSecurityPolicy, ...headers, "Content-Length": st.size});
          if (req.method === "HEAD") res.end();
          else fs.createReadStream(file).pipe(res);
        }
      } catch (e) {
        if (!res.headersSent) res.writeHead(500).end();
        else res.destroy();
      }
    });
  };
}

// Resolves with a net.Server listening on the port (its address() as usual), with stop() ending
// every open connection too (a browser keeps them alive) and tls saying whether https is served.
// Every request, over either scheme, is a "request" event of that server (req, res), as on an
// http.Server: a listener sees each one, and a request emitted on it is answered.
function serve(site, {port = 0, host = "127.0.0.1", tls, ...options} = {}) {
  const sockets = new Set();
  const server = net.createServer((socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
    if (!secure) {
      plain.emit("connection", socket);
      return;
    }
    // A TLS connection opens with a handshake record (22); anything else is plain http.
    socket.once("data", (first) => {
      socket.pause();
      socket.unshift(first);
      (first[0] === 22 ? secure : plain).emit("connection", socket);
      process.nextTick(() => socket.resume());
    });
  });
  const onRequest = (req, res) => server.emit("request", req, res);
  const plain = http.createServer(onRequest);
  const secure = tls ? https.createServer({key: tls.key, cert: tls.cert}, onRequest) : null;
  server.on("request", handler(site, options));
  server.tls = Boolean(tls);
  server.stop = () => new Promise((resolve) => {
    server.close(() => resolve());
    for (const s of sockets) s.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      server.off("error", reject);
      resolve(server);
    });
  });
}

module.exports = {serve, contentSecurityPolicy};

function usage(problem) {
  console.error(`serve.js: ${problem}\nusage: serve.js SITE [--port N] [--host ADDR] [--cert FILE --key FILE | --https] [--missing FILE]`);
  process.exit(2);
}

function parse(argv) {
  const opts = {port: 8080, host: "0.0.0.0", missing: [], site: null};
  const value = (i) => {
    if (i >= argv.length) usage(`${argv[i - 1]} needs a value`);
    return argv[i];
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--port") {
      opts.port = Number(value(++i));
      if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) usage(`no such port: ${argv[i]}`);
    } else if (a === "--host") opts.host = value(++i);
    else if (a === "--missing") opts.missing.push(value(++i));
    else if (a === "--cert") opts.cert = value(++i);
    else if (a === "--key") opts.key = value(++i);
    else if (a === "--https") opts.https = true;
    else if (a.startsWith("--")) usage(`unknown option ${a}`);
    else opts.site = a;
  }
  if (!opts.site) usage("no site folder given");
  if (Boolean(opts.cert) !== Boolean(opts.key)) usage("--cert and --key go together");
  if (opts.cert && opts.https) usage("--https makes its own certificate: give it or --cert/--key, not both");
  return opts;
}

// What each address gives, in words for the grown-up at the machine.
function tell(server, {cert, made, site}) {
  const port = server.address().port;
  const addresses = [];
  for (const list of Object.values(require("os").networkInterfaces())) {
    for (const n of list || []) if (n.family === "IPv4" && !n.internal) addresses.push(n.address);
  }
  const at = (scheme, host) => `${scheme}://${host}:${port}/`.padEnd(30);
  console.log(`Velvarine is served on port ${port}:`);
  console.log(`  ${at("http", "localhost")} on this machine: plays, offline too, and installs as an app (browsers trust localhost)`);
  if (!addresses.length) console.log("  (no network address: only this machine can open it)");
  for (const a of addresses) {
    if (server.tls) {
      console.log(`  ${at("https", a)} on a tablet on the same network: plays, offline too, installs and shares, once the tablet trusts the certificate`);
      console.log(`  ${at("http", a)} the same without https: plays, but offline play, install and sharing need https`);
    } else {
      console.log(`  ${at("http", a)} on a tablet on the same network: plays; offline play, install and sharing need https (./play --web --https)`);
    }
  }
  if (made) {
    console.log(`The certificate is for ${made.names.concat(made.addresses).join(", ")}, signed by Velvarine's own certificate authority`);
    console.log(`(kept in ${path.relative(process.cwd(), path.dirname(made.ca)) || "."}). To trust it on a tablet, open ${at("http", addresses[0] || "THIS-MACHINE").trim()}ca.crt there:`);
    console.log("  iPad: Allow the download; Settings, Profile Downloaded, Install; then Settings, General, About,");
    console.log(`        Certificate Trust Settings, switch on "Velvarine on ${require("os").hostname()}".`);
    console.log("  Android: Settings, Security, Encryption & credentials, Install a certificate, CA certificate, pick ca.crt.");
  } else if (cert) {
    console.log(`Served with the certificate ${cert}: a tablet opens the names it was made for.`);
  }
  console.log("Stop with Ctrl+C.");
}

if (require.main === module) {
  const opts = parse(process.argv.slice(2));
  let tls = null, made = null;
  try {
    if (opts.cert) {
      tls = {cert: fs.readFileSync(opts.cert), key: fs.readFileSync(opts.key)};
    } else if (opts.https) {
      made = require("./certs.js").machineCertificate(path.resolve(opts.site, "..", "ca"));
      tls = {cert: fs.readFileSync(made.cert), key: fs.readFileSync(made.key)};
    }
  } catch (e) {
    console.error(`serve.js: cannot serve https: ${e.message}`);
    process.exit(1);
  }
  serve(opts.site, {port: opts.port, host: opts.host, missing: opts.missing, tls, caFile: made && made.ca}).then(
    (server) => tell(server, {...opts, made}),
    (e) => {
      if (e.code === "EADDRINUSE") {
        console.error(`Port ${opts.port} is in use by another program. Pick another with --port, for example: ./play --web --port ${opts.port + 1}`);
      } else if (e.code === "EACCES") {
        console.error(`Port ${opts.port} needs more rights than this user has. Pick one above 1023 with --port, for example: ./play --web --port 8080`);
      } else {
        console.error(`serve.js: cannot listen on ${opts.host} port ${opts.port}: ${e.message}`);
      }
      process.exit(1);
    });
}
