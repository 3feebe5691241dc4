// The browser's start, measured as a phone's first visit: each visit a fresh headless Chromium on
// DevTools' throttled 3G, main() to the first frame as the page driver reads it. Several build
// folders are visited in turn, so that a machine whose load drifts weighs on each alike; the
// medians and the 1-minute load average over the run are printed.
// Usage: node bench/web/start_bench.mjs VISITS WEB_DIR [WEB_DIR...]  (`make bench-web`)
import { readFileSync } from 'node:fs';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serve } from '../../tests/web/serve.mjs';
import { PageDriver } from '../../tests/web/page_driver.mjs';

const [visits, ...folders] = process.argv.slice(2);
if (!(Number(visits) > 0) || folders.length === 0) {
  console.error('usage: node bench/web/start_bench.mjs VISITS WEB_DIR [WEB_DIR...]');
  process.exit(2);
}
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// The browser test's own network: DevTools' "Fast 3G" at its discount.
const throttled3G = { offline: false, latency: 150 * 3.75, downloadThroughput: (1.6 * 1024 * 1024 / 8) * 0.9,
                      uploadThroughput: (750 * 1024 / 8) * 0.9 };
const loadAverage = () => Number(readFileSync('/proc/loadavg', 'utf8').split(' ')[0]);

async function visit(origin) {
  const browser = await chromium.launch({
    executablePath: process.env.GG_CHROMIUM ?? '/usr/bin/chromium',
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox'],
  });
  try {
    const page = await PageDriver.open(browser, `${origin}/`, phone);
    const network = await page.context.newCDPSession(page.page);
    await network.send('Network.enable');
    await network.send('Network.emulateNetworkConditions', throttled3G);
    await page.load();
    return await page.startFigures();
  } finally {
    await browser.close();
  }
}

const servers = await Promise.all(folders.map((folder) => serve(folder)));
const starts = folders.map(() => []);
const loads = [];
for (let round = 0; round < Number(visits); round++) {
  for (const [index, server] of servers.entries()) {
    starts[index].push((await visit(`http://127.0.0.1:${server.address().port}`)).start);
    loads.push(loadAverage());
  }
}
servers.forEach((server) => server.close());
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [index, folder] of folders.entries()) {
  console.log(`${folder}: main() to the first frame, median ${median(starts[index]).toFixed(0)} ms ` +
              `(${starts[index].map((ms) => ms.toFixed(0)).join(', ')}); the goal is 250 ms`);
}
console.log(`load average ${Math.min(...loads).toFixed(1)} to ${Math.max(...loads).toFixed(1)}`);
