// The offline copy of the game: the page and every file of one build, kept
// in a cache named by the build. The page comes from the network when it
// answers (so a new build is seen at once) and from the cache when it does
// not; the other files are named by their content and come from the cache.
// A new build's worker caches its own files and drops the older caches.
// (web/site.py fills in the build and its files.)
var BUILD = '@BUILD_ID@';
var FILES = @FILES@;
var CACHE = 'bubbles-' + BUILD;
var PAGE = './';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE)
    .then(function (cache) { return cache.addAll([PAGE].concat(FILES)); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('bubbles-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { return cache.put(PAGE, copy); });
      }
      return response;
    }).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(PAGE); })
        .then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then(function (hit) {
    return hit || fetch(request);
  }));
});
