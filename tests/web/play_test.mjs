// Plays the browser build in headless Chromium as a phone would: the first download on throttled
// 3G, the first level with touches (through a cancelled touch, a rotation mid-drag, a lost
// graphics context and a notch's safe-area insets), the next level kept across a reload, a full
// storage, a second visit with no network, and the picture against the desktop's offscreen frame
// of the same moment.
// Usage: node play_test.mjs WEB_DIR [DESKTOP_FRAME.png FRAMES]
import { chromium } from 'playwright-core';
import { readFile, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { serve } from './serve.mjs';
import { PageDriver, distance, pairsOf } from './page_driver.mjs';
import { checkServer } from './server_checks.mjs';

const [webDir, desktopFrame, frameCount] = process.argv.slice(2);
const chromiumPath = process.env.GG_CHROMIUM ?? '/usr/bin/chromium';
let failures = 0;
let passes = 0;

const startedAt = Date.now();
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what} [${((Date.now() - startedAt) / 1000).toFixed(1)} s]`);
  if (ok) passes++; else failures++;
}

// DevTools' "Fast 3G": 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips, each at DevTools'
// own discount.
const kThrottled3G = { offline: false, latency: 150 * 3.75,
                       downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
                       uploadThroughput: (750 * 1024 / 8) * 0.9 };
const kGoalBytes = 600 * 1024;
const kGoalFirstFrameMs = 8000;
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

const server = await serve(webDir);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'],
});
// The test page shows the lost-graphics notice sooner than the 2 s a player waits for it.
const game = await PageDriver.open(browser, `${origin}/?test&lostnotice=200`, phone);

// A fresh phone on throttled 3G: what it downloads before the first frame, and how long that takes.
async function firstVisitOnThrottled3G() {
  const visitor = await PageDriver.open(browser, `${origin}/`, phone);
  const network = await visitor.context.newCDPSession(visitor.page);
  await network.send('Network.enable');
  await network.send('Network.emulateNetworkConditions', kThrottled3G);
  const before = server.stats.bytes;
  await visitor.load(30000);
  const bytes = server.stats.bytes - before;
  const firstFrame = await visitor.page.evaluate(() => window.ggFirstFrameAt);
  // A figure to read, not a check: every download is in before main(), and the goal of 250 ms is
  // for an idle machine, which a loaded one cannot show.
  const figures = await visitor.startFigures();
  console.log(`the start: main() to the first frame in ${figures.start.toFixed(0)} ms (goal 250 ms), ` +
              `its longest task ${figures.longestTask.toFixed(0)} ms`);
  check(bytes <= kGoalBytes, `the first visit downloads ${(bytes / 1024).toFixed(0)} KB (goal ${kGoalBytes / 1024} KB)`);
  check(firstFrame <= kGoalFirstFrameMs,
        `the first frame shows ${(firstFrame / 1000).toFixed(1)} s into throttled 3G (goal ${kGoalFirstFrameMs / 1000} s)`);
  check(visitor.failedResponses.length === 0, `every file the page asks for is there (${visitor.failedResponses.join(', ')})`);
  await visitor.context.close();
}

// The system takes the touch while the dancer is over its twin: nothing merges, the dancer walks back.
async function touchCancelOverTheTwin(from, to) {
  await game.holdAndMove(from, to);
  await game.touchPage('touchCancel');
  await game.frames(60);
  const after = await game.state();
  const nearest = (point) => Math.min(...after.dancers.map((d) => distance(d, point)));
  check(nearest(from) < 12 && nearest(to) < 12,
        `a cancelled touch over the twin walks the dancer back (${nearest(from).toFixed(0)} px from its place)`);
  check(!game.logged('OnWinLevel'), 'a cancelled touch merges nothing');
}

// The phone turns while a dancer is held: the dancer stays under the finger, not in a corner.
async function rotationMidDrag(from, to) {
  await game.holdAndMove(from, to, 0.5);
  const fingerPage = await game.toPage({ x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 });
  // The held dancer is the one nearest the finger, a little below it where the body was picked;
  // a dancer thrown away leaves none near it.
  const nearestToFinger = async () => {
    const finger = await game.toScreen(fingerPage);
    return Math.min(...(await game.state()).dancers.map((d) => distance(d, finger)));
  };
  const before = await nearestToFinger();
  await game.page.setViewportSize({ width: 640, height: 360 });
  await game.frames(3);
  const after = await nearestToFinger();
  check(before < 120 && after < before * 1.5 + 24,
        `a held dancer stays under the finger across a rotation (${before.toFixed(0)} px, then ${after.toFixed(0)} px)`);
  await game.page.setViewportSize(phone.viewport);
  await game.frames(3);
  await game.touchPage('touchCancel');
  await game.frames(60);
}

// The browser takes the graphics away mid-level: the game waits, says so if it stays away, and
// goes on where it was when it comes back.
async function contextLossAndRestore() {
  const before = await game.state();
  await game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.ggRestored = false;
    canvas.addEventListener('webglcontextrestored', () => { window.ggRestored = true; }, { once: true });
    window.ggLoseContext = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.ggLoseContext.loseContext();
  });
  await game.frames(30);
  const notice = () => game.page.evaluate(() => getComputedStyle(document.getElementById('lost')).display);
  const shown = await game.page.waitForFunction(
    () => getComputedStyle(document.getElementById('lost')).display !== 'none', null, { timeout: 10000 })
    .then(() => true, () => false);
  check(shown, 'a context that stays lost gets a notice on screen');
  await game.page.evaluate(() => window.ggLoseContext.restoreContext());
  await game.page.waitForFunction(() => window.ggRestored, null, { timeout: 10000 });
  await game.frames(5);
  const after = await game.state();
  check(await notice() === 'none' && after.scene === before.scene &&
        JSON.stringify(after.dancers) === JSON.stringify(before.dancers),
        'the level goes on where it was once the context comes back');
  const shot = await game.page.locator('#canvas').screenshot();
  check(shot.length > 20000, `the restored context draws the level again (${shot.length} bytes of PNG)`);
}

// A notch and a home bar as env(safe-area-inset-*) gives them on a phone: the canvas still fills
// the viewport, and the buttons move down clear of the notch and up clear of the bar.
async function safeAreaInsets() {
  const setInsets = (padding) => game.page.evaluate((p) => {
    document.getElementById('safe-area').style.padding = p;
  }, padding);
  const edges = async () => {
    await game.frames(2);
    const { css, width, height } = await game.canvasScale();
    const buttons = (await game.state()).buttons;
    // Free CSS pixels above the highest button and below the lowest.
    const above = Math.min(...buttons.map((b) => (height - b.y - b.height / 2) * css));
    const below = Math.min(...buttons.map((b) => (b.y - b.height / 2) * css));
    return { above, below, count: buttons.length, width: width * css, height: height * css };
  };
  const plain = await edges();
  await setInsets('40px 0 30px 0');
  const notched = await edges();
  await setInsets('');
  const viewport = game.page.viewportSize();
  check(notched.width === viewport.width && notched.height === viewport.height,
        `the canvas fills the viewport under the insets (${notched.width}x${notched.height} CSS px)`);
  check(plain.count >= 3 && notched.above >= 40 - 0.5 && notched.below >= 30 - 0.5 &&
        (plain.above < 40 || plain.below < 30),
        `the buttons keep clear of the safe-area insets (${plain.above.toFixed(0)} px free above ` +
        `and ${plain.below.toFixed(0)} below, then ${notched.above.toFixed(0)} and ${notched.below.toFixed(0)})`);
  await game.frames(2);
}

// A stored value of the wrong type keeps every other value, and a number beyond its range
// saturates rather than wrapping round.
async function wronglyTypedStoredValue() {
  const before = await game.state();
  const edit = (change) => game.page.evaluate((c) => {
    const item = JSON.parse(localStorage.getItem('groovegrid.prefs'));
    for (const [section, key, value] of c) item[section][key] = value;
    localStorage.setItem('groovegrid.prefs', JSON.stringify(item));
  }, change);
  await edit([['ints', 'StoreCheckWrongType', 'lots'], ['floats', 'StoreCheckNotANumber', [1, 2]],
              ['ints', 'CurrentDisplayLevelNumber', 4294967297]]);
  await game.load();
  await game.frames(30);
  const after = await game.state();
  check(after.scene === before.scene && after.levelIndex === before.levelIndex,
        `a wrongly typed stored value keeps the others (${after.scene}, index ${after.levelIndex})`);
  check(game.consoleLines.some((l) => l.startsWith('warning:') && l.includes('StoreCheckWrongType')),
        'the wrongly typed value is named in a console warning');
  check(after.displayLevel > 1000, `a stored number beyond its range saturates (${after.displayLevel}, not 1)`);
  await edit([['ints', 'CurrentDisplayLevelNumber', before.displayLevel]]);
}

// A storage with no room left: the game says so on screen as well as on the console.
async function fullQuota() {
  await game.page.evaluate(() => {
    const chunk = 'x'.repeat(256 * 1024);
    for (let i = 0; ; i++) {
      try { localStorage.setItem(`filler.${i}`, chunk); } catch { break; }
    }
    for (let size = 128 * 1024; size >= 16; size /= 2) {
      try { localStorage.setItem(`filler.small.${size}`, 'x'.repeat(size)); } catch { /* next size */ }
    }
  });
  await game.load();
  await game.frames(30);
  const [start] = pairsOf((await game.state()).dancers);
  await game.drag(start[0], start[1]);
  await game.frames(90);
  const shown = await game.page.evaluate(() => getComputedStyle(document.getElementById('storage')).display);
  check(shown !== 'none' && game.consoleLines.some((l) => l.startsWith('warning:') && /refused|not be saved|could not/i.test(l)),
        'a full storage shows its notice and a console warning');
  await game.page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('filler.')) localStorage.removeItem(key);
  });
}

// The second visit with the server gone: the offline copy starts the game, and it plays.
async function offlineSecondVisit() {
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await game.load();
  await game.frames(30);
  const offline = await game.state();
  const [pair] = pairsOf(offline.dancers);
  check(offline.scene !== 'Preloader' && pair !== undefined, `a second visit starts offline (${offline.scene})`);
  const finger = { x: (pair[0].x + pair[1].x) / 2, y: (pair[0].y + pair[1].y) / 2 };
  const nearest = async () => Math.min(...(await game.state()).dancers.map((d) => distance(d, finger)));
  const untouched = await nearest();
  await game.holdAndMove(pair[0], pair[1], 0.5);
  const held = await nearest();
  check(held < untouched - 40,
        `the offline game plays: a dancer follows the finger (${untouched.toFixed(0)} px, then ${held.toFixed(0)} px)`);
  await game.touchPage('touchCancel');
  await game.frames(60);
}

async function matchesTheDesktopFrame() {
  await game.page.evaluate(() => localStorage.clear());
  await game.load();
  await game.frames(Number(frameCount));
  const shot = await game.page.locator('#canvas').screenshot();
  await writeFile(desktopFrame.replace(/\.png$/, '.web.png'), shot);
  const desktop = (await readFile(desktopFrame)).toString('base64');
  const web = shot.toString('base64');
  const diff = await game.page.evaluate(async ({ a, b }) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
    let far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                         Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > 48) far++;
    }
    return { far: far / (x.width * x.height) };
  }, { a: desktop, b: web });
  check(diff.far !== undefined && diff.far < 0.03,
        `the page shows the desktop's frame of the same moment (${JSON.stringify(diff)})`);
}

