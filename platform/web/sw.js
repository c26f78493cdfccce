// Keeps every file of the page, so that a second visit starts without a network, and keeps the page in
// one version: a version's files are fetched anew and kept only when each is the very file the build
// listed (its SHA-256), so a page never runs a mix of two versions. A page keeps the game of the build
// it runs (`?build=` of this worker's address: with threads, or without). The lists and the version are
// written by the build. A new version waits until a page lets it in (the title screen's "A new version
// is ready", or a page that starts anew; platform/web/page_versions.js), then replaces the kept files.
const version = 'coralwick-@CORALWICK_PAGE_VERSION@';
const build = new URL(self.location).searchParams.get('build') === 'nothreads' ? 'nothreads' : 'threads';
const files = {
  common: [
@CORALWICK_PAGE_COMMON@  ],
  threads: [
@CORALWICK_PAGE_THREADS@  ],
  nothreads: [
@CORALWICK_PAGE_NOTHREADS@  ],
};
const kept = [...files.common, ...files[build]];

async function fetchChecked([address, hash]) {
  const response = await fetch(address, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${address}: ${response.status}`);
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  if (hex !== hash) throw new Error(`${address} is not the file of version ${version}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const responses = await Promise.all(kept.map(fetchChecked));
      const cache = await caches.open(version);
      await Promise.all(kept.map(([address], i) => cache.put(address, responses[i])));
    } catch (error) {
      // Tried again at the next visit; a half-kept version is never used.
      await caches.delete(version);
      throw error;
    }
  })());
});

// A page lets this version in. The worker is kept alive until the browser has taken the request (it
// may stop an idle worker at once otherwise).
self.addEventListener('message', (event) => {
  if (event.data === 'activate') event.waitUntil(self.skipWaiting());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== version).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy first; the network for anything not kept (and the page address with its query, which
// is the kept page). A kept response carries the headers the server gave it, cross-origin isolation
// among them, which the game's threads need.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(version).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((kept) => kept || fetch(event.request))));
});
