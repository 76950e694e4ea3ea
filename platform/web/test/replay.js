// Plays headless script lines in the page with real input (touches where the browser has them,
// else the mouse as the one finger), in step with the game as the headless runner does: the page
// is opened with ?hold, so the game holds still after its first step; each line's events are sent
// while it holds, then it is let run exactly that line's steps (one; a tap two; a drag one per
// move and two more; `wait T` round(60 T)). Inputs meet the same steps as in the headless run,
// however slowly the browser draws or its driver answers.
"use strict";

// Design units (y up) to the page's CSS pixels, through the canvas the platform placed.
async function mapper(g) {
  const r = await g.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return (x, y) => ({x: r.left + (x / 768) * r.width, y: r.top + ((1024 - y) / 1024) * r.height});
}

// The game's fingers in design units, on the browser's own (g.fingers, in CSS pixels); `multi`
// says whether a second finger can be had.
function designFingers(g, map) {
  const at = (f) => (id, x, y) => { const p = map(x, y); return f(id, p.x, p.y); };
  return {multi: g.fingers.multi, start: at(g.fingers.start), moveTo: at(g.fingers.moveTo), end: (id) => g.fingers.end(id)};
}

// A bare puppeteer page (chromium) as a game for the replay, for callers that have only the page.
function gameOfPage(page) {
  const {touchFingers} = require("./browser.js");
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    async until(fn, arg, timeout = 30000) { await page.waitForFunction(fn, {timeout, polling: 100}, arg); },
    fingers: touchFingers(page),
    key: (name) => page.keyboard.press(name),
  };
}

// g: a game of browser.js (or a chromium puppeteer page). Options: before(index, line, fingers,
// tick): called before line `index` runs, for a test that adds something of its own (a second
// finger, say).
async function replay(g, lines, {before} = {}) {
  if (!g.fingers) g = gameOfPage(g);
  // The game has shown its first step, so the canvas is where the platform put it.
  await g.until(() => window.velvarineFirstFrame > 0, undefined, 180000);
  const fingers = designFingers(g, await mapper(g));
  // Where the game holds now: its first step, or the end of the last replay.
  let at = await g.evaluate(() => Module._velvarine_time());
  // Lets the game run to `at` and waits there, in one call into the page.
  const tick = async (n = 1) => {
    at += n / 60;
    await g.evaluate((t) => new Promise((resolve) => {
      Module._velvarine_hold_at(t + 1e-4);
      (function check() {
        if (Module._velvarine_time() >= t - 1e-4) resolve();
        else requestAnimationFrame(check);
      })();
    }), at);
  };
  const F = 0;  // the game's finger
  for (let i = 0; i < lines.length; i++) {
    const words = lines[i].trim().split(/\s+/);
    if (before) await before(i, lines[i], fingers, tick);
    const n = words.slice(1).map(Number);
    switch (words[0]) {
      case "wait": await tick(Math.round(60 * n[0])); break;
      case "down": await fingers.start(F, n[0], n[1]); await tick(); break;
      case "move": await fingers.moveTo(F, n[0], n[1]); await tick(); break;
      case "up": await fingers.moveTo(F, n[0], n[1]); await fingers.end(F); await tick(); break;
      case "tap":
        await fingers.start(F, n[0], n[1]); await tick();
        await fingers.end(F); await tick();
        break;
      case "drag": {
        const [x1, y1, x2, y2, steps] = n;
        await fingers.start(F, x1, y1); await tick();
        for (let k = 1; k <= steps; k++) {
          await fingers.moveTo(F, x1 + ((x2 - x1) * k) / steps, y1 + ((y2 - y1) * k) / steps);
          await tick();
        }
        await fingers.moveTo(F, x2, y2); await fingers.end(F); await tick();
        break;
      }
      case "key":
        await g.key("Escape"); await tick();
        break;
      default: throw new Error("a line the replay does not know: " + lines[i]);
    }
  }
  return fingers;
}

module.exports = {replay, mapper};
