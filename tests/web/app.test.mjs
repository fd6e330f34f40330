// The web build as an app, in headless Chromium at a phone's size: compressed answers, the
// manifest and icons, offline play from the service worker's cache, a new build taken whole, a
// quiet console, a lost graphics context that comes back, the track framed on a turned phone.
// SB_WEB_DIR names the built page's folder.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, afterEach, before, describe, test } from 'node:test';
import { colourCount, decodePng } from './png.mjs';
import { GamePage, PHONE, launchBrowser } from './game_page.mjs';
import { acceptedEncodings, startServer } from '../../web/serve.mjs';
import { OFFLINE_FILES, finishBuild } from '../../web/finish-build.mjs';

const WEB_DIR = process.env.SB_WEB_DIR;
const RACE_SECONDS = 120; // a race is about 31 s of game time; software drawing may run slower
const GAME_FILES = ['index.html', 'switchback.js', 'switchback.wasm', 'switchback.data'];

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// A GET of `name` from a server with the given Accept-Encoding: status, headers and the raw body.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decode(encoding, body) {
  if (encoding === 'br') return zlib.brotliDecompressSync(body);
  if (encoding === 'gzip') return zlib.gunzipSync(body);
  return body;
}

// The page's service worker has its build cached and controls the next visit.
function waitForOfflineReady(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.scriptURL;
  });
}

// The SHA-256 of every entry of the page's caches, by cache name and file name.
function cachedDigests(page) {
  return page.evaluate(async () => {
    const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        out[name][new URL(request.url).pathname.slice(1)] = hex(await crypto.subtle.digest('SHA-256', bytes));
      }
    }
    return out;
  });
}

function folderDigests(folder, names) {
  return Object.fromEntries(names.map((name) => [name, sha256(fs.readFileSync(path.join(folder, name)))]));
}

// Turns the build in `folder` into another one that plays the same: a marker in the page and the
// loader, a custom section in the code, bytes past the end of the data; then the build's last step.
function makeNextBuild(folder, mark) {
  fs.appendFileSync(path.join(folder, 'index.html'), `<!-- ${mark} -->\n`);
  fs.appendFileSync(path.join(folder, 'switchback.js'), `\n// ${mark}\n`);
  const name = Buffer.from('build'), payload = Buffer.from(mark);
  fs.appendFileSync(path.join(folder, 'switchback.wasm'),
    Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]));
  fs.appendFileSync(path.join(folder, 'switchback.data'), payload);
  return finishBuild(folder).version;
}

