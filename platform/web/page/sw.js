// Keeps the game for playing offline, one whole version at a time.
//
// One download per file: the page stores what it fetched on a first visit into a store of its
// own ("velvarine-arrived") and registers this worker only once it has everything; the worker
// then takes each file from there (or from the version it replaces, or the browser's HTTP
// cache) when its content is the one named below, and fetches from the network only what it
// has nowhere else. The worker
// never serves a page that started without it: it does not claim running pages.
//
// A version is kept whole or not at all: if any file cannot be had with its content, the
// install fails and the version in control stays as it was. A new version waits until the
// page's next start (offline.js asks it to take over before the game starts, then reloads; a
// page the browser began with the old worker just before the new one took over starts again
// too); taking over drops every other store.
var VERSION = "velvarine-@VERSION@";
var FILES = @FILES@;  // [address relative to the worker, SHA-256 of its content]
var ARRIVED = "velvarine-arrived";

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
}

// The response's body if its content is the one wanted, else null.
function checked(response, sum) {
  if (!response || !response.ok) return Promise.resolve(null);
  return response.arrayBuffer().then(function (body) {
    return crypto.subtle.digest("SHA-256", body).then(function (d) {
      return hex(d) === sum ? {body: body, headers: response.headers} : null;
    });
  });
}

// The other stores of this game, the page's own first: where a file may already be at hand.
function otherStores() {
  return caches.keys().then(function (names) {
    var ours = names.filter(function (n) { return n !== VERSION && n.indexOf("velvarine-") === 0; });
    ours.sort(function (a, b) { return (b === ARRIVED) - (a === ARRIVED); });
    return ours;
  });
}

function keep(store, url, sum, stores) {
  var i = 0;
  function fromStores() {
    if (i >= stores.length) return fromBrowserCache();
    return caches.open(stores[i++]).then(function (c) { return c.match(url); })
      .then(function (r) { return checked(r, sum); })
      .then(function (got) { return got || fromStores(); });
  }
  // A file the browser fetched for itself (the manifest's icons) may still be in its HTTP
  // cache; its content is checked like any other.
  function fromBrowserCache() {
    return fetch(url, {cache: "force-cache"}).then(function (r) { return checked(r, sum); }, function () { return null; })
      .then(function (got) { return got || fromNetwork(); });
  }
  function fromNetwork() {
    return fetch(url, {cache: "no-cache"}).then(function (r) { return checked(r, sum); }).then(function (got) {
      if (!got) throw new Error("velvarine: " + url + " could not be had as this version has it");
      return got;
    });
  }
  return fromStores().then(function (got) {
    return store.put(url, new Response(got.body, {headers: got.headers}));
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(otherStores().then(function (stores) {
    return caches.open(VERSION).then(function (store) {
      return Promise.all(FILES.map(function (f) { return keep(store, f[0], f[1], stores); }));
    });
  }).catch(function (e) {
    // Nothing of a version kept in part: the one in control stays whole.
    return caches.delete(VERSION).then(function () { throw e; });
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take over") self.skipWaiting();
  if (event.data === "version?" && event.ports[0]) event.ports[0].postMessage(VERSION);
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== VERSION && n.indexOf("velvarine-") === 0; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(VERSION).then(function (store) {
    // The page itself is kept as "./", whatever its address says after "?" (matching every
    // request that way would look through the whole store each time).
    var navigation = event.request.mode === "navigate";
    return store.match(navigation ? "./" : event.request).then(function (hit) {
      // What this version does not keep (an asset fetched alone) comes from the network as is.
      return hit || fetch(event.request);
    });
  }));
});
