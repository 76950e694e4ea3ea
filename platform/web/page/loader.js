// Fetches the game's assets with a progress bar (in one pack, and any file the pack lacks on
// its own), puts them into the program's file system and then lets the program start. A file that cannot be fetched is reported and left out: the game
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

  function put(name, bytes) {
    var full = root + "/" + name;
    FS.mkdirTree(full.split("/").slice(0, -1).join("/"));
    FS.writeFile(full, bytes);
  }

  // Reads the asset pack's records as they arrive (see assemble.js); calls back with the
  // names it held. A pack that cannot be had holds nothing.
  function readPack(total, onBytes) {
    var have = {};
    return fetch("assets.pack").then(function (r) {
      if (!r.ok || !r.body) throw new Error(String(r.status));
      var reader = r.body.getReader();
      var buf = new Uint8Array(0);
      var received = 0;
      function take() {
        for (;;) {
          if (buf.length < 4) return;
          var view = new DataView(buf.buffer, buf.byteOffset, buf.byteLength);
          var n = view.getUint32(0, true);
          if (buf.length < 8 + n) return;
          var size = view.getUint32(4 + n, true);
          if (buf.length < 8 + n + size) return;
          var name = new TextDecoder().decode(buf.subarray(4, 4 + n));
          put(name, buf.slice(8 + n, 8 + n + size));
          have[name] = true;
          buf = buf.subarray(8 + n + size);
        }
      }
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return have;
          var joined = new Uint8Array(buf.length + step.value.length);
          joined.set(buf);
          joined.set(step.value, buf.length);
          buf = joined;
          received += step.value.length;
          onBytes(Math.min(received, total));
          take();
          return pump();
        });
      }
      return pump();
    }).catch(function (e) {
      console.warn("velvarine: no asset pack (" + e.message + "), fetching the files one by one");
      return have;
    });
  }

  // Fetches the files the pack did not hold, a few at a time.
  function fetchEach(list, onFile) {
    var next = 0, running = 0;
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
              put(f.name, new Uint8Array(b));
            }).catch(function (e) {
              console.warn("velvarine: could not fetch " + f.name + " (" + e.message + ")");
            }).then(function () {
              running--;
              onFile(f);
              pump();
            });
          })(f);
        }
      }
      pump();
    });
  }

  function fetchAll(list) {
    var total = list.reduce(function (n, f) { return n + f.size; }, 0);
    return readPack(total, function (bytes) { progress(bytes, total); }).then(function (have) {
      var rest = list.filter(function (f) { return !have[f.name]; });
      var done = total - rest.reduce(function (n, f) { return n + f.size; }, 0);
      progress(done, total);
      return fetchEach(rest, function (f) {
        done += f.size;
        progress(done, total);
      });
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
  // No long-press menu over the game (set here: the page's policy runs no script in its markup).
  Module.canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  // No pinch zoom on browsers that ignore the viewport's word.
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function () {});
    });
  }
})();
