// The offline worker: it keeps the page, the script, the wasm and the content of one build, so
// that a second visit starts without the network. The packer fills in the build's version and
// its files; hashed files never change, so they come from the cache first; the page itself is
// asked of the network first, so that a new build is found as soon as the network allows.
const version = '{{{ VERSION }}}';
const files = {{{ FILES }}};
const cacheName = `groovegrid-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

// Older builds' caches go once this build is in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('groovegrid-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('./', { cacheName })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName, ignoreSearch: true })
    .then((cached) => cached ?? fetch(request)));
});
