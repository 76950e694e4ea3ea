// The picture of the look, offered as a PNG: the share sheet where the browser has one for
// files, else a download. The PNG is made at once (toDataURL, not the later toBlob), so the
// share sheet is asked for while the grown-up's tap still counts; a sheet that is missing or
// refuses gives the download instead, never nothing. A grown-up who closes the sheet has
// answered.
window.velvarineShare = (function () {
  function png(rgba, width, height) {
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    var text = atob(canvas.toDataURL("image/png").split(",")[1]);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return new Blob([bytes], {type: "image/png"});
  }

  function download(blob, name) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  // rgba: straight-alpha RGBA rows, top row first. Resolves with what came of it: "shared",
  // "downloaded" or "closed" (the grown-up closed the sheet).
  return function (rgba, width, height) {
    var name = "Velvarine " + new Date().toISOString().slice(0, 19).replace(/[T:]/g, "-") + ".png";
    var blob = png(rgba, width, height);
    var file = null;
    try { file = new File([blob], name, {type: "image/png"}); } catch (e) { file = null; }
    var canShare = false;
    try { canShare = !!(file && navigator.share && navigator.canShare && navigator.canShare({files: [file]})); } catch (e) { canShare = false; }
    if (!canShare) { download(blob, name); return Promise.resolve("downloaded"); }
    var asked;
    try { asked = navigator.share({files: [file]}); } catch (e) { asked = Promise.reject(e); }
    return Promise.resolve(asked).then(function () { return "shared"; }, function (e) {
      if (e && e.name === "AbortError") return "closed";
      console.warn("velvarine: no share sheet (" + (e && e.name) + "), the picture is downloaded instead");
      download(blob, name);
      return "downloaded";
    });
  };
})();
