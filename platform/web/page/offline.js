// The page's side of the offline copy (sw.js keeps it). On a first visit the page stores what
// it fetched into "velvarine-arrived", and registers the worker only once the game has every
// file, so the worker takes them from there instead of downloading them a second time. At the
// start, before the game runs, a new version that finished installing takes over and the page
// starts again with it; a version never changes under a game being played.
window.velvarineOffline = (function () {
  var ARRIVED = "velvarine-arrived";
  var can = "serviceWorker" in navigator && "caches" in window && window.isSecureContext;
  var firstVisit = can && !navigator.serviceWorker.controller;
  var storing = [];
  // Until the game shows its first frame nothing is lost by starting again: a new version that
  // takes over before then (asked to below, or let by the browser while this page was on its
  // way) is started at once; one that takes over later waits for the next start.
  var shown = false;
  if (can && navigator.serviceWorker.controller) {
    navigator.serviceWorker.addEventListener("controllerchange", function () { if (!shown) location.reload(); });
  }

  // The version in control, as its worker says (null when it does not say in time).
  function versionInControl() {
    return new Promise(function (resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function (e) { resolve(e.data); };
      navigator.serviceWorker.controller.postMessage("version?", [channel.port2]);
      // A worker that is still being started by a busy browser answers late; one that never
      // answers does not keep the game from starting.
      setTimeout(function () { resolve(null); }, 10000);
    });
  }

  // A page of another version than the one in control (the browser let the new worker take
  // over while this page was on its way) starts again, once.
  function startAgainIfBehind() {
    var mine = "velvarine-" + document.querySelector('meta[name="velvarine-version"]').content;
    return versionInControl().then(function (v) {
      if (!v || v === mine || sessionStorage.getItem("velvarine-started-again") === v) return;
      try { sessionStorage.setItem("velvarine-started-again", v); } catch (e) { return; }
      location.reload();
      return new Promise(function () {});
    }).catch(function () {});
  }

  function takeNewVersion() {
    if (!can || !navigator.serviceWorker.controller) return Promise.resolve();
    return navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting) return startAgainIfBehind();
      var waiting = reg.waiting;
      return new Promise(function (resolve) {
        // A version that is thrown away, or never takes over, is not waited for: this one plays.
        // (The browser lets it take over once the old worker is idle, which on a busy tablet can
        // take a good while: the progress bar shows meanwhile.)
        waiting.addEventListener("statechange", function () { if (waiting.state === "redundant") resolve(); });
        setTimeout(resolve, 60000);
        waiting.postMessage("take over");
      });
    }).catch(function () {});
  }

  function put(key, response) {
    if (!firstVisit || !response || !response.ok) return Promise.resolve();
    return caches.open(ARRIVED).then(function (c) { return c.put(key, response); }).catch(function (e) {
      console.warn("velvarine: could not keep " + key + " for offline play (" + e.message + ")");
    });
  }

  // What the browser fetched for the page (the page, its scripts, styles, icons, the program)
  // is still in its HTTP cache: taken from there, not from the network (a linked file the
  // browser did not want, like another browser's icon, is fetched here, once). A file loaded whole by
  // the page itself (the asset pack) was handed over as it came.
  function keepFetched(handedOver) {
    var here = new URL("./", location.href).href;
    var urls = [location.href].concat(performance.getEntriesByType("resource").map(function (e) { return e.name; }),
      Array.prototype.map.call(document.querySelectorAll("link[href]"), function (l) { return l.href; }));
    var seen = {};
    urls.forEach(function (u) {
      var url = new URL(u, location.href);
      url.hash = "";
      if (url.origin !== location.origin || url.href.indexOf(here) !== 0) return;
      var rel = url.href.slice(here.length);
      if (seen[url.href] || rel === "sw.js" || rel.indexOf("assets/") === 0 || handedOver[rel.split("?")[0]]) return;
      seen[url.href] = true;
      var key = url.href === location.href ? here : url.href;
      storing.push(fetch(url.href, {cache: "force-cache"}).then(function (r) { return put(key, r); }).catch(function () {}));
    });
  }

  var handedOver = {};
  return {
    // Resolves when the game may start (no new version is about to take over).
    ready: takeNewVersion(),
    // The game shows its first frame: from now on this version plays to the end.
    shown: function () { shown = true; },
    // A response the page fetched itself, before its body is read: a copy goes into the
    // offline store (on a first visit only; otherwise nothing is copied).
    fetched: function (name, response) {
      handedOver[name] = true;
      if (firstVisit && response.ok) storing.push(put(new URL(name, location.href).href, response.clone()));
    },
    // The game has every file: the rest of the page's fetches are kept, then the worker comes.
    // (A page the worker served has nothing to register: the browser looks for a new version
    // by itself at each start.)
    complete: function () {
      if (!firstVisit) return;
      keepFetched(handedOver);
      Promise.all(storing).then(function () {
        return navigator.serviceWorker.register("sw.js");
      }).catch(function (e) {
        console.warn("velvarine: no offline copy (" + e.message + ")");
      });
    }
  };
})();
