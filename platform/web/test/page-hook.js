// Loaded first by the pages of the tests' site (site() in browser.js): keeps the page's console
// lines, uncaught errors and any request the page's Content-Security-Policy refused, for a driver
// that cannot listen to the page itself (plain WebDriver); the others hear them as well.
(function () {
  var kept = [];
  window.__velvarineConsole = kept;
  ["log", "info", "warn", "error"].forEach(function (level) {
    var original = console[level];
    console[level] = function () {
      kept.push(Array.prototype.map.call(arguments, String).join(" "));
      return original.apply(console, arguments);
    };
  });
  window.addEventListener("error", function (e) { kept.push("pageerror " + e.message); });
  window.addEventListener("unhandledrejection", function (e) { kept.push("pageerror " + String(e.reason)); });
  document.addEventListener("securitypolicyviolation", function (e) {
    console.warn("refused by the page's policy: " + e.blockedURI + " (" + e.violatedDirective + ")");
  });
})();
