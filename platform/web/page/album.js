// The child's album in the browser: the game keeps its pictures as PNG files in its /album
// folder, and this file keeps a copy of each in the browser's own database (IndexedDB, with
// durable storage asked for), putting them back into /album when the game starts, so the
// album survives a reload. The game tells it of each picture kept or deleted. A browser that
// refuses the database still plays: the album then lasts as long as the page.
(function () {
  var NAME = "velvarine-album", STORE = "pictures";
  var opened = null;

  function database() {
    if (!opened) {
      opened = new Promise(function (resolve, reject) {
        var r = indexedDB.open(NAME, 1);
        r.onupgradeneeded = function () { r.result.createObjectStore(STORE); };
        r.onsuccess = function () { resolve(r.result); };
        r.onerror = function () { reject(r.error); };
      });
    }
    return opened;
  }

  function say(line) { console.log("T " + line); }

  function change(what, name, bytes) {
    return database().then(function (db) {
      return new Promise(function (resolve, reject) {
        var t = db.transaction(STORE, "readwrite");
        if (bytes) t.objectStore(STORE).put(bytes, name);
        else t.objectStore(STORE).delete(name);
        t.oncomplete = function () { say("album " + what + " " + name); resolve(); };
        t.onerror = t.onabort = function () { reject(t.error); };
      });
    }).catch(function (e) { say("album " + what + " not kept by the browser: " + e); });
  }

  Module.album = {
    // The kept pictures back into /album; a promise, for the page's tests.
    restore: function () {
      window.velvarineTablet.durable.then(function (durable) {
        if (durable !== null) say("album storage " + (durable ? "durable" : "may be cleared by the browser"));
      });
      try { FS.mkdir("/album"); } catch (e) { /* there already */ }
      return database().then(function (db) {
        return new Promise(function (resolve) {
          var req = db.transaction(STORE, "readonly").objectStore(STORE).openCursor();
          var count = 0;
          req.onsuccess = function () {
            var c = req.result;
            if (!c) { say("album restored " + count); return resolve(count); }
            try {
              FS.writeFile("/album/" + c.key, new Uint8Array(c.value));
              count++;
            } catch (e) { /* a picture the folder cannot take is skipped */ }
            c.continue();
          };
          req.onerror = function () { resolve(count); };
        });
      }).catch(function (e) { say("album not kept by this browser: " + e); return 0; });
    },
    kept: function (name) {
      var bytes;
      try { bytes = FS.readFile("/album/" + name); } catch (e) { return; }
      change("kept", name, bytes.slice().buffer);
    },
    deleted: function (name) { change("deleted", name, null); }
  };
})();
