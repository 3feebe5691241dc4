// What `make serve` answers, read off the wire: compressed copies by Accept-Encoding, validators,
// caching by name, and a 400 for a request it cannot read, after which it still serves.
import { request } from 'node:http';
import { connect } from 'node:net';

function get(origin, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request(`${origin}${path}`, { headers }, (response) => {
      let length = 0;
      response.on('data', (chunk) => { length += chunk.length; });
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, length }));
    });
    req.on('error', fail);
    req.end();
  });
}

// Sends a request line as it is, without the client's own checks.
function raw(origin, line) {
  const { hostname, port } = new URL(origin);
  return new Promise((done, fail) => {
    const socket = connect(Number(port), hostname, () => socket.end(`${line}\r\nHost: ${hostname}\r\nConnection: close\r\n\r\n`));
    let text = '';
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('end', () => done(text.split('\r\n')[0]));
    socket.on('error', fail);
  });
}

export async function checkServer(origin, check) {
  const page = await get(origin, '/', { 'Accept-Encoding': 'gzip, br' });
  check(page.status === 200 && page.headers['content-encoding'] === 'br' &&
        Number(page.headers['content-length']) === page.length && page.headers.etag &&
        page.headers['cache-control'] === 'no-cache',
        `the page goes out as brotli with its length and an ETag, checked at each visit (${JSON.stringify(page.headers)})`);
  const again = await get(origin, '/', { 'Accept-Encoding': 'gzip, br', 'If-None-Match': page.headers.etag });
  check(again.status === 304 && again.length === 0, `an unchanged page is not sent again (${again.status})`);
  const gzip = await get(origin, '/', { 'Accept-Encoding': 'gzip' });
  const plain = await get(origin, '/', {});
  check(gzip.headers['content-encoding'] === 'gzip' && plain.headers['content-encoding'] === undefined &&
        plain.length > gzip.length && gzip.length > page.length,
        `gzip for a browser without brotli, the file itself for one without either (${plain.length} > ${gzip.length} > ${page.length})`);

  const html = await (await fetch(`${origin}/`)).text();
  const wasmName = html.match(/index\.[0-9a-f]{12}\.wasm/)?.[0];
  const wasm = wasmName ? await get(origin, `/${wasmName}`, { 'Accept-Encoding': 'br' }) : { headers: {} };
  check(/immutable/.test(wasm.headers['cache-control'] ?? '') && wasm.headers['content-type'] === 'application/wasm',
        `a hashed file is cached for good (${wasmName}: ${wasm.headers['cache-control']})`);

  const bad = await raw(origin, 'GET /%E0%A4%A HTTP/1.1');
  const garbled = await raw(origin, 'GET /\u0001 not-http');
  const after = await get(origin, '/favicon.png');
  check(bad.includes(' 400 ') && garbled.includes(' 400 ') && after.status === 200,
        `a malformed request gets 400 and the server goes on (${bad}; ${garbled}; then ${after.status})`);
}
