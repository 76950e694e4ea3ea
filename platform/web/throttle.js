// The benchmark's slow network, and the proof that it held for every request: chromium's DevTools
// network emulation (Network.emulateNetworkConditions) set on the page and on each worker the
// browser starts, each worker held at its start until its throttle is set, so that even the
// fetch of its own script is throttled; then every response the server sent with a body is
// matched with what the browser says of that request (which target asked, when, when its last
// byte came) and must have taken at least its bytes at the throttled rate plus the latency.
// Requests answered from a cache sent nothing over the wire: they are listed as such.
"use strict";

const pathOf = (url) => { const u = new URL(url, "http://x"); return u.pathname + u.search; };

// Every response the server sends: its path, status, all bytes its socket wrote and of those the
// body's (the rest is the header block node wrote first).
// (A browser sends one request at a time on a connection, so the socket's count between the
// request and the response's end is that response's, headers included.)
function serverLog(server) {
  const sent = [];
  const onRequest = (req, res) => {
    const before = req.socket.bytesWritten;
    res.on("close", () => {  // sent whole, or broken off
      const wire = req.socket.bytesWritten - before;
      const body = req.method === "HEAD" || res.statusCode === 304 ? 0 : wire - Buffer.byteLength(res._header || "");
      sent.push({path: pathOf(req.url), status: res.statusCode, body, wire});
    });
  };
  server.on("request", onRequest);
  return {sent, stop: () => server.off("request", onRequest)};
}

// What a DevTools session reports of its target's requests (who: {name} of that target).
function watchRequests(cdp, who, into) {
  const byId = new Map();
  const of = (e) => byId.get(e.requestId) || {};
  cdp.on("Network.requestWillBeSent", (e) => {
    const r = {who, path: pathOf(e.request.url), start: e.timestamp, end: null, cache: null, failed: null};
    byId.set(e.requestId, r);
    into.push(r);
  });
  cdp.on("Network.responseReceived", (e) => {
    const r = of(e), res = e.response;
    if (res.fromDiskCache) r.cache = "the browser's HTTP cache";
    else if (res.fromServiceWorker) r.cache = "the worker";
    else if (res.fromPrefetchCache) r.cache = "the prefetch cache";
  });
  cdp.on("Network.requestServedFromCache", (e) => { of(e).cache = "the browser's memory cache"; });
  cdp.on("Network.loadingFinished", (e) => { of(e).end = e.timestamp; });
  cdp.on("Network.loadingFailed", (e) => { Object.assign(of(e), {end: e.timestamp, failed: e.errorText}); });
}

const ms = (s) => (s * 1000).toFixed(0);
const kb = (n) => (n / 1024).toFixed(1) + " kB";

