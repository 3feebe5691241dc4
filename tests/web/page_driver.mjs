// Drives one page of the browser build: loads it, steps its frames, reads the game's state and
// touches the canvas through DevTools, as a phone's finger would.

// Game screen points have their origin at the bottom left in canvas pixels; touches are in CSS
// pixels from the top left.
export class PageDriver {
  constructor(context, page, url) {
    this.context = context;
    this.page = page;
    this.url = url;
    this.consoleLines = [];
    this.failedResponses = [];
    page.on('console', (message) => this.consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => this.consoleLines.push(`page error: ${error.message}`));
    page.on('response', (response) => {
      if (response.status() >= 400) this.failedResponses.push(`${response.status()} ${response.url()}`);
    });
  }

  static async open(browser, url, contextOptions) {
    const context = await browser.newContext(contextOptions);
    const page = await context.newPage();
    // The browser's long main-thread tasks (over 50 ms), for the start's figures.
    await page.addInitScript(() => {
      window.ggLongTasks = [];
      new PerformanceObserver((list) => {
        for (const task of list.getEntries()) window.ggLongTasks.push([task.startTime, task.duration]);
      }).observe({ type: 'longtask', buffered: true });
    });
    const driver = new PageDriver(context, page, url);
    driver.touch = await context.newCDPSession(page);
    return driver;
  }

  // Loads the page and waits for the game's first frame.
  async load(timeout = 60000) {
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.ggFirstFrameAt !== undefined, null, { timeout });
  }

  // The last load's start: from main() to the first frame, and the longest task of that span
  // (0 when none was over 50 ms), in milliseconds.
  startFigures() {
    return this.page.evaluate(() => {
      const [from, to] = [window.ggMainAt, window.ggFirstFrameAt];
      const during = window.ggLongTasks.filter(([start, length]) => start + length > from && start < to);
      return { start: to - from, longestTask: Math.max(0, ...during.map(([, length]) => length)) };
    });
  }

  frames(count) {
    return this.page.evaluate((n) => Module._gg_run_frames(n), count);
  }

  state() {
    return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._gg_debug_state())));
  }

  logged(text) {
    return this.consoleLines.some((line) => line.includes(text));
  }

  // CSS pixels per canvas pixel, and the canvas's place on the page.
  canvasScale() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { css: canvas.clientWidth / canvas.width, width: canvas.width, height: canvas.height };
    });
  }

  async toPage(point) {
    return this.page.evaluate(({ x, y }) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const scale = canvas.width / canvas.clientWidth;
      return { x: box.left + x / scale, y: box.top + (canvas.height - y) / scale };
    }, point);
  }

  // The page point in canvas pixels from the bottom left.
  async toScreen(point) {
    return this.page.evaluate(({ x, y }) => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const scale = canvas.width / canvas.clientWidth;
      return { x: (x - box.left) * scale, y: canvas.height - (y - box.top) * scale };
    }, point);
  }

  async touchPage(type, pagePoint) {
    const points = type === 'touchEnd' || type === 'touchCancel' ? [] : [{ ...pagePoint, id: 1 }];
    await this.touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    // Chromium hands touches to the page aligned with its animation frames: one frame lets the
    // event in before the test steps the game.
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }

  async touchAt(type, point) {
    await this.touchPage(type, await this.toPage(point));
  }

  // Presses on `from` and moves a share of the way towards `to` in four steps.
  async holdAndMove(from, to, share = 1) {
    await this.touchAt('touchStart', from);
    await this.frames(6);
    for (let step = 1; step <= 4; step++) {
      const t = (share * step) / 4;
      await this.touchAt('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await this.frames(3);
    }
  }

  async drag(from, to) {
    await this.holdAndMove(from, to);
    await this.touchAt('touchEnd', to);
    await this.frames(30);
  }

  async tap(point) {
    await this.touchAt('touchStart', point);
    await this.frames(2);
    await this.touchAt('touchEnd', point);
    await this.frames(2);
  }
}

// Same-type pairs of the level's dancers, each one to drag onto its partner.
export function pairsOf(dancers) {
  const byType = new Map();
  for (const dancer of dancers) {
    if (!byType.has(dancer.type)) byType.set(dancer.type, []);
    byType.get(dancer.type).push(dancer);
  }
  const pairs = [];
  for (const group of byType.values()) {
    for (let i = 0; i + 1 < group.length; i += 2) pairs.push([group[i], group[i + 1]]);
  }
  return pairs;
}

export const distance = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
