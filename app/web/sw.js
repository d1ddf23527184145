// Quillorn's service worker: keeps the page, the game, its fonts, icons, level pack and word lists, so the game
// starts with no network once it has been opened. The build writes this build's digest into the
// cache's name; a new build fills a new cache, fetched past the browser's HTTP cache, and removes the
// old ones once it takes over.
'use strict';

var CACHE = 'quillorn-@QUILLORN_SITE_DIGEST@';
var FILES = [@QUILLORN_SITE_FILES@];
// Fetched after the first frame and kept for offline play, but not needed to start.
var LATER = [@QUILLORN_LATER_FILES@];
// Needed only by saves made with an earlier level pack: kept when this build replaces an earlier
// one, never on a first visit, which has no such saves (the page fetches it itself if it ever does).
var UPDATE_ONLY = [@QUILLORN_UPDATE_FILES@];

// Each file is asked of the server, never taken from the browser's HTTP cache unchecked: a copy left
// there by an older build must not join this build's files. An unchanged file costs a 304.
function fresh(file) {
  return new Request(file, { cache: 'no-cache' });
}

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all([caches.open(CACHE), caches.keys()]).then(function (opened) {
    var cache = opened[0];
    var update = opened[1].some(function (name) { return name.indexOf('quillorn-') === 0 && name !== CACHE; });
    var later = update ? LATER.concat(UPDATE_ONLY) : LATER;
    return cache.addAll(FILES.map(fresh)).then(function () {
      return Promise.all(later.map(function (file) { return cache.add(fresh(file)).catch(function () {}); }));
    });
  }).then(function () {
    // The first worker takes the page at once. A new build's waits until no page of the one before is
    // open: a game running on the old files never gets a new build's files fetched later (the word
    // meanings, the bonus words), and the next visit starts wholly on the new build.
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('quillorn-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cache first (the files of one build belong together), the network for anything else.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page is kept under "./" only.
  var kept = /\/index\.html$/.test(url.pathname) ? new Request(url.pathname.replace(/index\.html$/, '')) : event.request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(kept, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
