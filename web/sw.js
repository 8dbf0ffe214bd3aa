// The site's service worker. Installing, it keeps every file of its version
// in a cache named after the files' hash; active, it answers from that cache
// first, so the drill works offline. A new version served is a new sw.js:
// the browser installs it in the background, it takes over at once and
// deletes the older caches; the page already running goes on with what it
// has, and the next load is the new version. The records are in IndexedDB,
// which no version touches.
const CACHE = 'pomurako-@VERSION@';
// Each file with its SHA-256 (subresource integrity).
const FILES = @FILES@;

// A file of this version: what the page has already fetched, from the
// browser's HTTP cache without asking the server (on a first visit, the page
// itself and its WebAssembly are downloaded once, not twice); otherwise, or
// when what is there is another version's, from the server. The page may
// have been asked for by its folder's address.
function fetchKept(file) {
  const integrity = FILES[file];
  const names = file === 'index.html' ? [file, './'] : [file];
  const cached = (name) => fetch(new Request(name, { cache: 'only-if-cached', mode: 'same-origin', integrity }))
    .then((response) => (response.ok ? response : Promise.reject(new Error(`${name}: ${response.status}`))));
  return names.reduce((tried, name) => tried.catch(() => cached(name)), Promise.reject(new Error('none')))
    .catch(() => fetch(new Request(file, { cache: 'reload', integrity })))
    .then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return response;
    });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(Object.keys(FILES).map((file) => fetchKept(file).then((response) => cache.put(file, response)))))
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
