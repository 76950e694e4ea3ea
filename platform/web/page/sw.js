// Keeps the game for playing offline: on the first visit every file of the site is stored;
// afterwards each request is answered from the store first. A new version of the site (another
// VERSION) is stored afresh and the old one dropped.
var VERSION = "velvarine-@VERSION@";

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) {
    return fetch("files.json").then(function (r) { return r.json(); }).then(function (files) {
      // One file that cannot be had must not stop the rest from being kept.
      return Promise.all(files.map(function (f) {
        return cache.add(f).catch(function () {});
      }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== VERSION; }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(VERSION).then(function (cache) {
    // The page itself is kept as "./", whatever its address says after "?" (matching every
    // request that way would look through the whole store each time).
    var navigation = event.request.mode === "navigate";
    return cache.match(navigation ? "./" : event.request).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (r) {
        if (r.ok && new URL(event.request.url).origin === self.location.origin) cache.put(event.request, r.clone());
        return r;
      });
    });
  }));
});
