'use strict';
// The browser build in headless Chromium, driven by touch:
//  1. the home screen comes up (time to first frame; canvas at the device pixel ratio);
//  2. level 1 is played by touch (PLAY tapped, the joystick dragged along level01_win.replay's
//     moves, paced by the game's own clock) and the game's result line reports the win;
//  3. after a reload the saved progress is back (the game starts at level 2);
//  4. a generated level with 50 guards runs at a measured frame rate, and a hidden tab stops
//     the game's clock;
//  5. the page's files are measured, gzip-compressed.
// Around these, what a phone expects of a web game it keeps: the app manifest and its icons,
// lasting storage asked for, sound running after the first tap, play offline (level 1 above is
// played with the network off, from the service worker's cache), a new build replacing the
// cached one, vibration on a win and a catch, and the screen wake lock held only while a level
// is played (stubs in the page record those two, and the storage request).
// Screenshots and a results.json go to the output folder.
//
// With --compare-site, only the crowd's frame rate is measured, for two builds in the same
// browser: the other site (A, the old build) and --site (B, the new one), alternately, A B A B
// ..., --rounds times, each on a fresh page for --seconds after the level settles. It prints each
// build's median frame rate and game frame time and the ratios B / A, and writes compare.json.
// --knock-out leaves parts of B's picture out (see installGlProbe), to see what they cost; A and
// B may then be the same site.
//
//   node web/test_web.js [--site build/web] [--out build/web/test] [--bots 50]
//   node web/test_web.js --compare-site OLD_SITE [--site build/web] [--out DIR] [--bots 50]
//                        [--rounds 3] [--seconds 5] [--knock-out shadow-pass,silhouettes,...]

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');
const { siteFiles, stamp } = require('./stamp_build.js');

const repo = path.join(__dirname, '..');
const options = { site: path.join(repo, 'build', 'web'), out: path.join(repo, 'build', 'web', 'test'), bots: 50,
                  'compare-site': null, rounds: 3, seconds: 5, 'knock-out': '' };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`test-web: unknown option or missing value: ${process.argv[i]}`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}

// A phone-shaped page: 405 x 720 CSS pixels. The home screen is checked at a phone's device
// pixel ratio of 2; the rest runs at 1, since WebGL is rendered in software here and four times
// the pixels would make a two-core machine too slow to play in real time.
const viewport = { width: 405, height: 720 };
const phoneRatio = 2;
// Level 1 is played with a fixed frame time (game time no longer follows a slow machine's
// clock) so that the joystick moves, paced by game time, land where the replay has them.
const playFrameTime = 1 / 30;
const waitLong = 180000;  // generous: CI machines render WebGL in software on two cores

function log(text) {
  console.log(`test-web: ${text}`);
}

function fail(text) {
  throw new Error(text);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // try the next name
    }
  }
  fail('no chromium on PATH (scripts/build-web installs it)');
}

// The moves of a replay, in order: { time, kind: 'tap' | 'stick' | 'end', name, x, y }.
function readReplay(file) {
  const steps = [];
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length < 2)
      continue;
    const [time, kind, ...rest] = words;
    steps.push({ time: Number(time), kind, name: rest[0], x: Number(rest[0]), y: Number(rest[1]) });
  }
  return steps;
}

// One page with its console lines (time-stamped by the page's clock) and a touch channel.
class GamePage {
  static async open(context, url) {
    const page = await context.newPage();
    const game = new GamePage(page);
    await game.load(url);
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (process.env.QF_WEB_VERBOSE)
        console.log(`  [page] ${text}`);
    });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async load(url) {
    this.lines = [];
    await this.page.goto(url);
    this.cdp = this.cdp || (await this.page.context().newCDPSession(this.page));
  }

  async reload() {
    this.lines = [];
    await this.page.reload();
  }

  checkHealthy() {
    if (this.errors.length)
      fail(`the page failed: ${this.errors.join('; ')}`);
    const aborted = this.lines.find((l) => /Aborted|quietfox: /.test(l) && !/data folder stored/.test(l));
    if (aborted)
      fail(`the game reported: ${aborted}`);
  }

  // The first JSON line the game printed that has `key` (and passes `accept`), waiting for it.
  async jsonLine(key, accept = () => true, timeout = waitLong) {
    const deadline = Date.now() + timeout;
    for (;;) {
      for (const line of this.lines) {
        if (!line.startsWith('{'))
          continue;
        try {
          const value = JSON.parse(line);
          if (key in value && accept(value))
            return value;
        } catch (e) {
          // not one of the game's lines
        }
      }
      this.checkHealthy();
      if (Date.now() > deadline)
        fail(`no "${key}" line from the game within ${timeout / 1000} s; last lines:\n  ${this.lines.slice(-8).join('\n  ')}`);
      await this.page.waitForTimeout(100);
    }
  }

  async consoleLine(pattern, timeout = waitLong) {
    const deadline = Date.now() + timeout;
    while (!this.lines.some((l) => pattern.test(l))) {
      this.checkHealthy();
      if (Date.now() > deadline)
        fail(`no console line like ${pattern} within ${timeout / 1000} s`);
      await this.page.waitForTimeout(100);
    }
  }

  // The value of a page expression, evaluated without the user activation that Playwright's own
  // evaluate grants (an activated page may start sound without a tap).
  async quietValue(expression) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (exceptionDetails)
      fail(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  gameTime() {
    return this.page.evaluate(() => (window.Module && Module.quietfoxTime) || 0);
  }

  async waitForGameTime(t) {
    await this.page.waitForFunction((at) => window.Module && Module.quietfoxTime >= at, t, { timeout: waitLong, polling: 20 });
  }

  // Touch points are in CSS pixels; fingers is the list of those still down after the event.
  async touch(type, fingers) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', []);
  }

  async screenshot(name) {
    const file = path.join(options.out, name);
    await this.page.screenshot({ path: file });
    return file;
  }
}

