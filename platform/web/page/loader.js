// Fetches the game's assets with a progress bar, puts them into the program's file system and
// then lets the program start. A file that cannot be fetched is reported and left out: the game
// shows or plays nothing in its place and goes on. Also: the audio unlock on the first touch,
// and the worker that keeps the game for playing offline.
(function () {
  var bar = document.querySelector("#loading .fill");
  var loading = document.getElementById("loading");
  var root = "/assets";

  function progress(done, total) {
    var pc = total > 0 ? Math.min(100, Math.round(done * 100 / total)) : 0;
    bar.style.width = pc + "%";
    loading.setAttribute("aria-valuenow", String(pc));
  }

  function url(name) { return "assets/" + name.split("/").map(encodeURIComponent).join("/"); }

  function fetchAll(list) {
    var total = list.reduce(function (n, f) { return n + f.size; }, 0);
    var done = 0, next = 0, running = 0;
    return new Promise(function (resolve) {
      function pump() {
        if (next >= list.length && running === 0) { resolve(); return; }
        while (running < 8 && next < list.length) {
          var f = list[next++];
          running++;
          (function (f) {
            fetch(url(f.name)).then(function (r) {
              if (!r.ok) throw new Error(String(r.status));
              return r.arrayBuffer();
            }).then(function (b) {
              var dir = (root + "/" + f.name).split("/").slice(0, -1).join("/");
              FS.mkdirTree(dir);
              FS.writeFile(root + "/" + f.name, new Uint8Array(b));
            }).catch(function (e) {
              console.warn("velvarine: could not fetch " + f.name + " (" + e.message + ")");
            }).then(function () {
              done += f.size;
              running--;
              progress(done, total);
              pump();
            });
          })(f);
        }
      }
      pump();
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    preRun: [function () {
      Module.addRunDependency("assets");
      fetch("assets.json").then(function (r) { return r.json(); })
        .catch(function () { console.warn("velvarine: no asset list"); return []; })
        .then(fetchAll)
        .then(function () { Module.removeRunDependency("assets"); });
    }],
    onFirstFrame: function () {
      loading.classList.add("done");
      window.velvarineFirstFrame = performance.now();
    }
  };

  // Browsers let a page sound only after a touch, click or key; the touch itself still goes to
  // the game (this listener only wakes the sound up).
  function unlock() { if (Module.webAudio) Module.webAudio.unlock(); }
  ["touchstart", "touchend", "mousedown", "pointerup", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlock, {capture: true, passive: true});
  });
  // A hidden page is silent.
  document.addEventListener("visibilitychange", function () {
    if (Module.webAudio) Module.webAudio.setHidden(document.hidden);
  });
  // No pinch zoom on browsers that ignore the viewport's word.
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function () {});
    });
  }
})();