// Throttles the browser's page (throttlePage, before it navigates) and its workers to mbit
// down and up with latency ms, and keeps what is needed to prove it afterwards.
async function throttle(browser, server, {mbit, latency}) {
  const conditions = {offline: false, latency, downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8};
  const seen = [];
  const workers = [];  // {name, cdp}
  const served = serverLog(server);

  // A worker starts paused: its throttle is sent first, then it runs. (A paused worker answers
  // only once it runs, so the throttle is not waited for before it is let go.)
  const root = await browser.target().createCDPSession();
  root.on("sessionattached", (cdp) => {
    const w = {cdp, name: "a worker", ready: null};
    workers.push(w);
    watchRequests(cdp, w, seen);
    const set = Promise.all([cdp.send("Network.enable"), cdp.send("Network.emulateNetworkConditions", conditions)]);
    w.ready = cdp.send("Runtime.runIfWaitingForDebugger").then(() => set).catch(() => {});
  });
  // Told just after the session is made: which worker it is.
  root.on("Target.attachedToTarget", (e) => {
    const w = workers.find((x) => x.cdp.id() === e.sessionId);
    if (w) w.name = "the worker " + pathOf(e.targetInfo.url);
  });
  await root.send("Target.setAutoAttach", {autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
                                           filter: [{type: "service_worker"}, {type: "shared_worker"}]});

  return {
    async throttlePage(page) {
      const cdp = await page.createCDPSession();
      watchRequests(cdp, {name: "the page"}, seen);
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", conditions);
    },

    // One fetch inside each worker past every cache, so that a worker's fetch over the network
    // is always among those proven (a worker that finds everything in the page's store fetches
    // nothing itself).
    async probeWorkers(file) {
      for (const w of workers) {
        await w.ready;
        await w.cdp.send("Runtime.evaluate", {awaitPromise: true, expression:
          `fetch(${JSON.stringify(file)}, {cache: "no-store"}).then((r) => r.arrayBuffer()).then(() => 0, () => 0)`}).catch(() => {});
      }
    },

    // Lines saying what the throttle held for, and ok: whether it held for every request.
    async prove() {
      // The browser's last events may trail the server's last byte.
      const until = Date.now() + 10000;
      while (seen.some((r) => r.end === null) && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
      return proof(served.sent, seen, workers.length, {mbit, latency});
    },

    async stop() {
      served.stop();
      await root.detach().catch(() => {});
    },
  };
}

// Pairs the server's responses with the browser's network requests of the same path, in order,
// and checks each pair and each busy stretch of the network against the throttle.
function proof(sent, seen, workerCount, {mbit, latency}) {
  const rate = mbit * 1e6 / 8;  // bytes a second
  const lines = [], failures = [];
  const requests = seen.map((r) => ({...r, target: r.who.name}));
  const cached = requests.filter((r) => r.cache);
  const network = requests.filter((r) => !r.cache).sort((a, b) => a.start - b.start);
  const pairs = [];
  const waiting = new Map();  // path -> the browser's network requests not yet paired
  for (const r of network) (waiting.get(r.path) || waiting.set(r.path, []).get(r.path)).push(r);
  for (const s of sent) {
    const r = (waiting.get(s.path) || []).shift();
    if (!r) {
      if (s.body > 0) failures.push(`${s.path}: the server sent ${s.wire} bytes that no throttled page or worker asked for`);
      continue;
    }
    pairs.push({...s, ...r});
  }

  const revalidated = pairs.filter((p) => p.body === 0);
  const bodies = pairs.filter((p) => p.body > 0);
  for (const p of bodies) {
    const least = latency / 1000 + p.body / rate;
    if (p.failed || p.end === null) {
      failures.push(`${p.path} by ${p.target}: ${p.failed ? "broke off (" + p.failed + ")" : "never finished"}, its throttle unproven`);
    } else if (p.end - p.start < least - 0.001) {
      failures.push(`${p.path} by ${p.target}: ${p.wire} bytes in ${ms(p.end - p.start)} ms, beating the throttle ` +
                    `(at least ${ms(least)} ms at ${mbit} Mbit/s and ${latency} ms latency)`);
    }
  }
  // Each target has a throttle of its own: requests of the page and a worker at once must still
  // share the one rate, so every busy stretch (requests overlapping in time) is checked whole.
  const stretches = [];
  for (const p of [...bodies].filter((q) => q.end !== null).sort((a, b) => a.start - b.start)) {
    const last = stretches[stretches.length - 1];
    if (last && p.start <= last.end) {
      last.end = Math.max(last.end, p.end);
      last.body += p.body;
      last.targets.add(p.target);
    } else {
      stretches.push({start: p.start, end: p.end, body: p.body, targets: new Set([p.target])});
    }
  }
  for (const s of stretches.filter((t) => t.targets.size > 1)) {
    const least = latency / 1000 + s.body / rate;
    if (s.end - s.start < least - 0.001) {
      failures.push(`${[...s.targets].join(" and ")} together: ${s.body} bytes in ${ms(s.end - s.start)} ms, ` +
                    `more than ${mbit} Mbit/s allows (each had a throttle of its own)`);
    }
  }
  if (workerCount === 0) failures.push("no worker started: its fetches were never throttled nor checked");

  const byTarget = (list) => {
    const groups = new Map();
    for (const p of list) (groups.get(p.target) || groups.set(p.target, []).get(p.target)).push(p);
    return [...groups].map(([t, ps]) => `${t} ${ps.length}`).join(", ");
  };
  const wire = bodies.reduce((n, p) => n + p.wire, 0);
  lines.push(`  throttle: ${bodies.length} responses with a body, ${kb(wire)} on the wire (${byTarget(bodies)}), ` +
             `each timed from its request to its last byte against its bytes at ${mbit} Mbit/s plus ${latency} ms`);
  const workerFetches = bodies.filter((p) => p.target !== "the page");
  if (workerFetches.length) {
    lines.push("    the worker's fetches over the network: " + workerFetches.map((p) =>
      `${p.path} ${kb(p.wire)} in ${p.end === null ? "?" : ms(p.end - p.start)} ms (at least ${ms(latency / 1000 + p.body / rate)})`).join(", "));
  }
  if (cached.length) {
    const from = new Map();
    for (const r of cached) (from.get(r.cache) || from.set(r.cache, []).get(r.cache)).push(`${r.path} (${r.target})`);
    for (const [cache, list] of from) lines.push(`    from ${cache}, nothing on the wire: ${list.join(", ")}`);
  }
  if (revalidated.length) lines.push("    revalidated, no body (304): " + revalidated.map((p) => `${p.path} (${p.target})`).join(", "));
  for (const f of failures) lines.push("    FAIL " + f);
  lines.push(failures.length ? `  throttle not proven at ${mbit} Mbit/s: ${failures.length} failure(s) above`
                             : `  throttle proven at ${mbit} Mbit/s: every request over the network took at least what it allows`);
  return {lines, ok: failures.length === 0};
}

module.exports = {throttle, proof};
