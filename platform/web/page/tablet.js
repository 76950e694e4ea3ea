// What a tablet's browser needs of the page around the game: the settings kept durably, full
// screen from the first touch, the safe area the grid keeps to, no page gestures, and a lost
// WebGL context left to be restored.
window.velvarineTablet = (function () {
  // Durable storage: a browser short of space then does not evict what the child unlocked or
  // the album. Asked once for the whole page; the answer is kept (true, false, or null when the
  // browser cannot say).
  var durable = navigator.storage && navigator.storage.persist
    ? navigator.storage.persisted().then(function (yes) { return yes || navigator.storage.persist(); }).catch(function () { return null; })
    : Promise.resolve(null);

  // Full screen on the first touch, where the browser can (an iPad's Safari with its prefix; an
  // iPhone has no such thing). Asked once: a grown-up who leaves it is not asked again.
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  var standalone = window.matchMedia && window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)").matches;
  function fullScreen() {
    window.removeEventListener("touchend", fullScreen, true);
    if (document.fullscreenElement || document.webkitFullscreenElement) return;
    try {
      var p = request.call(root, {navigationUI: "hide"});
      if (p && p.catch) p.catch(function () {});
    } catch (e) { /* refused: the page plays as it is */ }
  }
  if (request && !standalone) window.addEventListener("touchend", fullScreen, {capture: true, passive: true});

  // No pinch zoom on browsers that ignore the viewport's word, no long-press menu.
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  var canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  // A tablet drops the WebGL context under memory pressure or when the tab sleeps: the
  // browser gives it back only to a page that says it wants it back.
  canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); });

  var safe = document.getElementById("safe-area");
  return {
    durable: durable,
    // The part of the window clear of notches and rounded corners, in CSS pixels.
    safeArea: function () {
      var r = safe.getBoundingClientRect();
      return {left: r.left, top: r.top, width: r.width, height: r.height};
    }
  };
})();