// Screen places, as fractions of the canvas (the UI is laid out on a 1080 x 1920 portrait
// reference, which this page's 9:16 shape matches).
const playButton = { x: 0.5, y: 0.75 };
const soundToggle = { x: 0.15, y: 0.05 };
// The joystick appears where the thumb lands in the lower part of the screen; a drag past its
// rim (97 CSS pixels here) is a full deflection.
const thumb = { x: 0.5, y: 0.8 };
const drag = 120;

// Plays a replay's moves by touch: PLAY tapped, then `afterStart` (if any), then the joystick
// moves. Returns the screenshot taken at 7 s into the moves, when `shot` names one.
async function playReplay(game, replayName, { afterStart = null, shot = null } = {}) {
  const steps = readReplay(path.join(repo, 'assets', 'replays', replayName));
  const startStep = steps.find((s) => s.kind === 'tap');
  if (!startStep || startStep.name !== 'StartButton')
    fail(`${replayName} no longer starts with a tap on StartButton`);
  const at = (p) => ({ x: p.x * viewport.width, y: p.y * viewport.height });
  await game.tap(at(playButton).x, at(playButton).y);
  if (afterStart)
    await afterStart();
  // The replay's times count from the start of the run; here PLAY was tapped now.
  const offset = (await game.gameTime()) - startStep.time;
  const centre = at(thumb);
  let held = false;
  let playShot = null;
  for (const step of steps) {
    if (step.kind !== 'stick')
      continue;
    await game.waitForGameTime(step.time + offset);
    if (step.x === 0 && step.y === 0) {
      // The thumb lifts: a wait, or the end of the moves (the game takes it from there).
      if (held)
        await game.touch('touchEnd', []);
      held = false;
      continue;
    }
    if (!held)
      await game.touch('touchStart', [{ ...centre, id: 2 }]);
    held = true;
    // Stick y is up on screen; page y grows downwards.
    await game.touch('touchMove', [{ x: centre.x + step.x * drag, y: centre.y - step.y * drag, id: 2 }]);
    if (shot && !playShot && step.time >= 7) {
      await game.waitForGameTime(step.time + offset + 1.0);
      playShot = await game.screenshot(shot);
    }
  }
  return playShot;
}

// Stubs for what the page asks of the phone, recorded in window.quietfoxStubs: vibrations
// (their lengths), the screen wake lock ("take" and "release", in order) and the requests for
// lasting storage (passed on to the browser's own).
function installStubs() {
  const record = (window.quietfoxStubs = { vibrations: [], wakeLock: [], persist: 0 });
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value: (pattern) => { record.vibrations.push(pattern); return true; },
  });
  const wakeLock = {
    request: async (type) => {
      if (type !== 'screen')
        throw new TypeError(`wake lock type ${type}`);
      record.wakeLock.push('take');
      const sentinel = new EventTarget();
      sentinel.type = type;
      sentinel.released = false;
      sentinel.release = async () => {
        if (sentinel.released)
          return;
        sentinel.released = true;
        record.wakeLock.push('release');
        sentinel.dispatchEvent(new Event('release'));
      };
      return sentinel;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { record.persist++; return persist(); };
  }
}

const stubs = (game) => game.page.evaluate(() => window.quietfoxStubs);

