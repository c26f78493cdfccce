// Keeps every file of the page, so that a second visit starts without a network. The list and the
// version are written by the build; a new version replaces the kept files when it is installed.
const version = 'coralwick-@CORALWICK_PAGE_VERSION@';
const files = [
  './',
@CORALWICK_PAGE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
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
