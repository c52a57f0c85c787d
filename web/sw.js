// Keeps a copy of the site so the game also starts with no network. The cache is named after the
// build (scripts/web-build writes its id over the placeholder), so pyrehunt.js and pyrehunt.wasm
// always come from the same build.
'use strict';

const VERSION = 1;
const CACHE = 'pyrehunt-v' + VERSION + '-__PYREHUNT_BUILD__';
const FILES = [
  './',
  'index.html',
  'pyrehunt-shell.js',
  'pyrehunt.js',
  'pyrehunt.wasm',
  'pyrehunt.data',
  'manifest.webmanifest',
  'icon.svg',
];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated with the server, so the HTTP cache cannot hand in files of an older build.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith('pyrehunt-')) await caches.delete(name);
    }
    // Take the page that registered us, so it already works offline after its first visit.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The URL options (?autoplay=1, ?seconds=N) do not change a file.
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') {
      const url = new URL(request.url);
      url.search = '';
      await cache.put(url.href, response.clone());
    }
    return response;
  })());
});
