// Packs the browser build into the served folder: the script, wasm and content under names that
// carry their content's hash (so they can be cached for good), the page that lists them, the
// offline worker, the app manifest with its icons, and a gzip and a brotli copy of each file.
// Usage: node pack_page.mjs BUILT_DIR PAGE_DIR OUT_DIR (PAGE_DIR holds shell.html, sw.js and
// icons/, which `make sprites` draws)
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [builtDir, pageDir, outDir] = process.argv.slice(2);
const shellFile = join(pageDir, 'shell.html');
const iconsDir = join(pageDir, 'icons');
if (!outDir) {
  console.error('usage: node pack_page.mjs BUILT_DIR PAGE_DIR OUT_DIR');
  process.exit(2);
}
// The whole download the page may make, compressed, on a phone's first visit.
const kGoalBytes = 600 * 1024;

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

mkdirSync(outDir, { recursive: true });
// Files of an older build go, so the folder holds exactly one page.
for (const name of readdirSync(outDir)) {
  if (/^index\.([0-9a-f]{12}\.)?(js|wasm|data)/.test(name) || /\.(gz|br)$/.test(name)) {
    rmSync(join(outDir, name));
  }
}

const written = [];
function write(name, bytes) {
  writeFileSync(join(outDir, name), bytes);
  written.push(name);
}

// The program's three files under hashed names; the page fetches them itself to count progress.
// The list also says where the atlas lies in the content.
const files = {};
for (const kind of ['js', 'wasm', 'data']) {
  const bytes = readFileSync(join(builtDir, `index.${kind}`));
  const name = `index.${hashOf(bytes)}.${kind}`;
  write(name, bytes);
  files[kind] = { name, size: bytes.length };
}

// Where the interface atlas lies in the packed content, as the white block's sprite file names it,
// so that the page can hand the picture to the browser's decoder as soon as the content arrives.
function atlasInPackage() {
  const script = readFileSync(join(builtDir, 'index.js'), 'utf8');
  const list = script.match(/loadPackage\(\{"files":(\[[^\]]*\])/);
  const data = readFileSync(join(builtDir, 'index.data'));
  const entries = list ? JSON.parse(list[1]) : [];
  const find = (path) => entries.find((entry) => entry.filename === path);
  const white = find('/content/sprites/white.json');
  if (!white) return null;
  const texture = JSON.parse(data.subarray(white.start, white.end).toString('utf8')).texture;
  const atlas = typeof texture === 'string' ? find(`/content/${texture}`) : undefined;
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!atlas || !data.subarray(atlas.start, atlas.start + 8).equals(signature)) {
    console.error(`${builtDir}: the interface atlas ${texture} is not a PNG of the packed content`);
    process.exit(1);
  }
  return { path: atlas.filename, start: atlas.start, end: atlas.end };
}
files.atlas = atlasInPackage();

const icons = ['icon-192.png', 'icon-512.png', 'favicon.png'];
for (const icon of icons) write(icon, readFileSync(join(iconsDir, icon)));

write('manifest.webmanifest', JSON.stringify({
  name: 'Groove Grid',
  short_name: 'Groove Grid',
  description: 'Drag the dancers onto their twins and merge the whole floor.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'portrait',
  background_color: '#241a3a',
  theme_color: '#241a3a',
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any maskable' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any maskable' },
  ],
}, null, 2) + '\n');

const shell = readFileSync(shellFile, 'utf8');
if (!shell.includes('{{{ FILES }}}')) {
  console.error(`${shellFile}: the page has no {{{ FILES }}} for the file list`);
  process.exit(1);
}
const page = shell.replace('{{{ FILES }}}', JSON.stringify(files));
write('index.html', page);

// The worker's cache is named after the build, so a new build replaces the old files whole.
const cached = ['./', 'manifest.webmanifest', ...icons, ...['js', 'wasm', 'data'].map((kind) => files[kind].name)];
const version = hashOf(Buffer.from(page + cached.join('\n')));
const worker = readFileSync(join(pageDir, 'sw.js'), 'utf8')
  .replace('{{{ VERSION }}}', version)
  .replace('{{{ FILES }}}', JSON.stringify(cached));
write('sw.js', worker);

// Pictures are compressed already; every other file gets both copies.
let raw = 0;
let gzipped = 0;
let brotli = 0;
for (const name of [...written]) {
  const bytes = readFileSync(join(outDir, name));
  raw += bytes.length;
  if (name.endsWith('.png')) {
    gzipped += bytes.length;
    brotli += bytes.length;
    continue;
  }
  const gz = gzipSync(bytes, { level: 9 });
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(join(outDir, `${name}.gz`), gz);
  writeFileSync(join(outDir, `${name}.br`), br);
  gzipped += gz.length;
  brotli += br.length;
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
console.log(`web: ${kb(raw)} raw, ${kb(gzipped)} gzip, ${kb(brotli)} brotli in all; the goal is ` +
            `${kb(kGoalBytes)} compressed: ${brotli <= kGoalBytes ? 'met' : 'MISSED'}`);