describe('the game as an app', { skip: !WEB_DIR && 'SB_WEB_DIR names no web build' }, () => {
  let browser;
  const cleanups = [];

  before(async () => {
    browser = await launchBrowser();
  });
  // What a test opened goes with it: a page left open goes on playing, and slows the tests after it.
  afterEach(async () => {
    for (const cleanup of cleanups.splice(0).reverse()) await cleanup();
  });
  after(async () => {
    await browser?.close();
  });

  async function serve(folder = WEB_DIR) {
    const server = await startServer(folder);
    cleanups.push(() => server.close());
    return server;
  }
  async function newContext(options = PHONE) {
    const context = await browser.newContext(options);
    cleanups.push(() => context.close());
    return context;
  }
  function copyOfBuild() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'switchback-web-'));
    fs.cpSync(WEB_DIR, folder, { recursive: true, preserveTimestamps: true });
    cleanups.push(() => fs.rmSync(folder, { recursive: true, force: true }));
    return folder;
  }

  test('the server sends the compressed copy a client accepts, and 304 for an unchanged file', async () => {
    const server = await serve();
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br' },
      { accept: 'gzip, deflate', encoding: 'gzip' },
      { accept: 'br;q=0, gzip', encoding: 'gzip' },
      { accept: 'identity', encoding: undefined },
      { accept: undefined, encoding: undefined },
    ];
    for (const name of [...GAME_FILES, 'sw.js', 'manifest.webmanifest']) {
      const plain = fs.readFileSync(path.join(WEB_DIR, name));
      for (const { accept, encoding } of cases) {
        const what = `${name} for "${accept}"`;
        const res = await get(server.url + name, accept ? { 'Accept-Encoding': accept } : {});
        assert.equal(res.status, 200, what);
        assert.equal(res.headers['content-encoding'], encoding, what);
        assert.equal(res.headers.vary, 'Accept-Encoding', what);
        assert.equal(Number(res.headers['content-length']), res.body.length, what);
        assert.ok(decode(encoding, res.body).equals(plain), `${what}: the file's bytes`);
        if (encoding) assert.ok(res.body.length < plain.length, `${what} is smaller`);
      }
    }
    assert.equal((await get(server.url + 'switchback.wasm')).headers['content-type'], 'application/wasm');
    const first = await get(server.url + 'switchback.wasm', { 'Accept-Encoding': 'br' });
    const again = await get(server.url + 'switchback.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.deepEqual([...acceptedEncodings('GZIP;q=0.5, br;q=0')], ['gzip']);
    assert.ok([403, 404].includes((await get(server.url + '..%2f..%2fetc%2fpasswd')).status), 'nothing above the folder');
  });

  test('the manifest and the icons are found and valid, and the page is installable', async (t) => {
    const server = await serve();
    const page = await (await newContext()).newPage();
    await page.goto(server.url);
    await waitForOfflineReady(page);
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(url, server.url + 'manifest.webmanifest');
    assert.deepEqual(errors, [], 'the browser reads the manifest without complaint');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Switchback');
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // A test browser's profile is a private one, where nothing is installed.
    const blocking = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
    assert.deepEqual(blocking, [], 'nothing else keeps the page from being installed');

    const purposes = new Set();
    for (const icon of manifest.icons) {
      const res = await get(server.url + icon.src);
      assert.equal(res.status, 200, icon.src);
      assert.equal(res.headers['content-type'], icon.type);
      const picture = decodePng(res.body);
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
      assert.ok(colourCount(picture) > 20, `${icon.src} is a picture, not a flat square`);
      purposes.add(icon.purpose);
    }
    assert.deepEqual([...purposes].sort(), ['any', 'maskable']);
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), 'the sizes launchers ask for');
    t.diagnostic(`icons: ${sizes.join(', ')}`);
  });

  test('a second visit with the server gone starts from the cache and plays a round', async (t) => {
    const server = await serve(copyOfBuild());
    const context = await newContext();
    const before = server.bytesSent();
    const encodings = {};
    context.on('response', (response) => {
      encodings[new URL(response.url()).pathname.slice(1) || 'index.html'] = response.headers()['content-encoding'];
    });
    const game = await GamePage.open(context, server.url + '?report');
    await waitForOfflineReady(game.page);
    await game.page.waitForTimeout(500); // the worker's own downloads are over
    const firstVisit = server.bytesSent() - before;
    for (const name of GAME_FILES)
      assert.ok(['br', 'gzip'].includes(encodings[name]), `${name} came compressed (${encodings[name]})`);
    await game.goto(server.url + '?report');
    await game.page.waitForTimeout(2000); // the browser's look for a new sw.js, if it makes one
    const secondVisit = server.bytesSent() - before - firstVisit;
    t.diagnostic(`transferred: first visit ${firstVisit} bytes, second visit ${secondVisit} bytes`);
    assert.ok(firstVisit < 1_000_000, `the first visit downloads under 1 MB (${firstVisit})`);
    assert.ok(secondVisit < 10_000, `the second visit downloads next to nothing (${secondVisit})`);

    await server.close();
    await game.goto(server.url + '?report&autoplay=0.2');
    await game.tap('StartButton');
    // Won or lost (a busy machine may slow the bot down), the round is played to its result screen.
    const decided = await game.waitForEvent((e) => e.event === 'round_decided',
      { timeout: RACE_SECONDS * 1000, what: 'end of the race' });
    await game.whenShown(decided.won ? 'NextButton' : 'RetryButton', { timeout: 20_000 });
  });

  test('a new build is taken whole, once the player says so; a mixed one is not taken', async () => {
    const folder = copyOfBuild();
    const server = await serve(folder);
    const context = await newContext();
    const game = await GamePage.open(context, server.url + '?report');
    await waitForOfflineReady(game.page);
    const oldDigests = folderDigests(folder, OFFLINE_FILES);

    // A server caught halfway through an upload: the new worker with the old page.
    const half = copyOfBuild();
    makeNextBuild(half, 'half');
    fs.copyFileSync(path.join(half, 'sw.js'), path.join(folder, 'sw.js'));
    fs.rmSync(path.join(folder, 'sw.js.gz'));
    fs.rmSync(path.join(folder, 'sw.js.br'), { force: true });
    const taken = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      while (registration.installing) await new Promise((resolve) => setTimeout(resolve, 100));
      return !!registration.waiting;
    });
    assert.equal(taken, false, 'a worker whose files do not match its build is not installed');

    const version = makeNextBuild(folder, 'next');
    await game.reload();
    const pageText = () => game.page.evaluate(() => new XMLSerializer().serializeToString(document));
    assert.ok(!(await pageText()).includes('<!-- next -->'), 'the open page still runs the old build');
    await game.page.waitForSelector('#update.shown', { timeout: 60_000 });
    let caches = await cachedDigests(game.page);
    const newDigests = folderDigests(folder, OFFLINE_FILES);
    assert.equal(Object.keys(caches).length, 2, 'the old build and the new one');
    const oldName = Object.keys(caches).find((name) => name !== 'switchback-' + version);
    assert.deepEqual(caches[oldName], oldDigests, 'the running build is kept as it was');
    assert.deepEqual(caches['switchback-' + version], newDigests, 'the new build is cached whole');

    await Promise.all([game.page.waitForEvent('load', { timeout: 90_000 }), game.page.tap('#update-now')]);
    await game.waitUntilReady();
    assert.ok((await pageText()).includes('<!-- next -->'), 'the new page runs');
    caches = await cachedDigests(game.page);
    assert.deepEqual(Object.keys(caches), ['switchback-' + version], 'the old build is gone');
    const served = await game.page.evaluate(async (names) => {
      const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
      const out = {};
      for (const name of names) out[name] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(name)).arrayBuffer()));
      return out;
    }, GAME_FILES);
    for (const name of GAME_FILES) assert.equal(served[name], newDigests[name], `${name} is the new build's`);
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start on the new build' });
  });

  test('the console stays quiet through a start and a round', async () => {
    const server = await serve();
    const context = await newContext();
    const page = await context.newPage();
    const noise = [];
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warning') noise.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => noise.push('page error: ' + error.message));
    page.on('response', (response) => {
      if (response.status() >= 400) noise.push(`${response.status()} ${response.url()}`);
    });
    page.on('requestfailed', (request) => noise.push(`failed: ${request.url()}`));
    const game = new GamePage(page);
    await game.goto(server.url + '?report&autoplay=0.2');
    await waitForOfflineReady(page);
    await game.tap('StartButton');
    const decided = await game.waitForEvent((e) => e.event === 'round_decided',
      { timeout: RACE_SECONDS * 1000, what: 'end of the race' });
    const since = (await game.events()).length;
    await game.tap(decided.won ? 'NextButton' : 'RetryButton', { timeout: 20_000 });
    await game.waitForEvent((e) => e.event === 'level_spawned', { since, what: 'the next round' });
    assert.deepEqual(noise, []);
  });

  test('a lost graphics context pauses the race; restored, it goes on with the same level and form', async () => {
    const server = await serve();
    const game = await GamePage.open(await newContext(), server.url + '?report');
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start' });
    const since = (await game.events()).length;
    await game.tap('FormButton2');
    await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player', { since, what: 'form change' });

    // The extension is asked for while the context is there (a lost one gives none).
    const loseContext = (restore) => game.page.evaluate((back) => {
      window.loseContext ??= document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      if (back) window.loseContext.restoreContext();
      else window.loseContext.loseContext();
    }, restore);
    await loseContext(false);
    await game.page.waitForSelector('#overlay.waiting:not(.gone)');
    const lostAt = await game.frameCount();
    await game.page.waitForTimeout(1000);
    assert.ok((await game.frameCount()) - lostAt <= 1, 'the game waits while the context is gone');

    const restoredAt = (await game.events()).length;
    await loseContext(true);
    await game.page.waitForSelector('#overlay.gone', { state: 'attached' });
    await game.page.waitForTimeout(1000);
    assert.ok((await game.frameCount()) > lostAt + 5, 'frames again once it is back');
    const picture = await game.picture('context-restored');
    assert.ok(colourCount(picture) > 60, 'the scene and the buttons are drawn again');
    const afterRestore = (await game.events()).slice(restoredAt);
    assert.deepEqual(afterRestore.filter((e) => e.event === 'level_spawned' || e.event === 'state_entered'), [],
      'the same race: no level or state was started again');
    await game.tap('FormButton1');
    const back = await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player',
      { since: restoredAt, what: 'form change after the restore' });
    assert.deepEqual([back.from, back.to], ['Water', 'Running'], 'the form the racer had before');
  });

  test('a context that never comes back asks for a reload', async () => {
    const server = await serve();
    const context = await newContext();
    await context.addInitScript(() => {
      const setTimeoutOriginal = window.setTimeout;
      window.setTimeout = (fn, ms, ...rest) => setTimeoutOriginal(fn, ms >= 10000 ? 10 : ms, ...rest);
    });
    const game = await GamePage.open(context, server.url);
    await game.page.evaluate(() =>
      document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
    await game.page.waitForSelector('#overlay.failed');
    assert.match(await game.page.textContent('#status'), /Reload the page/);
  });

  test('on a turned phone the track is framed in the middle of the screen', async () => {
    const server = await serve();
    const game = await GamePage.open(await newContext({ ...PHONE, viewport: { width: 844, height: 390 } }),
      server.url + '?report');
    await game.whenShown('StartButton');
    await game.page.waitForTimeout(1500); // the camera settles
    const picture = await game.picture('landscape-track');
    // The track's bright grass, not the duller fields beside it, below the shop: higher up the
    // title and the upgrades cover the track and the trees beside it are as green.
    const isTrack = (r, g, b) => g > r + 60 && g > b + 60;
    let sum = 0, count = 0;
    for (let y = Math.floor(picture.height * 0.78); y < picture.height * 0.98; ++y) {
      for (let x = 0; x < picture.width; ++x) {
        const i = (y * picture.width + x) * 4;
        if (isTrack(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2])) {
          sum += x;
          ++count;
        }
      }
    }
    assert.ok(count > 1000, 'the track is in view');
    const middle = sum / count / picture.width;
    assert.ok(Math.abs(middle - 0.5) < 0.06, `the track's middle at ${middle.toFixed(2)} of the width`);
  });
});
