'use strict';
// The browser build in headless Chromium, driven by touch:
//  1. the home screen comes up (time to first frame; canvas at the device pixel ratio);
//  2. level 1 is played by touch (PLAY tapped, the joystick dragged along level01_win.replay's
//     moves, paced by the game's own clock) and the game's result line reports the win;
//  3. after a reload the saved progress is back (the game starts at level 2);
//  4. a generated level with 50 guards runs at a measured frame rate, and a hidden tab stops
//     the game's clock;
//  5. the page's files are measured, gzip-compressed.
// Screenshots and a results.json go to the output folder.
//
//   node web/test_web.js [--site build/web] [--out build/web/test] [--bots 50]

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { start } = require('./serve.js');

const repo = path.join(__dirname, '..');
const options = { site: path.join(repo, 'build', 'web'), out: path.join(repo, 'build', 'web', 'test'), bots: 50 };
for (let i = 2; i < process.argv.length; i += 2)
  options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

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
// The joystick appears where the thumb lands in the lower part of the screen; a drag past its
// rim (97 CSS pixels here) is a full deflection.
const thumb = { x: 0.5, y: 0.8 };
const drag = 120;

async function playLevelOne(game) {
  const steps = readReplay(path.join(repo, 'assets', 'replays', 'level01_win.replay'));
  const startStep = steps.find((s) => s.kind === 'tap');
  if (!startStep || startStep.name !== 'StartButton')
    fail('level01_win.replay no longer starts with a tap on StartButton');
  const at = (p) => ({ x: p.x * viewport.width, y: p.y * viewport.height });
  await game.tap(at(playButton).x, at(playButton).y);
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
      if (held)
        await game.touch('touchEnd', []);
      held = false;
      break;  // the moves are done; the game takes it from here
    }
    if (!held)
      await game.touch('touchStart', [{ ...centre, id: 2 }]);
    held = true;
    // Stick y is up on screen; page y grows downwards.
    await game.touch('touchMove', [{ x: centre.x + step.x * drag, y: centre.y - step.y * drag, id: 2 }]);
    if (!playShot && step.time >= 7) {
      await game.waitForGameTime(step.time + offset + 1.0);
      playShot = await game.screenshot('play.png');
    }
  }
  return playShot;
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

async function measureFrames(game, seconds) {
  await game.page.evaluate(() => {
    const t = (window.quietfoxFrameTimes = { total: 0, count: 0, start: 0 });
    Module.preMainLoop = () => { t.start = performance.now(); };
    Module.postMainLoop = () => { t.total += performance.now() - t.start; t.count++; };
  });
  const before = await game.page.evaluate(() => ({ frames: Module.quietfoxFrames, at: performance.now() }));
  await game.page.waitForTimeout(seconds * 1000);
  const after = await game.page.evaluate(() => ({ frames: Module.quietfoxFrames, at: performance.now(),
                                                  frameMs: quietfoxFrameTimes.total / Math.max(1, quietfoxFrameTimes.count) }));
  return { fps: (after.frames - before.frames) / ((after.at - before.at) / 1000), gameFrameMs: after.frameMs };
}

// A generated level with `bots` guards, started by tapping PLAY: its frame rate.
async function crowdFrameRate(newContext, base, bots, keepOpen) {
  const context = await newContext(1);
  const crowd = await GamePage.open(context, `${base}?bots=${bots}&connectivity-url=`);
  const ready = await crowd.jsonLine('ready');
  await crowd.waitForGameTime(ready.timeToFirstFrame + 0.5);
  await crowd.tap(playButton.x * viewport.width, playButton.y * viewport.height);
  await crowd.waitForGameTime((await crowd.gameTime()) + 2.0);
  const rate = { bots, ...(await measureFrames(crowd, 5)) };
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
  const files = ['index.html', 'quietfox.js', 'quietfox.wasm', 'quietfox.data'];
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

async function main() {
  fs.mkdirSync(options.out, { recursive: true });
  const results = {};
  const server = await start(options.site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--autoplay-policy=no-user-gesture-required'],
  });
  // Each context is a fresh profile (its own IndexedDB); nothing leaves the machine: the
  // connectivity check's address is answered here, anything else not on loopback is refused.
  const newContext = async (ratio) => {
    const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
    context.connectivityChecks = 0;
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
  try {
    // 1. Home screen, on a phone's pixel ratio
    const phone = await newContext(phoneRatio);
    const home = await GamePage.open(phone, base);
    const homeReady = await home.jsonLine('ready');
    if (homeReady.level !== 1)
      fail(`a fresh profile starts at level ${homeReady.level}, not 1`);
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
    await phone.close();

    // 2. Level 1 by touch
    const context = await newContext(1);
    const game = await GamePage.open(context, `${base}?fixed-dt=${playFrameTime}`);
    const ready = await game.jsonLine('ready');
    await checkCanvas(game, 1);
    await game.waitForGameTime(ready.timeToFirstFrame + 1.0);
    results.playScreenshot = await playLevelOne(game);
    const won = await game.jsonLine('result');
    if (won.result !== 'Win' || won.levelBefore !== 1 || won.levelAfter !== 2)
      fail(`level 1 did not end in a win: ${JSON.stringify(won)}`);
    results.levelOne = won;
    await game.waitForGameTime((await game.gameTime()) + 1.5);
    results.winScreenshot = await game.screenshot('win.png');
    log(`level 1 won by touch in ${won.timePlayed} s of play`);
    await game.consoleLine(/data folder stored/);

    // 3. Progress after a reload
    await game.reload();
    const again = await game.jsonLine('ready');
    if (again.level !== 2)
      fail(`after a reload the game starts at level ${again.level}, not 2: the progress was not kept`);
    await game.waitForGameTime(again.timeToFirstFrame + 1.0);
    results.reloadScreenshot = await game.screenshot('home_after_reload.png');
    log(`after a reload the game is at level ${again.level}`);
    await context.close();

    // 4. A crowd of guards, and a hidden tab
    const single = await crowdFrameRate(newContext, base, 1, false);
    const { rate, context: crowdContext, crowd } = await crowdFrameRate(newContext, base, Number(options.bots), true);
    results.crowdScreenshot = await crowd.screenshot('crowd.png');
    results.frameRates = [single.rate, rate];
    for (const r of results.frameRates)
      log(`${r.bots} guard(s): ${r.fps.toFixed(1)} frames per second, the game's frame function ${r.gameFrameMs.toFixed(1)} ms`);
    await setHidden(crowd, true);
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
    log('a hidden tab stops the game; it goes on when shown');

    // 5. Download size
    results.download = downloadSizes(options.site);
    log(`download: ${(results.download.bytes / 1e6).toFixed(2)} MB, ${(results.download.gzip / 1e6).toFixed(2)} MB gzip`);
    if (results.download.gzip > 10e6)
      fail('the page\'s files are over 10 MB gzip');
  } finally {
    fs.writeFileSync(path.join(options.out, 'results.json'), JSON.stringify(results, null, 2) + '\n');
    await browser.close();
    server.close();
  }
  log(`passed; screenshots and results.json in ${path.relative(process.cwd(), options.out) || '.'}`);
}

main().catch((e) => {
  console.error(`test-web: FAILED: ${e.message}`);
  process.exit(1);
});