// For the frame-rate comparison: counts the page's WebGL draws per kind of shader (told apart by
// their source), in window.quietfoxGl, and optionally leaves parts of the picture out, to see
// what they cost: `shadow-pass` skips the draws into the shadow map, `shadow-lookup` makes lit
// surfaces skip their shadow-map reads, `silhouettes` skips the silhouette draws, `textures`
// makes lit and unlit surfaces skip their texture reads and `big-meshes` skips every draw of
// over 10,000 vertices (the level's merged static meshes). Only the page changes; the game
// draws as ever.
function installGlProbe(knockOut) {
  const skip = new Set(knockOut);
  const probe = (window.quietfoxGl = { knockOut, rewrites: 0, counts: {} });
  probe.take = () => {
    const counts = probe.counts;
    probe.counts = {};
    return counts;
  };
  const proto = WebGL2RenderingContext.prototype;
  const types = new WeakMap();  // shader -> its stage
  const sources = new WeakMap();  // program -> { vertex, fragment }
  const kinds = new WeakMap();  // program -> kind
  let current = 'none';
  const kindOf = ({ vertex = '', fragment = '' }) => {
    if (/void main\(\) \{\}/.test(fragment))
      return 'shadow-caster';
    if (fragment.includes('qf_LightDir'))
      return 'lit';
    if (fragment.includes('_AlphaFromRed'))
      return 'ui';
    if (fragment.includes('fragColor = _Color * v_color;') && !vertex.includes('a_normal'))
      return 'silhouette';
    if (fragment.includes('texture(_MainTex, v_uv);'))
      return 'blit';
    if (fragment.includes('_MainTex'))
      return 'unlit';
    return 'other';
  };
  const rewrite = (source, from, to) => {
    if (!source.includes(from))
      return source;
    probe.rewrites++;
    return source.split(from).join(to);
  };
  const wrap = (name, body) => {
    const original = proto[name];
    proto[name] = function (...args) {
      return body.call(this, original, args);
    };
  };
  wrap('createShader', function (original, [type]) {
    const shader = original.call(this, type);
    types.set(shader, type === this.VERTEX_SHADER ? 'vertex' : 'fragment');
    return shader;
  });
  wrap('shaderSource', function (original, [shader, source]) {
    if (skip.has('shadow-lookup'))
      source = rewrite(source, 'if (qf_ShadowStrength > 0.0 && facing > 0.0)', 'if (false)');
    if (skip.has('textures'))
      source = rewrite(rewrite(source, 'texture(_MainTex, MainUV(n))', 'vec4(1.0)'),
                       'texture(_MainTex, MainUV(normalize(v_normal)))', 'vec4(1.0)');
    shader.quietfoxSource = source;
    return original.call(this, shader, source);
  });
  wrap('attachShader', function (original, [program, shader]) {
    const s = sources.get(program) || {};
    s[types.get(shader)] = shader.quietfoxSource || '';
    sources.set(program, s);
    return original.call(this, program, shader);
  });
  wrap('useProgram', function (original, [program]) {
    if (program && !kinds.has(program))
      kinds.set(program, kindOf(sources.get(program) || {}));
    current = program ? kinds.get(program) : 'none';
    return original.call(this, program);
  });
  const draw = (name, countAt, instancesAt) => wrap(name, function (original, args) {
    const c = (probe.counts[current] = probe.counts[current] || { draws: 0, instances: 0, vertices: 0, skipped: 0 });
    const instances = instancesAt === null ? 1 : args[instancesAt];
    c.draws++;
    c.instances += instances;
    c.vertices += args[countAt] * instances;
    if ((current === 'shadow-caster' && skip.has('shadow-pass')) || (current === 'silhouette' && skip.has('silhouettes')) ||
        (args[countAt] * instances > 10000 && skip.has('big-meshes'))) {
      c.skipped++;
      return undefined;
    }
    return original.apply(this, args);
  });
  draw('drawArrays', 2, null);
  draw('drawElements', 1, null);
  draw('drawArraysInstanced', 2, 3);
  draw('drawElementsInstanced', 1, 4);
  draw('drawRangeElements', 3, null);
}

// Waits until the wake lock is held (true) or not (false): the last recorded step says.
async function waitForWakeLock(game, held, what) {
  try {
    await game.page.waitForFunction((want) => {
      const steps = window.quietfoxStubs.wakeLock;
      return (steps.length > 0 && steps[steps.length - 1] === 'take') === want;
    }, held, { timeout: 20000, polling: 20 });
  } catch (e) {
    fail(`the wake lock was not ${held ? 'taken' : 'released'} ${what}: ${JSON.stringify((await stubs(game)).wakeLock)}`);
  }
}

// The game's audio context before and after the first tap on an empty spot of the home screen,
// on a page nothing else has activated yet.
async function checkAudio(game) {
  const state = () => game.quietValue('(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none"');
  const before = await state();
  if (before !== 'suspended')
    fail(`before any tap the game's audio context is ${before}, not suspended`);
  await game.tap(0.5 * viewport.width, 0.45 * viewport.height);
  let after = before;
  for (let i = 0; i < 50 && after !== 'running'; ++i) {
    await game.page.waitForTimeout(100);
    after = await state();
  }
  if (after !== 'running')
    fail(`after the first tap the game's audio context is ${after}, not running`);
  return { before, after };
}

