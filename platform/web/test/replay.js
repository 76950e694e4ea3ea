// Plays headless script lines in the page with real touch events (Input.dispatchTouchEvent), in
// step with the game as the headless runner does: the page is opened with ?hold, so the game
// holds still after its first step; each line's events are sent while it holds, then it is let
// run exactly that line's steps (one; a tap two; a drag one per move and two more; `wait T`
// round(60 T)). Inputs meet the same steps as in the headless run, however slowly the browser
// draws or the protocol answers.
"use strict";

// Design units (y up) to the page's CSS pixels, through the canvas the platform placed.
async function mapper(page) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return (x, y) => ({x: r.left + (x / 768) * r.width, y: r.top + ((1024 - y) / 1024) * r.height});
}

class Fingers {
  constructor(page, map) {
    this.page = page;
    this.map = map;
    this.client = null;
    this.down = new Map();  // id -> {x, y} in CSS pixels
  }
  // The protocol is told which fingers are down; it makes the events of those that changed
  // (a finger no longer listed has lifted). A touch end lists no finger and lifts them all.
  async send(type) {
    if (!this.client) this.client = await this.page.createCDPSession();
    const touchPoints = type === "touchEnd" ? []
      : [...this.down.entries()].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1}));
    await this.client.send("Input.dispatchTouchEvent", {type, touchPoints});
  }
  async start(id, x, y) {
    this.down.set(id, this.map(x, y));
    await this.send("touchStart");
  }
  async moveTo(id, x, y) {
    this.down.set(id, this.map(x, y));
    await this.send("touchMove");
  }
  async end(id) {
    this.down.delete(id);
    await this.send(this.down.size > 0 ? "touchMove" : "touchEnd");
  }
}

// Options: before(index, line, fingers): called before line `index` runs, for a test that
// adds something of its own (a second finger, say).
async function replay(page, lines, {before} = {}) {
  // The game has shown its first step, so the canvas is where the platform put it.
  await page.waitForFunction(() => window.velvarineFirstFrame > 0, {timeout: 60000});
  const fingers = new Fingers(page, await mapper(page));
  // Where the game holds now: its first step, or the end of the last replay.
  let at = await page.evaluate(() => Module._velvarine_time());
  const tick = async (n = 1) => {
    at += n / 60;
    await page.evaluate((t) => Module._velvarine_hold_at(t + 1e-4), at);
    await page.waitForFunction((t) => Module._velvarine_time() >= t - 1e-4, {polling: "raf", timeout: 120000}, at);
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
        await page.keyboard.press("Escape"); await tick();
        break;
      default: throw new Error("a line the replay does not know: " + lines[i]);
    }
  }
  return fingers;
}

module.exports = {replay, mapper, Fingers};
