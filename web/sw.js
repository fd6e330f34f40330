// The page's service worker. It keeps one build of the game (the page, its code, its data, the
// manifest and the icons) in a cache named after that build and answers the page's requests for
// them from there, so after the first visit the game starts without a network.
//
// A new build is a new copy of this file (its BUILD differs). The browser installs it beside the
// running one: every file is downloaded and checked against the build's digests before the new
// cache is complete, so a server caught halfway through an upload, or an old copy held by a cache
// on the way, fails the install instead of mixing builds. The running page keeps its own build;
// the page tells the player a new version is ready, and the new worker takes over when the player
// says so (or once every page of the game is closed), deleting the old cache.
const BUILD = { version: 'unbuilt', files: {} }; // written by web/finish-build.mjs
const PREFIX = 'switchback-';
const CACHE = PREFIX + BUILD.version;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this build has it, or an error. The second try bypasses every HTTP cache.
async function fetchChecked(name, digest) {
  let why = '';
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(new Request(name, { cache: mode }));
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const bytes = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', bytes)) === digest) {
      // Stored decoded, with its real length, so the page's loading bar can follow it.
      return new Response(bytes, {
        headers: {
          'Content-Type': response.headers.get('Content-Type') ?? 'application/octet-stream',
          'Content-Length': String(bytes.byteLength),
        },
      });
    }
    why = `${name} is not the one build ${BUILD.version} names`;
  }
  throw new Error(why);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(BUILD.files);
    const responses = await Promise.all(names.map((name) => fetchChecked(name, BUILD.files[name])));
    await caches.delete(CACHE); // what an earlier, failed install may have left
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!Object.hasOwn(BUILD.files, name)) {
    // Another page of this site: the network as usual; offline, a page that is not cached leads to
    // the game, which is.
    if (request.mode === 'navigate')
      event.respondWith(fetch(request).catch(() => Response.redirect(scope.href, 302)));
    return;
  }
  event.respondWith((async () => {
    const cached = await (await caches.open(CACHE)).match(name);
    return cached ?? fetch(request);
  })());
});
