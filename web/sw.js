'use strict';
// Keeps one build of the game in the browser's cache, so it starts without a network.
// scripts/build-web writes the build's id and its files' SHA-256 digests below (web/stamp_build.js);
// a new build is a new worker script, which the browser fetches on the next visit.
//
// Installing fetches every file afresh and checks its digest: a file of another build (the site
// was updated meanwhile) fails the install, and the build in use stays. An installed update
// waits until the page that found it has all its files, and is the only page of the game open
// (the page sends "activate"), so no page ever runs on files of two builds. Activating deletes
// the other builds' caches.
const build = '@BUILD@';
const files = {/* @FILES@ */};  // name -> SHA-256, hex
const cacheName = 'quietfox-' + build;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name) {
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok)
    throw new Error(`${name}: ${response.status}`);
  const body = await response.clone().arrayBuffer();
  const digest = hex(await crypto.subtle.digest('SHA-256', body));
  if (digest !== files[name])
    throw new Error(`${name} is not the file of build ${build}`);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(files);
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(names.map((name, i) => cache.put(new URL(name, scope).href, responses[i])));
  })());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'activate')
    return;
  event.waitUntil(self.clients.matchAll({ type: 'window' }).then((pages) => {
    if (pages.length <= 1)
      return self.skipWaiting();
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('quietfox-') && name !== cacheName)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

// The build's own files come from its cache (the page's address with any query is the page);
// everything else, such as the connectivity check, goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && name === '')
    name = 'index.html';
  if (!(name in files))
    return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const hit = await cache.match(new URL(name, scope).href);
    return hit || fetch(request);
  })());
});
