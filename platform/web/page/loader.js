// Brings the game in: the program, and its assets streamed in the order of assets.json (one
// pack, and any file the pack lacks on its own), each put into the program's file system as it
// arrives. The game starts once the loading screen's own files are in (a progress bar until
// then); the rest arrives while the loading screen plays, which waits for the pictures before it
// leaves; sounds, the music last, play from when they have arrived. A file that cannot be fetched is
// reported and left out: the game shows or plays nothing in its place and goes on. A browser
// that cannot draw is told so in words instead. Also: the audio unlock on the first touch.
(function () {
  var bar = document.querySelector("#loading .fill");
  var loading = document.getElementById("loading");
  var root = "/assets";
  var offline = window.velvarineOffline;

  function progress(done, total) {
    var pc = total > 0 ? Math.min(100, Math.round(done * 100 / total)) : 0;
    bar.style.width = pc + "%";
    loading.setAttribute("aria-valuenow", String(pc));
  }

  function cannotDraw() {
    loading.classList.add("done");
    var words = document.getElementById("cannot-draw");
    var picture = words.querySelector("img");
    picture.src = picture.getAttribute("data-src");  // fetched only for this
    words.hidden = false;
    console.warn("velvarine: this browser gives the page no WebGL");
  }

  function canDraw() {
    try {
      var c = document.createElement("canvas");
      var gl = c.getContext("webgl") || c.getContext("experimental-webgl");
      if (!gl) return false;
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  function url(name) { return "assets/" + name.split("/").map(encodeURIComponent).join("/"); }

  function put(name, bytes) {
    var full = root + "/" + name;
    FS.mkdirTree(full.split("/").slice(0, -1).join("/"));
    FS.writeFile(full, bytes);
  }

  // Which files are still on their way: the game asks (web.cpp) before it reads one.
  var coming = {};     // name -> its entry in assets.json
  var screensWait = 0; // files still coming that a screen needs: pictures and data, not sounds
  function isSound(name) { return /\.(mp3|ogg|wav)$/i.test(name); }
  var firstLeft = 0, firstIn = null;
  function arrived(name) {
    var entry = coming[name];
    if (!entry) return;
    delete coming[name];
    if (!isSound(name)) screensWait--;
    if (entry.first && --firstLeft === 0) firstIn();
    if (Module.webAudio && Module.webAudio.arrived) Module.webAudio.arrived(name);
  }

  // Reads the asset pack's records as they arrive (see assemble.js); calls back with each.
  function readPack(onBytes, onFile) {
    return fetch("assets.pack").then(function (r) {
      if (!r.ok || !r.body) throw new Error(String(r.status));
      offline.fetched("assets.pack", r);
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
          buf = buf.subarray(8 + n + size);
          onFile(name);
        }
      }
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          var joined = new Uint8Array(buf.length + step.value.length);
          joined.set(buf);
          joined.set(step.value, buf.length);
          buf = joined;
          received += step.value.length;
          onBytes(received);
          take();
          return pump();
        });
      }
      return pump();
    }).catch(function (e) {
      console.warn("velvarine: the asset pack broke off (" + e.message + "), fetching the rest one by one");
    });
  }

  // Fetches the files the pack did not hold, a few at a time, in their order.
  function fetchEach(list) {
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
              arrived(f.name);  // or given up: the game reports it missing where it needs it
              pump();
            });
          })(f);
        }
      }
      pump();
    });
  }

  // Resolves when the loading screen's files are in; the rest goes on arriving.
  function stream(list) {
    var firstBytes = 0;
    list.forEach(function (f) {
      coming[f.name] = f;
      if (!isSound(f.name)) screensWait++;
      if (f.first) { firstLeft++; firstBytes += 8 + new TextEncoder().encode(f.name).length + f.size; }
    });
    var started = new Promise(function (resolve) { firstIn = resolve; });
    if (firstLeft === 0) firstIn();
    readPack(function (bytes) { progress(bytes, firstBytes); }, arrived).then(function () {
      return fetchEach(list.filter(function (f) { return f.name in coming; }));
    }).then(function () {
      offline.complete();
    });
    return started;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    preRun: [function () {
      Module.addRunDependency("assets");
      fetch("assets.json").then(function (r) {
        offline.fetched("assets.json", r);
        return r.json();
      }).catch(function () { console.warn("velvarine: no asset list"); return []; })
        .then(stream)
        .then(function () { Module.removeRunDependency("assets"); });
    }],
    // For the game (web.cpp): whether a file is still on its way, and whether any that a
    // screen needs is.
    arrivals: {
      coming: function (name) { return name in coming; },
      screensWait: function () { return screensWait > 0; }
    },
    safeArea: window.velvarineTablet.safeArea,
    onFirstFrame: function () {
      offline.shown();
      loading.classList.add("done");
      window.velvarineFirstFrame = performance.now();
    },
    cannotDraw: cannotDraw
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

  // The program comes once it is known that it can draw and that no new version takes over.
  if (!canDraw()) {
    cannotDraw();
    return;
  }
  offline.ready.then(function () {
    var program = document.createElement("script");
    program.src = "velvarine.js";
    program.async = true;
    document.body.appendChild(program);
  });
})();