// The manifest as the browser parsed it (its errors must be none), its fields, and its icons,
// each loaded by the page at its stated size.
async function checkManifest(game) {
  const { url, errors, data } = await game.cdp.send('Page.getAppManifest');
  if (!url || !data)
    fail('the page links no web app manifest');
  if (errors.length)
    fail(`the manifest has errors: ${errors.map((e) => e.message).join('; ')}`);
  const manifest = JSON.parse(data);
  const expected = { name: 'Quiet Fox', short_name: 'QF', display: 'fullscreen', orientation: 'portrait' };
  for (const [key, value] of Object.entries(expected))
    if (manifest[key] !== value)
      fail(`the manifest's ${key} is ${JSON.stringify(manifest[key])}, not ${JSON.stringify(value)}`);
  for (const key of ['theme_color', 'background_color'])
    if (!/^#[0-9a-f]{6}$/i.test(manifest[key] || ''))
      fail(`the manifest's ${key} is ${JSON.stringify(manifest[key])}`);
  const icons = manifest.icons || [];
  const has = (size, purpose) => icons.some((i) => i.sizes === `${size}x${size}` && (i.purpose || 'any').split(' ').includes(purpose));
  if (!has(192, 'any') || !has(512, 'any') || !icons.some((i) => (i.purpose || '').includes('maskable')))
    fail(`the manifest needs 192 and 512 px icons and a maskable one: ${JSON.stringify(icons)}`);
  const loaded = await game.page.evaluate((list) => Promise.all(list.map((icon) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve({ src: icon.src, sizes: icon.sizes, got: `${image.naturalWidth}x${image.naturalHeight}` });
    image.onerror = () => resolve({ src: icon.src, sizes: icon.sizes, got: 'error' });
    image.src = new URL(icon.src, new URL('manifest.webmanifest', location.href)).href;
  }))), icons);
  for (const icon of loaded)
    if (icon.got !== icon.sizes)
      fail(`the icon ${icon.src} is ${icon.got}, not ${icon.sizes}`);
  return { name: manifest.name, shortName: manifest.short_name, icons: loaded.map((i) => `${i.src} ${i.got}`) };
}

// Waits until a service worker controls the page and its cache holds this build.
async function waitForOffline(game) {
  await until(game, 'no service worker controls the page with this build cached', () => game.page.evaluate(async () =>
    !!navigator.serviceWorker.controller && (await caches.keys()).includes('quietfox-' + window.quietfoxBuild)));
}

// Polls `check` (async, in the test) until it is true.
async function until(game, failure, check, timeout = 60000) {
  const deadline = Date.now() + timeout;
  while (!(await check())) {
    game.checkHealthy();
    if (Date.now() > deadline)
      fail(failure);
    await game.page.waitForTimeout(100);
  }
}

const cacheNames = (game) => game.page.evaluate(() => caches.keys());

// A `_caught` replay's moves by touch, with a pause (the P key) right after PLAY: the wake lock
// is taken on play, released on pause, taken again on resume and released when caught, and the
// catch makes one vibration.
async function playCaught(newContext, base) {
  const level = 5;
  const context = await newContext(1);
  const game = await GamePage.open(context, `${base}?fixed-dt=${playFrameTime}&level=${level}`);
  const ready = await game.jsonLine('ready');
  await game.waitForGameTime(ready.timeToFirstFrame + 1.0);
  if ((await stubs(game)).wakeLock.length)
    fail('the wake lock was taken on the home screen');
  const pauseKey = async () => {
    await game.page.keyboard.down('p');
    await game.page.waitForTimeout(100);
    await game.page.keyboard.up('p');
  };
  await playReplay(game, `level0${level}_caught.replay`, {
    afterStart: async () => {
      await waitForWakeLock(game, true, 'when the level started');
      await pauseKey();
      await waitForWakeLock(game, false, 'on pause');
      await pauseKey();
      await waitForWakeLock(game, true, 'on resume');
    },
  });
  const caught = await game.jsonLine('result');
  if (caught.result !== 'Lose' || caught.levelBefore !== level)
    fail(`level ${level}'s caught replay did not end in a catch: ${JSON.stringify(caught)}`);
  await waitForWakeLock(game, false, 'on the lose screen');
  const record = await stubs(game);
  if (record.wakeLock.join() !== 'take,release,take,release')
    fail(`the wake lock went ${JSON.stringify(record.wakeLock)}`);
  if (record.vibrations.length !== 1)
    fail(`a catch made ${record.vibrations.length} vibrations, not 1: ${JSON.stringify(record.vibrations)}`);
  await game.waitForGameTime((await game.gameTime()) + 1.0);
  await game.screenshot('caught.png');

  // Muted (the home screen's sound toggle), the same catch is silent to the hand as well.
  await game.reload();
  const home = await game.jsonLine('ready');
  await game.waitForGameTime(home.timeToFirstFrame + 1.0);
  await game.tap(soundToggle.x * viewport.width, soundToggle.y * viewport.height);
  await game.consoleLine(/data folder stored/);
  await game.waitForGameTime((await game.gameTime()) + 0.5);
  await playReplay(game, `level0${level}_caught.replay`);
  const mutedCatch = await game.jsonLine('result');
  if (mutedCatch.result !== 'Lose')
    fail(`the muted replay did not end in a catch: ${JSON.stringify(mutedCatch)}`);
  await waitForWakeLock(game, false, 'on the lose screen');
  const muted = await stubs(game);
  if (muted.vibrations.length !== 0)
    fail(`muted, a catch still vibrated: ${JSON.stringify(muted.vibrations)}`);
  game.checkHealthy();
  await context.close();
  return { ...caught, vibrations: record.vibrations, wakeLock: record.wakeLock, mutedVibrations: muted.vibrations };
}

