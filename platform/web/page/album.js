// The child's album in the browser: the game keeps its pictures as PNG files in its /album
// folder, and this file keeps a copy of each in the browser's own database (IndexedDB, with
// durable storage asked for), putting them back into /album when the game starts, so the
// album survives a reload. A browser that refuses the database still plays: the album then
// lasts as long as the page.
// A new picture comes as pixels (encode): its PNG is made here by the browser's own encoder,
// off the game's frame, then written into /album over the stand-in that holds its name, and
// into the database; the game is told, and makes the PNG itself where the browser cannot. The
// game tells of each picture it made itself (kept) or deleted.
(function () {
  var NAME = "velvarine-album", STORE = "pictures";
  var opened = null;
  var writing = {};  // name -> the picture whose PNG is being made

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

  // what: the line said once the database has it ("kept NAME ...", "deleted NAME").
  function change(what, name, bytes) {
    return database().then(function (db) {
      return new Promise(function (resolve, reject) {
        var t = db.transaction(STORE, "readwrite");
        if (bytes) t.objectStore(STORE).put(bytes, name);
        else t.objectStore(STORE).delete(name);
        t.oncomplete = function () { say("album " + what); resolve(); };
        t.onerror = t.onabort = function () { reject(t.error); };
      });
    }).catch(function (e) { say("album " + what + ", for this visit only: not kept by the browser: " + e); });
  }

  function isPng(bytes) {
    var head = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    return bytes.length > head.length && head.every(function (b, i) { return bytes[i] === b; });
  }

  // The pixels on a 2D canvas: an OffscreenCanvas that makes PNGs, else a page canvas; looked
  // for at each picture.
  function canvasWith(image) {
    if (typeof OffscreenCanvas === "function" && OffscreenCanvas.prototype.convertToBlob) {
      var off = new OffscreenCanvas(image.width, image.height), c = off.getContext("2d");
      if (c) {
        c.putImageData(image, 0, 0);
        return function () { return off.convertToBlob({type: "image/png"}); };
      }
    }
    if (!HTMLCanvasElement.prototype.toBlob) return null;
    var canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext("2d").putImageData(image, 0, 0);
    return function () { return new Promise(function (resolve) { canvas.toBlob(resolve, "image/png"); }); };
  }

  // The PNG of straight-alpha RGBA rows (top row first; pixels() gives them, where they lie
  // in the game's memory) by the browser's own asynchronous encoder, begun after the frame that
  // asked; rejects where there is none, or it refuses.
  function browserPng(pixels, width, height) {
    return new Promise(function (resolve) { setTimeout(resolve, 0); }).then(function () {
      var rgba = pixels();
      if (!rgba) return null;  // deleted meanwhile: nothing to make, nothing said
      var png = canvasWith(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height));
      if (!png) throw new Error("this browser has no PNG encoder of its own");
      return png();
    }).then(function (blob) {
      if (!blob) throw new Error("the browser made no PNG");
      return blob.arrayBuffer ? blob.arrayBuffer() : new Response(blob).arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      if (!isPng(bytes)) throw new Error("the browser made something else than a PNG");
      return bytes;
    });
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
    // A new picture: pixels() gives its pixels, read after the game's frame, as long as the
    // game has not deleted it. The game is told (velvarine_album_encoded, with its token) once
    // its PNG is in /album, or could not be made.
    encode: function (token, name, pixels, width, height) {
      var job = {dropped: false};
      writing[name] = job;
      var over = function () { if (writing[name] === job) delete writing[name]; };
      browserPng(function () { return job.dropped ? null : pixels(); }, width, height).then(function (png) {
        if (job.dropped) return;
        // Written beside it and then named, over its stand-in: /album never holds half a PNG.
        var part = "/album/" + name + ".part";
        try {
          FS.writeFile(part, png);
          FS.rename(part, "/album/" + name);
        } catch (e) {
          try { FS.unlink(part); } catch (e2) { /* not there */ }
          throw e;
        }
        over();
        Module._velvarine_album_encoded(token, 1);
        change("kept " + name + " (browser PNG)", name, png.buffer);
      }).catch(function (e) {
        over();
        if (job.dropped) return;
        say("album " + name + ": no PNG by the browser (" + e + "), the game makes it");
        Module._velvarine_album_encoded(token, 0);
      });
    },
    kept: function (name) {
      var bytes;
      try { bytes = FS.readFile("/album/" + name); } catch (e) { return; }
      change("kept " + name + " (game PNG)", name, bytes.slice().buffer);
    },
    // The game no longer waits for this picture's PNG: what the browser makes of it is not
    // written (and its pixels are not read).
    drop: function (name) {
      if (writing[name]) { writing[name].dropped = true; delete writing[name]; }
    },
    deleted: function (name) {
      Module.album.drop(name);
      change("deleted " + name, name, null);
    }
  };
})();
