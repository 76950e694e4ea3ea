// Web Audio for the game's sounds: one music voice and any number of effects, decoded from the
// same MP3 files as on the desktop (read from the page's file system, under the asset root).
// Browsers start audio only after the player touches the page: unlock() is called from the
// page's first touch, click or key, and the game's input is handled apart from it.
Module.webAudio = (function () {
  var ctx = null;
  var decoded = {};   // file -> AudioBuffer, or null when it cannot be decoded
  var pending = {};   // file -> [callbacks waiting for its decoding]
  var effects = {};   // id -> voice
  var finished = [];  // ids that ended by themselves
  var music = null;
  var musicVolume = 1;
  var root = "";

  function context() {
    if (ctx) return ctx;
    var Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return null;
    try { ctx = new Ctor(); } catch (e) { ctx = null; }
    return ctx;
  }

  // Calls back with the decoded buffer of a file, or null.
  function buffer(file, done) {
    if (file in decoded) { done(decoded[file]); return; }
    if (pending[file]) { pending[file].push(done); return; }
    var c = context();
    var bytes = null;
    try { bytes = FS.readFile(root + "/" + file); } catch (e) { bytes = null; }
    // A file still on its way is judged when it has arrived, not now.
    if (!bytes && coming(file)) { done(null); return; }
    if (!c || !bytes) { decoded[file] = null; done(null); return; }
    pending[file] = [done];
    var settle = function (b) {
      decoded[file] = b || null;
      var waiting = pending[file];
      delete pending[file];
      waiting.forEach(function (f) { f(decoded[file]); });
    };
    try {
      var p = c.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), settle,
                                function () { settle(null); });
      if (p && p.catch) p.catch(function () { settle(null); });
    } catch (e) { settle(null); }
  }

  // A voice: a source through its gain (and pan) into the speakers, restartable at an offset
  // so that pausing and resuming works on sources that can only start once.
  function Voice(file, loop, rate, pan, volume, onEnd) {
    this.file = file; this.loop = loop; this.rate = rate; this.pan = pan;
    this.volume = volume; this.onEnd = onEnd;
    this.source = null; this.gain = null; this.buffer = null;
    this.offset = 0; this.startedAt = 0; this.paused = false; this.stopped = false;
  }
  Voice.prototype.start = function () {
    var c = context();
    if (!c || !this.buffer || this.stopped || this.paused) return;
    var self = this;
    var s = c.createBufferSource();
    s.buffer = this.buffer;
    s.loop = this.loop;
    s.playbackRate.value = this.rate;
    var g = c.createGain();
    g.gain.value = this.volume;
    var out = g;
    if (this.pan && c.createStereoPanner) {
      var p = c.createStereoPanner();
      p.pan.value = Math.max(-1, Math.min(1, this.pan));
      g.connect(p);
      out = p;
    }
    out.connect(c.destination);
    s.connect(g);
    s.onended = function () {
      if (self.source !== s) return;  // replaced by a pause or a stop
      self.source = null;
      if (!self.stopped && !self.paused) { self.stopped = true; self.onEnd(); }
    };
    var at = this.buffer.duration > 0 ? this.offset % this.buffer.duration : 0;
    this.startedAt = c.currentTime - at / this.rate;
    this.source = s; this.gain = g;
    s.start(0, at);
  };
  Voice.prototype.halt = function () {
    var s = this.source;
    this.source = null;
    if (s) { try { s.stop(); } catch (e) {} s.disconnect(); }
  };
  Voice.prototype.stop = function () { this.stopped = true; this.halt(); };
  Voice.prototype.pause = function () {
    if (this.paused || this.stopped) return;
    if (this.source && ctx) this.offset = (ctx.currentTime - this.startedAt) * this.rate;
    this.paused = true;
    this.halt();
  };
  Voice.prototype.resume = function () {
    if (!this.paused) return;
    this.paused = false;
    this.start();
  };
  Voice.prototype.setVolume = function (v) {
    this.volume = v;
    if (this.gain) this.gain.gain.value = v;
  };
  Voice.prototype.load = function () {
    var self = this;
    buffer(this.file, function (b) {
      if (self.stopped) return;
      if (!b) { self.stopped = true; self.onEnd(); return; }
      self.buffer = b;
      self.start();
    });
  };

  function coming(file) { return !!(Module.arrivals && Module.arrivals.coming(file)); }

  function exists(file) {
    try { FS.stat(root + "/" + file); return true; } catch (e) { return false; }
  }

  return {
    setRoot: function (r) { root = r; },
    unlock: function () {
      var c = context();
      if (c && c.state !== "running" && c.resume) {
        var p = c.resume();
        if (p && p.catch) p.catch(function () {});
      }
    },
    // A hidden page is silent until it shows again.
    setHidden: function (hidden) {
      if (!ctx) return;
      var p = hidden ? ctx.suspend() : ctx.resume();
      if (p && p.catch) p.catch(function () {});
    },
    state: function () { return ctx ? ctx.state : "none"; },
    playMusic: function (file, loop) {
      if (music) music.stop();
      music = null;
      var later = coming(file);
      if (!later && !exists(file)) return false;
      music = new Voice(file, loop, 1, 0, musicVolume, function () {});
      if (!later) music.load();  // else when it has arrived
      return true;
    },
    stopMusic: function () { if (music) music.stop(); music = null; },
    pauseMusic: function () { if (music) music.pause(); },
    resumeMusic: function () { if (music) music.resume(); },
    setMusicVolume: function (v) { musicVolume = v; if (music) music.setVolume(v); },
    isMusicPlaying: function () { return !!(music && !music.paused && !music.stopped); },
    playEffect: function (id, file, loop, rate, pan, volume) {
      var v = new Voice(file, loop, rate > 0 ? rate : 1, pan, volume, function () {
        if (effects[id] === v) { delete effects[id]; finished.push(id); }
      });
      effects[id] = v;
      v.load();
    },
    setEffectVolume: function (id, v) { if (effects[id]) effects[id].setVolume(v); },
    stopEffect: function (id) { if (effects[id]) { effects[id].stop(); delete effects[id]; } },
    stopAllEffects: function () {
      for (var id in effects) effects[id].stop();
      effects = {};
    },
    pauseEffect: function (id) { if (effects[id]) effects[id].pause(); },
    resumeEffect: function (id) { if (effects[id]) effects[id].resume(); },
    preload: function (file) { buffer(file, function () {}); },
    // The page has put a file that was on its way: music waiting for it starts.
    arrived: function (file) {
      if (music && music.file === file && !music.buffer && !music.stopped) music.load();
    },
    takeFinished: function () { var f = finished; finished = []; return f; },
    // For the page's tests: what is sounding now (the music first, once it has its sound).
    sounding: function () {
      var out = music && music.buffer && !music.paused && !music.stopped ? [music.file] : [];
      for (var id in effects) if (!effects[id].paused) out.push(effects[id].file);
      return out;
    }
  };
})();