// The site replaced by a new build (its script changed, so a new build id) on the same address.
// The visit after that still runs the old build, whole, while the new one is fetched; once that
// page has its files the new build takes over and the old cache is deleted. The next reload
// runs the new build's files.
async function checkUpdate(newContext, base, server) {
  const context = await newContext(1);
  const game = await GamePage.open(context, `${base}?connectivity-url=`);
  await game.jsonLine('ready');
  await waitForOffline(game);
  const from = await game.page.evaluate(() => window.quietfoxBuild);
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'quietfox-web-'));
  try {
    for (const name of siteFiles)
      fs.copyFileSync(path.join(options.site, name), path.join(site, name));
    const marker = `\n// rebuilt ${Date.now()}\n`;
    fs.appendFileSync(path.join(site, 'quietfox.js'), marker);
    const to = stamp(site);
    if (to === from)
      fail('a changed script kept the build id');
    // First a site caught half-way through being put up: the new worker and page, the old
    // script. The worker must refuse to install it, keeping the old build whole.
    const newScript = fs.readFileSync(path.join(site, 'quietfox.js'));
    fs.copyFileSync(path.join(options.site, 'quietfox.js'), path.join(site, 'quietfox.js'));
    server.setRoot(site);
    const half = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      while (registration.installing)
        await new Promise((resolve) => setTimeout(resolve, 50));
      return { waiting: !!registration.waiting, caches: await caches.keys() };
    });
    if (half.waiting || half.caches.join() !== `quietfox-${from}`)
      fail(`a half-updated site was taken in: ${JSON.stringify(half)}`);
    fs.writeFileSync(path.join(site, 'quietfox.js'), newScript);
    await game.reload();
    await game.jsonLine('ready');
    const during = await game.page.evaluate(() => window.quietfoxBuild);
    if (during !== from)
      fail(`the visit that found the update ran build ${during}, not the cached ${from}`);
    await until(game, `the old cache stayed: ${from} -> ${to}`,
                async () => (await cacheNames(game)).join() === `quietfox-${to}`);
    await game.reload();
    await game.jsonLine('ready');
    const after = await game.page.evaluate(async () => ({
      build: window.quietfoxBuild,
      script: await (await fetch('quietfox.js')).text(),
      caches: await caches.keys(),
      controlled: !!navigator.serviceWorker.controller,
    }));
    if (after.build !== to || !after.script.endsWith(marker) || !after.controlled)
      fail(`after the update the page runs build ${after.build} (script new: ${after.script.endsWith(marker)}), not ${to}`);
    if (after.caches.join() !== `quietfox-${to}`)
      fail(`after the update the caches are ${after.caches.join()}`);
    game.checkHealthy();
    return { from, to, caches: after.caches };
  } finally {
    server.setRoot(options.site);
    await context.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// Frames per second over `seconds`, and the mean time the game's frame function took (the rest
// of a frame is the browser's: compositing, and WebGL, which is software-rendered here).
// The canvas's back buffer is its CSS size times the device pixel ratio.
async function checkCanvas(game, ratio) {
  const canvas = await game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  if (canvas.width !== canvas.cssWidth * ratio || canvas.height !== canvas.cssHeight * ratio)
    fail(`the canvas draws ${canvas.width} x ${canvas.height} for ${canvas.cssWidth} x ${canvas.cssHeight} CSS pixels at ratio ${ratio}`);
  return { ...canvas, ratio };
}

// The draws counted by the WebGL probe since it was last asked (nothing without the probe).
async function probedDraws(game) {
  const probed = await game.page.evaluate(() => window.quietfoxGl && { counts: quietfoxGl.take(), rewrites: quietfoxGl.rewrites });
  return probed ? { draws: probed.counts, shaderRewrites: probed.rewrites } : {};
}

async function measureFrames(game, seconds) {
  await probedDraws(game);
  await game.page.evaluate(() => {
    const t = (window.quietfoxFrameTimes = { total: 0, count: 0, start: 0 });
    Module.preMainLoop = () => { t.start = performance.now(); };
    Module.postMainLoop = () => { t.total += performance.now() - t.start; t.count++; };
  });
  const before = await game.page.evaluate(() => ({ frames: Module.quietfoxFrames, at: performance.now() }));
  await game.page.waitForTimeout(seconds * 1000);
  const after = await game.page.evaluate(() => ({ frames: Module.quietfoxFrames, at: performance.now(),
                                                  frameMs: quietfoxFrameTimes.total / Math.max(1, quietfoxFrameTimes.count) }));
  return { fps: (after.frames - before.frames) / ((after.at - before.at) / 1000), gameFrameMs: after.frameMs,
           frames: after.frames - before.frames, ...(await probedDraws(game)) };
}

// A generated level with `bots` guards, started by tapping PLAY: its frame rate over `seconds`
// once the level has run 2 s of game time.
async function crowdFrameRate(newContext, base, bots, keepOpen, seconds = 5) {
  const context = await newContext(1);
  const crowd = await GamePage.open(context, `${base}?bots=${bots}&connectivity-url=`);
  const ready = await crowd.jsonLine('ready');
  await crowd.waitForGameTime(ready.timeToFirstFrame + 0.5);
  await crowd.tap(playButton.x * viewport.width, playButton.y * viewport.height);
  await crowd.waitForGameTime((await crowd.gameTime()) + 2.0);
  const rate = { bots, ...(await measureFrames(crowd, seconds)) };
  crowd.checkHealthy();
  if (keepOpen)
    return { rate, context, crowd };
  await context.close();
  return { rate };
}

// Makes the page look hidden (as when the phone switches apps) or visible again.
async function setHidden(game, hidden) {
  await game.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

function downloadSizes(site) {
  const files = [...siteFiles, 'sw.js'];
  const sizes = {};
  let raw = 0, gzip = 0;
  for (const f of files) {
    const body = fs.readFileSync(path.join(site, f));
    const packed = zlib.gzipSync(body, { level: 9 }).length;
    sizes[f] = { bytes: body.length, gzip: packed };
    raw += body.length;
    gzip += packed;
  }
  return { files: sizes, bytes: raw, gzip };
}

function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Sound waits for the page's first user activation, as on phones.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--autoplay-policy=document-user-activation-required'],
  });
}

