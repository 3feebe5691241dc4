// Plays the browser build in headless Chromium: the first level with touches at the dancers'
// positions, the win in the console, the next level kept across a reload, and the picture
// against the desktop's offscreen frame of the same moment.
// Usage: node play_test.mjs WEB_DIR [DESKTOP_FRAME.png FRAMES]
import { chromium } from 'playwright-core';
import { readFile, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { serve } from './serve.mjs';

const [webDir, desktopFrame, frameCount] = process.argv.slice(2);
const chromiumPath = process.env.GG_CHROMIUM ?? '/usr/bin/chromium';
let failures = 0;
let passes = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) passes++; else failures++;
}

const server = await serve(webDir);
const url = `http://127.0.0.1:${server.address().port}/?test`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'],
});
const context = await browser.newContext({
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
});
const page = await context.newPage();
const consoleLines = [];
page.on('console', (message) => consoleLines.push(message.text()));
page.on('pageerror', (error) => consoleLines.push(`page error: ${error.message}`));
const touch = await context.newCDPSession(page);

async function load() {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 60000 });
}
const frames = (count) => page.evaluate((n) => Module._gg_run_frames(n), count);
const state = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._gg_debug_state())));

// Game screen points have their origin at the bottom left in canvas pixels; touches are in CSS
// pixels from the top left.
async function toPage(point) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / canvas.clientWidth;
    return { x: x / scale, y: (canvas.height - y) / scale };
  }, point);
}

async function touchAt(type, point) {
  const points = type === 'touchEnd' ? [] : [{ ...(await toPage(point)), id: 1 }];
  await touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

async function drag(from, to) {
  await touchAt('touchStart', from);
  await frames(6);
  for (let step = 1; step <= 4; step++) {
    const t = step / 4;
    await touchAt('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
    await frames(3);
  }
  await touchAt('touchEnd', to);
  await frames(30);
}

async function tap(point) {
  await touchAt('touchStart', point);
  await frames(2);
  await touchAt('touchEnd', point);
  await frames(2);
}

try {
  await load();
  await frames(30);
  const start = await state();
  check(start.scene !== 'Preloader', `the first level is on screen (${start.scene})`);
  const firstLevel = start.scene;
  if (process.env.GG_DEBUG) console.log(JSON.stringify(start));

  // Same-type pairs, each dragged onto its partner until the level is won.
  const byType = new Map();
  for (const dancer of start.dancers) {
    if (!byType.has(dancer.type)) byType.set(dancer.type, []);
    byType.get(dancer.type).push(dancer);
  }
  const pairs = [];
  for (const group of byType.values()) {
    for (let i = 0; i + 1 < group.length; i += 2) pairs.push([group[i], group[i + 1]]);
  }
  for (const [from, to] of pairs) {
    if (consoleLines.some((l) => l.includes('OnWinLevel'))) break;
    await drag(from, to);
    await frames(90);
  }
  check(consoleLines.some((l) => l.includes('OnWinLevel')), 'touch drags win the first level ("OnWinLevel" in the console)');

  const journal = await page.evaluate(() => localStorage.getItem('groovegrid.data.analytics.jsonl') ?? '');
  check(journal.includes('"event":"level_start"') && journal.includes('"event":"level_end"'),
        'the level start and end are kept in the page\'s storage');

  // The player goes on to the next level, and a reload finds it.
  for (let press = 0; press < 10; press++) {
    const now = await state();
    if (now.scene !== firstLevel) break;
    // The reward and gift panels lie over the finish panel: their buttons come first.
    const next = now.buttons.find((b) => /claim|thanks|skip/i.test(b.name)) ??
                 now.buttons.find((b) => /next|continue/i.test(b.name));
    if (next) await tap(next);
    await frames(60);
  }
  const after = await state();
  check(after.scene !== firstLevel, `the next level loads (${after.scene})`);
  await load();
  await frames(30);
  const reloaded = await state();
  check(reloaded.scene === after.scene && reloaded.levelIndex === after.levelIndex,
        `a reload resumes on the saved level (${reloaded.scene}, index ${reloaded.levelIndex})`);

  if (desktopFrame && existsSync(desktopFrame)) {
    await context.clearCookies();
    await page.evaluate(() => localStorage.clear());
    await load();
    await frames(Number(frameCount));
    const shot = await page.locator('#canvas').screenshot();
    await writeFile(desktopFrame.replace(/\.png$/, '.web.png'), shot);
    const desktop = (await readFile(desktopFrame)).toString('base64');
    const web = shot.toString('base64');
    const diff = await page.evaluate(async ({ a, b }) => {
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
} catch (error) {
  check(false, `the browser run: ${error.stack ?? error}`);
} finally {
  if (failures) console.log(consoleLines.slice(-40).join('\n'));
  await browser.close();
  server.close();
}
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
