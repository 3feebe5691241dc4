// Serves the browser build on the loopback address: `node serve.mjs DIR [PORT]` (a free port
// when none is given). The test imports serve() to run the same server in its own process.
//
// A file goes out as its brotli or gzip copy when the browser takes that encoding and the copy is
// there, with an ETag and its length; files whose names carry a content hash are cached for a
// year, the rest are checked again at each visit. A request it cannot read gets 400 and the
// server goes on.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings the request takes, by name; q=0 refuses one.
function accepted(header = '') {
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name.trim().toLowerCase());
  }
  return names;
}

// The file's bytes in the best encoding both sides have.
async function pick(file, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  for (const [name, suffix] of encodings) {
    if (!takes.has(name) && !takes.has('*')) continue;
    try {
      return { body: await readFile(file + suffix), encoding: name };
    } catch {
      // No copy in this encoding: the next one, or the file itself.
    }
  }
  return { body: await readFile(file), encoding: null };
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const stats = { bytes: 0, requests: [] };
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (path.includes('\0')) throw new Error('NUL in the path');
    } catch {
      response.writeHead(400, { 'Content-Length': 0 }).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    // Only files inside the served folder are ever read.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403, { 'Content-Length': 0 }).end();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD', 'Content-Length': 0 }).end();
      return;
    }
    try {
      const { body, encoding } = await pick(file, request.headers['accept-encoding']);
      const etag = `"${createHash('sha1').update(body).digest('base64url')}${encoding ? `-${encoding}` : ''}"`;
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      stats.bytes += body.length;
      stats.requests.push(path);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Length': 0 }).end();
    }
  });
  // A request line or header the parser refuses gets its 400; the server keeps serving.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  server.stats = stats;
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] ?? 'build/web';
  const server = await serve(folder, Number(process.argv[3] ?? 0));
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