// Each context is a fresh profile (its own IndexedDB); nothing leaves the machine: the
// connectivity check's address is answered here, anything else not on loopback is refused.
function contextMaker(browser) {
  return async (ratio) => {
    const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
    context.connectivityChecks = 0;
    await context.addInitScript(installStubs);
    await context.route('**/*', (route) => {
      const url = new URL(route.request().url());
      if (url.hostname === '127.0.0.1')
        return route.continue();
      if (url.href === 'https://www.google.com/generate_204') {
        context.connectivityChecks++;
        return route.fulfill({ status: 204, body: '' });
      }
      return route.abort();
    });
    return context;
  };
}

// Draw calls and instances per frame by kind of shader, from the WebGL probe's counts.
function drawSummary(rate) {
  const perFrame = (n) => (n / Math.max(1, rate.frames)).toFixed(0);
  return Object.entries(rate.draws || {})
    .map(([kind, c]) => `${kind} ${perFrame(c.draws)} calls / ${perFrame(c.instances)} instances / ${perFrame(c.vertices / 1000)}k vertices${c.skipped ? ` (${perFrame(c.skipped)} calls skipped)` : ''}`)
    .join('; ') + (rate.shaderRewrites ? `; ${rate.shaderRewrites} shader rewrites` : '');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The crowd's frame rate of two builds, measured alternately in one browser so that both see
// the same machine load: A (the other site) then B (--site), `rounds` times, each on a fresh
// profile. The figures of a build are the medians over its rounds.
async function compareFrameRates() {
  fs.mkdirSync(options.out, { recursive: true });
  const rounds = Number(options.rounds);
  const seconds = Number(options.seconds);
  const bots = Number(options.bots);
  if (!(rounds >= 1) || !(seconds > 0) || !(bots >= 1))
    fail(`--rounds, --seconds and --bots must be positive, not ${options.rounds}, ${options.seconds}, ${options.bots}`);
  const builds = [{ name: 'A', site: path.resolve(options['compare-site']) }, { name: 'B', site: path.resolve(options.site) }];
  for (const build of builds) {
    if (!fs.existsSync(path.join(build.site, 'quietfox.wasm')))
      fail(`no browser build in ${build.site} (scripts/build-web makes one)`);
    build.id = (fs.readFileSync(path.join(build.site, 'index.html'), 'utf8').match(/name="quietfox-build" content="([^"]*)"/) || [])[1];
    build.rates = [];
  }
  const knockOut = options['knock-out'].split(',').filter(Boolean);
  const known = ['shadow-pass', 'shadow-lookup', 'silhouettes', 'textures', 'big-meshes'];
  for (const k of knockOut)
    if (!known.includes(k))
      fail(`--knock-out ${k}: not one of ${known.join(', ')}`);
  builds[0].knockOut = [];
  builds[1].knockOut = knockOut;
  if (builds[0].site === builds[1].site && !knockOut.length)
    log('both sites are the same folder: the ratios show only the measurement\'s noise');
  const servers = [];
  const browser = await launchBrowser();
  const results = { bots, seconds, rounds, builds };
  try {
    for (const build of builds) {
      const server = await start(build.site, 0);
      servers.push(server);
      build.base = `http://127.0.0.1:${server.address().port}/`;
    }
    const newContext = contextMaker(browser);
    for (const build of builds)
      build.newContext = async (ratio) => {
        const context = await newContext(ratio);
        await context.addInitScript(installGlProbe, build.knockOut);
        return context;
      };
    for (let round = 1; round <= rounds; ++round) {
      for (const build of builds) {
        const { rate, context, crowd } = await crowdFrameRate(build.newContext, build.base, bots, true, seconds);
        if (round === 1)
          await crowd.screenshot(`compare_${build.name}.png`);
        await context.close();
        rate.load = os.loadavg()[0];
        build.rates.push(rate);
        log(`round ${round}, ${build.name}: ${rate.fps.toFixed(1)} fps, game frame ${rate.gameFrameMs.toFixed(1)} ms (load ${rate.load.toFixed(1)})`);
        if (round === 1)
          log(`  ${build.name}'s draws per frame: ${drawSummary(rate)}`);
      }
    }
    for (const build of builds) {
      build.fps = median(build.rates.map((r) => r.fps));
      build.gameFrameMs = median(build.rates.map((r) => r.gameFrameMs));
      const left = build.knockOut.length ? `, without ${build.knockOut.join(', ')}` : '';
      log(`${build.name} ${build.site} (build ${build.id}${left}): median ${build.fps.toFixed(1)} fps, game frame ${build.gameFrameMs.toFixed(1)} ms over ${rounds} rounds`);
    }
    const [a, b] = builds;
    results.fpsRatio = b.fps / a.fps;
    results.gameFrameMsRatio = b.gameFrameMs / a.gameFrameMs;
    log(`B / A: frame rate ${results.fpsRatio.toFixed(3)}, game frame time ${results.gameFrameMsRatio.toFixed(3)} (${bots} guards)`);
  } finally {
    for (const build of builds) {
      delete build.base;
      delete build.newContext;
    }
    fs.writeFileSync(path.join(options.out, 'compare.json'), JSON.stringify(results, null, 2) + '\n');
    await browser.close();
    for (const server of servers)
      server.close();
  }
}

async function main() {
  fs.mkdirSync(options.out, { recursive: true });
  const results = {};
  const server = await start(options.site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser();
  const newContext = contextMaker(browser);
  try {
    // 1. Home screen, on a phone's pixel ratio
    const phone = await newContext(phoneRatio);
    const home = await GamePage.open(phone, base);
    const homeReady = await home.jsonLine('ready');
    if (homeReady.level !== 1)
      fail(`a fresh profile starts at level ${homeReady.level}, not 1`);
    results.audio = await checkAudio(home);
    log(`the game's audio context: ${results.audio.before} before the first tap, ${results.audio.after} after`);
    results.timeToFirstFrameSeconds = await home.page.evaluate(() => window.quietfoxFirstFrame / 1000);
    // The part of it inside the program: from opening the window to the end of the first frame.
    results.appLoopToFirstFrameSeconds = homeReady.timeToFirstFrame;
    results.canvas = await checkCanvas(home, phoneRatio);
    await home.waitForGameTime(homeReady.timeToFirstFrame + 1.0);
    results.homeScreenshot = await home.screenshot('home.png');
    log(`home screen up ${results.timeToFirstFrameSeconds.toFixed(2)} s after navigation; canvas ${results.canvas.width} x ${results.canvas.height}`);
    results.connectivityChecks = phone.connectivityChecks;
    if (phone.connectivityChecks < 1)
      fail('the game made no connectivity check through the page');
    results.manifest = await checkManifest(home);
    if ((await stubs(home)).persist < 1)
      fail('the page did not ask for lasting storage (navigator.storage.persist)');
    log(`manifest "${results.manifest.name}" (${results.manifest.shortName}) with ${results.manifest.icons.length} icons; lasting storage asked for`);
    await phone.close();

    // 2. Level 1 by touch, with the network off: the page comes from the service worker
    const context = await newContext(1);
    const game = await GamePage.open(context, `${base}?fixed-dt=${playFrameTime}`);
    await game.jsonLine('ready');
    await waitForOffline(game);
    await context.setOffline(true);
    await game.reload();
    const ready = await game.jsonLine('ready');
    if (ready.level !== 1)
      fail(`offline, a fresh profile starts at level ${ready.level}, not 1`);
    if (!(await game.page.evaluate(() => !!navigator.serviceWorker.controller)))
      fail('offline, no service worker controls the page');
    await checkCanvas(game, 1);
    await game.waitForGameTime(ready.timeToFirstFrame + 1.0);
    results.playScreenshot = await playReplay(game, 'level01_win.replay', { shot: 'play.png' });
    const won = await game.jsonLine('result');
    if (won.result !== 'Win' || won.levelBefore !== 1 || won.levelAfter !== 2)
      fail(`level 1 did not end in a win: ${JSON.stringify(won)}`);
    results.levelOne = won;
    await waitForWakeLock(game, false, 'on the win screen');
    const wonStubs = await stubs(game);
    if (wonStubs.wakeLock.join() !== 'take,release')
      fail(`over level 1 the wake lock went ${JSON.stringify(wonStubs.wakeLock)}, not taken at the start and released at the win`);
    if (wonStubs.vibrations.length !== 1)
      fail(`a win made ${wonStubs.vibrations.length} vibrations, not 1`);
    await game.waitForGameTime((await game.gameTime()) + 1.5);
    results.winScreenshot = await game.screenshot('win.png');
    log(`offline: level 1 won by touch in ${won.timePlayed} s of play; one vibration`);
    await game.consoleLine(/data folder stored/);

    // 3. Progress after a reload, still offline
    await game.reload();
    const again = await game.jsonLine('ready');
    if (again.level !== 2)
      fail(`after a reload the game starts at level ${again.level}, not 2: the progress was not kept`);
    await game.waitForGameTime(again.timeToFirstFrame + 1.0);
    results.reloadScreenshot = await game.screenshot('home_after_reload.png');
    log(`after an offline reload the game is at level ${again.level}`);
    await context.close();

    // A catch: vibration, and the wake lock over a pause (the P key) and on the end screen
    results.caught = await playCaught(newContext, base);
    log(`caught on level ${results.caught.levelBefore}: one vibration (none when muted); the wake lock taken on play, released on pause and at the end`);

    // 4. A crowd of guards, and a hidden tab
    const single = await crowdFrameRate(newContext, base, 1, false);
    const { rate, context: crowdContext, crowd } = await crowdFrameRate(newContext, base, Number(options.bots), true);
    results.crowdScreenshot = await crowd.screenshot('crowd.png');
    results.frameRates = [single.rate, rate];
    for (const r of results.frameRates)
      log(`${r.bots} guard(s): ${r.fps.toFixed(1)} frames per second, the game's frame function ${r.gameFrameMs.toFixed(1)} ms`);
    await waitForWakeLock(crowd, true, 'while the crowd level is played');
    await setHidden(crowd, true);
    await waitForWakeLock(crowd, false, 'on a hidden tab');
    await crowd.page.waitForTimeout(300);
    const hiddenAt = await crowd.gameTime();
    await crowd.page.waitForTimeout(1500);
    const hiddenLater = await crowd.gameTime();
    if (hiddenLater !== hiddenAt)
      fail(`the game ran on in a hidden tab (${hiddenAt} s, then ${hiddenLater} s)`);
    await setHidden(crowd, false);
    await crowd.waitForGameTime(hiddenLater + 0.5);
    results.pausedScreenshot = await crowd.screenshot('after_hidden.png');
    crowd.checkHealthy();
    await crowdContext.close();
    log('a hidden tab stops the game and lets the screen sleep; it goes on when shown');

    // An update: the site is rebuilt; the next visit fetches it, the one after uses it
    results.update = await checkUpdate(newContext, base, server);
    log(`build ${results.update.from} replaced by ${results.update.to}; its old cache is gone`);

    // 5. Download size
    results.download = downloadSizes(options.site);
    log(`download: ${(results.download.bytes / 1e6).toFixed(2)} MB, ${(results.download.gzip / 1e6).toFixed(2)} MB gzip`);
    if (results.download.gzip > 2e6)
      fail('the page\'s files are over 2 MB gzip');
  } finally {
    fs.writeFileSync(path.join(options.out, 'results.json'), JSON.stringify(results, null, 2) + '\n');
    await browser.close();
    server.close();
  }
  log(`passed; screenshots and results.json in ${path.relative(process.cwd(), options.out) || '.'}`);
}

(options['compare-site'] ? compareFrameRates : main)().catch((e) => {
  console.error(`test-web: FAILED: ${e.message}`);
  process.exit(1);
});
