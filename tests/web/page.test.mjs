// The page around the game in headless Chromium at a phone's size: played with the keyboard alone,
// read out to a screen reader, calm under reduced motion, and served by a server that keeps to its
// folder. SB_WEB_DIR names the built page's folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { GamePage, PHONE, launchBrowser } from './game_page.mjs';
import { parseRange, startServer } from '../../web/serve.mjs';

const WEB_DIR = process.env.SB_WEB_DIR;
const RACE_SECONDS = 120; // a race is about 31 s of game time; software drawing may run slower

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// Tab until the page's button for the named game button has the focus.
async function tabTo(page, name) {
  // The page shows a button only once the game's button is on screen, which on a busy machine
  // can be a while after the screen itself.
  await page.waitForSelector(`#key-${name}:not([hidden])`, { state: 'attached', timeout: 20_000 }).catch(() => {});
  for (let i = 0; i < 30; ++i) {
    if (await page.evaluate((id) => document.activeElement?.id === id, 'key-' + name)) return;
    await page.keyboard.press('Tab');
  }
  const shown = await page.$$eval('#controls button:not([hidden])', (all) => all.map((b) => b.id));
  throw new Error(`Tab does not reach ${name} (the buttons shown: ${shown.join(', ')})`);
}

describe('the page around the game', { skip: !WEB_DIR && 'SB_WEB_DIR names no web build' }, () => {
  let server, browser;
  const contexts = [];

  before(async () => {
    server = await startServer(WEB_DIR);
    browser = await launchBrowser();
  });
  afterEach(async () => {
    for (const context of contexts.splice(0)) await context.close();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function openGame(query, options = {}) {
    const context = await browser.newContext({ ...PHONE, ...options });
    contexts.push(context);
    await context.addInitScript(() => {
      window.cspViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.cspViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    return GamePage.open(context, server.url + query);
  }

  test('a level is started and won with the keyboard alone, and a screen reader hears how it went', async () => {
    const game = await openGame('?report&fullscreen=0&autoplay=0.2');
    const page = game.page;
    assert.equal(await page.getAttribute('#overlay', 'aria-hidden'), 'true', 'the loading screen is gone for screen readers');
    assert.equal(await page.getAttribute('#canvas', 'role'), 'img');
    assert.ok(await page.getAttribute('#canvas', 'aria-label'), 'the canvas is named');

    await game.whenShown('StartButton');
    await tabTo(page, 'StartButton');
    await page.keyboard.press('Enter');
    const started = await game.waitForEvent((e) => e.event === 'state_entered' && e.state === 'GamePlayState',
      { what: 'race start' });
    await page.waitForFunction(() => /Level 1\b/.test(document.getElementById('announce').textContent));

    // A form button through the page's button for it: Tab to it, Space.
    await tabTo(page, 'FormButton2');
    const since = (await game.events()).length;
    await page.keyboard.press(' ');
    const change = await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player',
      { since, what: "the player's form change" });
    assert.deepEqual([change.from, change.to], ['Running', 'Water']);
    // The rest of the race: the bot picks the forms (it reads the ground ahead, which a test cannot
    // see).
    const decided = await game.waitForEvent((e) => e.event === 'round_decided',
      { since, timeout: RACE_SECONDS * 1000, what: 'end of the race' });
    assert.ok(decided, 'the race ends');
    assert.equal(decided.won, true, 'level 1 is won');
    const result = await game.waitForEvent((e) => e.event === 'race_result', { what: 'the race result' });
    await page.waitForFunction(() => /won/.test(document.getElementById('announce').textContent));
    assert.match(await page.textContent('#announce'), new RegExp(`Level 1 won! You finished 1st of ${result.racers}`));
    assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');

    await game.whenShown('NextButton', { timeout: 20_000 });
    await tabTo(page, 'NextButton');
    await page.keyboard.press('Enter');
    await game.waitForEvent((e) => e.event === 'level_spawned' && e.level === 1, { what: 'level 2 after Next' });
    assert.deepEqual(await page.evaluate(() => window.cspViolations), [], 'the page keeps to its security policy');
  });

  test('under reduced motion no confetti falls for a won level', async () => {
    const game = await openGame('?report&autoplay=0.2&fullscreen=0', { reducedMotion: 'reduce' });
    await game.tap('StartButton');
    const decided = await game.waitForEvent((e) => e.event === 'round_decided',
      { timeout: RACE_SECONDS * 1000, what: 'end of the race' });
    assert.equal(decided.won, true, 'the bot wins level 1');
    const confetti = await game.waitForEvent((e) => e.event === 'confetti', { timeout: 20_000, what: 'the confetti call' });
    assert.equal(confetti.played, false, 'the win is marked without the effect');
  });

  test('the server keeps to its folder, sends no dotfiles, and answers ranges', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'switchback-serve-'));
    const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'switchback-outside-'));
    try {
      fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>t</title>');
      fs.writeFileSync(path.join(folder, 'data.bin'), Buffer.from(Array.from({ length: 1000 }, (_, i) => i & 255)));
      fs.writeFileSync(path.join(folder, '.env'), 'SECRET=1\n');
      fs.mkdirSync(path.join(folder, '.git'));
      fs.writeFileSync(path.join(folder, '.git', 'config'), '[core]\n');
      fs.writeFileSync(path.join(outside, 'secret.txt'), 'outside\n');
      fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'link.txt'));
      fs.symlinkSync(outside, path.join(folder, 'linkdir'));
      fs.symlinkSync('data.bin', path.join(folder, 'inside.bin')); // a link that stays inside is fine
      const local = await startServer(folder);
      try {
        const context = await browser.newContext(PHONE);
        contexts.push(context);
        const page = await context.newPage();
        await page.goto(local.url);
        const statuses = await page.evaluate(async (names) => {
          const out = {};
          for (const name of names) out[name] = (await fetch(name)).status;
          return out;
        }, ['link.txt', 'linkdir/secret.txt', '.env', '.git/config', '%2eenv', 'a/../.env', 'inside.bin', 'data.bin']);
        for (const name of ['link.txt', 'linkdir/secret.txt', '.env', '.git/config', '%2eenv', 'a/../.env'])
          assert.ok([403, 404].includes(statuses[name]), `${name}: ${statuses[name]}`);
        assert.equal(statuses['inside.bin'], 200);
        assert.equal(statuses['data.bin'], 200);

        const whole = fs.readFileSync(path.join(folder, 'data.bin'));
        const cases = [
          { range: 'bytes=0-99', status: 206, part: [0, 100] },
          { range: 'bytes=900-', status: 206, part: [900, 1000] },
          { range: 'bytes=-10', status: 206, part: [990, 1000] },
          { range: 'bytes=990-2000', status: 206, part: [990, 1000] },
          { range: 'bytes=1000-', status: 416 },
          { range: 'bytes=0-1,5-6', status: 200, part: [0, 1000] }, // several ranges: the whole file
          { range: 'lines=1-2', status: 200, part: [0, 1000] },
        ];
        for (const { range, status, part } of cases) {
          const res = await get(local.url + 'data.bin', { Range: range, 'Accept-Encoding': 'gzip, br' });
          assert.equal(res.status, status, range);
          if (part) assert.ok(res.body.equals(whole.subarray(...part)), `${range}: the bytes`);
          if (status === 206) assert.equal(res.headers['content-range'], `bytes ${part[0]}-${part[1] - 1}/1000`, range);
          if (status === 416) assert.equal(res.headers['content-range'], 'bytes */1000', range);
          assert.equal(res.headers['content-encoding'], undefined, `${range}: never a compressed copy`);
        }
        const first = await get(local.url + 'data.bin');
        const stale = await get(local.url + 'data.bin', { Range: 'bytes=0-9', 'If-Range': '"another"' });
        assert.equal(stale.status, 200, 'If-Range with another version: the whole file');
        const fresh = await get(local.url + 'data.bin', { Range: 'bytes=0-9', 'If-Range': first.headers.etag });
        assert.equal(fresh.status, 206);
        assert.equal(first.headers['x-content-type-options'], 'nosniff');
        assert.match(first.headers['content-security-policy'], /script-src 'self' 'wasm-unsafe-eval'/);
        assert.equal(first.headers['accept-ranges'], 'bytes');
        assert.equal(parseRange('bytes=5-2', 10), null, 'a backwards range is ignored');
      } finally {
        await local.close();
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
      fs.rmSync(outside, { recursive: true, force: true });
    }
  });
});