try {
  await checkServer(origin, check);
  await firstVisitOnThrottled3G();

  await game.load();
  await game.frames(30);
  const start = await game.state();
  check(start.scene !== 'Preloader', `the first level is on screen (${start.scene})`);
  const firstLevel = start.scene;
  if (process.env.GG_DEBUG) console.log(JSON.stringify(start));
  const pairs = pairsOf(start.dancers);
  await touchCancelOverTheTwin(...pairs[0]);
  await rotationMidDrag(...pairs[0]);
  await contextLossAndRestore();
  await safeAreaInsets();

  // Same-type pairs, each dragged onto its partner until the level is won.
  for (const [from, to] of pairs) {
    if (game.logged('OnWinLevel')) break;
    await game.drag(from, to);
    await game.frames(90);
  }
  check(game.logged('OnWinLevel'), 'touch drags win the first level ("OnWinLevel" in the console)');

  const journal = await game.page.evaluate(() => localStorage.getItem('groovegrid.data.analytics.jsonl') ?? '');
  check(journal.includes('"event":"level_start"') && journal.includes('"event":"level_end"'),
        'the level start and end are kept in the page\'s storage');

  // The player goes on to the next level, and a reload finds it.
  const buttonsSeen = [...start.buttons];
  for (let press = 0; press < 10; press++) {
    const now = await game.state();
    buttonsSeen.push(...now.buttons);
    if (now.scene !== firstLevel) break;
    // The reward and gift panels lie over the finish panel: their buttons come first.
    const next = now.buttons.find((b) => /claim|thanks|skip/i.test(b.name)) ??
                 now.buttons.find((b) => /next|continue/i.test(b.name));
    if (next) await game.tap(next);
    await game.frames(60);
  }
  const after = await game.state();
  check(after.scene !== firstLevel, `the next level loads (${after.scene})`);
  const { css } = await game.canvasScale();
  const small = buttonsSeen.filter((b) => b.height * css < 44).map((b) => `${b.name} ${(b.height * css).toFixed(0)} px`);
  check(buttonsSeen.length > 3 && small.length === 0,
        `every button the level and its panels showed is at least 44 CSS px tall (${[...new Set(small)].join(', ')})`);
  await game.load();
  await game.frames(30);
  const reloaded = await game.state();
  check(reloaded.scene === after.scene && reloaded.levelIndex === after.levelIndex,
        `a reload resumes on the saved level (${reloaded.scene}, index ${reloaded.levelIndex})`);

  await wronglyTypedStoredValue();
  await fullQuota();
  await offlineSecondVisit();
  if (desktopFrame && existsSync(desktopFrame)) await matchesTheDesktopFrame();
  check(game.failedResponses.length === 0, `no request of the page fails (${game.failedResponses.join(', ')})`);
} catch (error) {
  check(false, `the browser run: ${error.stack ?? error}`);
} finally {
  if (failures) console.log(game.consoleLines.slice(-40).join('\n'));
  await browser.close();
  if (server.listening) server.close();
}
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
