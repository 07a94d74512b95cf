// Keeps the build for offline play. The list and the version are written by scripts/web:
// a new build is a new cache, taken whole, so the page never mixes files of two builds.
'use strict';

const kBuild = '@BUILD@';
const kFiles = [@FILES@];
const kCache = 'herodice-' + kBuild;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('herodice-') && name !== kCache).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  // The clock must come from the network; the game falls back to the device's itself.
  if (event.request.method !== 'GET' || url.origin !== self.location.origin ||
      url.pathname.startsWith('/cgi-bin/')) {
    return;
  }
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
