// The site's service worker. Installing, it keeps every file of its version
// in a cache named after the files' hash; active, it answers from that cache
// first, so the drill works offline. A new version served is a new sw.js:
// the browser installs it in the background, it takes over at once and
// deletes the older caches; the page already running goes on with what it
// has, and the next load is the new version. The records are in IndexedDB,
// which no version touches.
const CACHE = 'pomurako-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('pomurako-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The folder itself, or the page with any query: the page.
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(url.pathname);
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: page }))
    .then((kept) => kept || fetch(request)));
});
