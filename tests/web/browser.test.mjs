// The web build in headless Chromium at a phone's size (390x844 CSS pixels, pixel ratio 3, touch),
// played as a person would. SB_WEB_DIR names the built page's folder.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { colourCount, shareOf } from './png.mjs';
import { GamePage, PHONE, launchBrowser } from './game_page.mjs';
import { startServer } from '../../web/serve.mjs';

const WEB_DIR = process.env.SB_WEB_DIR;
const LEVEL_KEY = 'qz_current_level';
const RACE_SECONDS = 120; // a race is about 31 s of game time; software drawing may run slower

const isGreen = (r, g, b) => g > r + 25 && g > b + 25;

describe('the game in a phone browser', { skip: !WEB_DIR && 'SB_WEB_DIR names no web build' }, () => {
  let server, browser;
  const contexts = [];

  before(async () => {
    server = await startServer(WEB_DIR);
    browser = await launchBrowser();
  });
  // A test's pages close with it: a page left open goes on playing (and sounding) beside the next.
  afterEach(async () => {
    for (const context of contexts.splice(0)) await context.close();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // Each test gets a browser profile of its own: its own local storage, nothing left from another.
  async function openGame(query = '?report', options = {}) {
    const context = await browser.newContext({ ...PHONE, ...options });
    contexts.push(context);
    return GamePage.open(context, server.url + query);
  }

  test('the tap-to-start screen shows the track and the racers', async () => {
    const game = await openGame();
    await game.waitForEvent((e) => e.event === 'screen_shown', { what: 'tap-to-start screen' });
    await game.page.waitForTimeout(800); // the screen slides in
    const picture = await game.picture('tap-to-start');
    assert.equal(picture.width, 390 * 3);
    assert.ok(colourCount(picture) > 60, 'a drawn scene, not a blank canvas');
    assert.ok(shareOf(picture, [0.3, 0.35, 0.7, 0.5], isGreen) > 0.4, 'grass of the track in the middle');
    // The camera looks down the track over the field: the top shows the distance (the skyline
    // and the props beside the track), not the track's grass close up.
    assert.ok(shareOf(picture, [0, 0, 1, 0.1], isGreen) < 0.5, 'the distance at the top');
    assert.ok(await game.locate('StartButton'), 'the start button is on screen');
  });

  test('a tap on the start button starts the race, a form button changes form and vibrates', async () => {
    const game = await openGame();
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.event === 'state_entered' && e.state === 'GamePlayState',
      { what: 'race start' });
    assert.ok(await game.locate('FormButton1'), 'the race screen shows the form buttons');

    // The race starts on running ground as a bike; the second button is the scooter.
    const since = (await game.events()).length;
    await game.tap('FormButton2');
    const change = await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player',
      { since, what: "change of the player's form" });
    assert.deepEqual([change.from, change.to], ['Running', 'Water']);
    const changes = (await game.events()).slice(since).filter((e) => e.event === 'form_changed' && e.racer === 'Player');
    assert.equal(changes.length, 1, 'one tap, one change');
    await game.waitForEvent((e) => e.event === 'haptic' && e.kind === 'light', { since, what: 'light haptic' });
    assert.deepEqual(await game.vibrations(), [[12]], 'one short pulse through the browser');
  });

  test('a won race shows its result screen, and a reload starts at the saved level', async () => {
    const game = await openGame('?report&autoplay=0.2');
    await game.tap('StartButton');
    const decided = await game.waitForEvent((e) => e.event === 'round_decided',
      { timeout: RACE_SECONDS * 1000, what: 'end of the race' });
    assert.equal(decided.won, true, 'the bot wins level 1');
    await game.whenShown('NextButton', { timeout: 20_000 }); // the round-completed screen
    const picture = await game.picture('round-completed');
    assert.ok(colourCount(picture) > 60, 'the result screen is drawn');
    const isTitleYellow = (r, g, b) => r > 200 && g > 170 && b < 130;
    assert.ok(shareOf(picture, [0.1, 0.32, 0.9, 0.36], isTitleYellow) > 0.1, 'its yellow title');
    assert.ok(shareOf(picture, [0.25, 0.81, 0.75, 0.87], isGreen) > 0.5, 'its green Next button');
    assert.ok((await game.vibrations()).some((p) => JSON.stringify(p) === '[30,60,40]'), 'the win vibrated');
    await game.tap('NextButton');

    await game.waitForEvent((e) => e.event === 'level_spawned' && e.level === 1, { what: 'level 2 after Next' });
    assert.equal(await game.page.evaluate((key) => localStorage.getItem(key), LEVEL_KEY), '1');

    await game.reload();
    const spawned = await game.waitForEvent((e) => e.event === 'level_spawned', { what: 'level after reload' });
    assert.equal(spawned.level, 1, 'the saved level, not the first');
  });

  test('a desktop browser plays with the mouse and the number keys', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    contexts.push(context);
    const game = await GamePage.open(context, server.url + '?report');
    const start = await game.whenShown('StartButton');
    await game.page.mouse.click(start.x, start.y);
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start' });
    const since = (await game.events()).length;
    await game.page.keyboard.press('2');
    const change = await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player',
      { since, what: 'form change by key' });
    assert.equal(change.to, 'Water');
    const button = await game.whenShown('FormButton1');
    await game.page.mouse.click(button.x, button.y);
    const back = await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player' && e.to === 'Running',
      { since, what: 'form change by click' });
    assert.equal(back.from, 'Water');
  });

  test('a second finger is ignored while the first is down', async () => {
    const game = await openGame();
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start' });
    const button = await game.whenShown('FormButton2');
    const since = (await game.events()).length;
    const first = { x: 195, y: 400 }; // on the track, where the race screen has no button
    await game.touch('touchStart', [first]);
    await game.touch('touchStart', [first, button]);
    await game.touch('touchMove', [first, { x: button.x + 2, y: button.y }]);
    await game.touch('touchEnd', []);
    await game.page.waitForTimeout(1000);
    const changed = (await game.events()).slice(since).some((e) => e.event === 'form_changed' && e.racer === 'Player');
    assert.equal(changed, false, 'the second finger pressed no form button');
    await game.tap('FormButton2');
    await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player', { since, what: 'form change' });
  });

  test('a hidden page stops the game, a shown one goes on', async () => {
    const game = await openGame();
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start' });
    await game.setHidden(true);
    const hiddenAt = await game.frameCount();
    await game.page.waitForTimeout(1000);
    assert.ok((await game.frameCount()) - hiddenAt <= 1, 'no frames while hidden');
    await game.setHidden(false);
    await game.page.waitForTimeout(1000);
    assert.ok((await game.frameCount()) > hiddenAt + 5, 'frames again once shown');
    await game.waitForEvent((e) => e.event === 'game_paused', { what: 'the race waiting for the player' });
    await game.tap('ContinueButton');
    await game.waitForEvent((e) => e.event === 'game_resumed', { what: 'a tap to continue' });
  });

  test('a stored value that is not a number starts from the default, with a warning', async () => {
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    await context.addInitScript((key) => localStorage.setItem(key, 'three'), LEVEL_KEY);
    const game = await GamePage.open(context, server.url + '?report');
    const spawned = await game.waitForEvent((e) => e.event === 'level_spawned', { what: 'first level' });
    assert.equal(spawned.level, 0);
    const warning = (await game.events()).find((e) => e.event === 'log' && e.level === 'warning');
    assert.match(warning?.text ?? '', new RegExp(LEVEL_KEY));
  });

  test('a page without usable storage plays on from memory', async () => {
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('storage is switched off', 'SecurityError'); },
      });
    });
    const game = await GamePage.open(context, server.url + '?report');
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.state === 'GamePlayState', { what: 'race start' });
    const warning = (await game.events()).find((e) => e.event === 'log' && e.level === 'warning');
    assert.match(warning?.text ?? '', /storage/);
  });

  test('turning the phone lays the screens out for its new shape', async () => {
    const game = await openGame();
    const upright = await game.whenShown('Title');
    assert.ok(Math.abs(upright.x - 195) < 2, `centred on the upright phone (${upright.x})`);
    await game.page.setViewportSize({ width: 844, height: 390 });
    const turned = await game.whenShown('Title');
    assert.ok(Math.abs(turned.x - 422) < 2, `centred on the turned phone (${turned.x})`);
    const picture = await game.picture('landscape');
    assert.deepEqual([picture.width, picture.height], [844 * 3, 390 * 3]);
    assert.ok(colourCount(picture) > 60, 'the scene is drawn at the new shape');
  });

  test('the page shows the download going on until the game is ready', async () => {
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/switchback.data', async (route) => {
      await held; // a slow network: the data comes once the test has looked
      await route.continue();
    });
    const loaded = page.goto(server.url);
    await page.waitForFunction(() => /Loading… \d+%/.test(document.getElementById('status').textContent));
    assert.ok(await page.isVisible('#overlay:not(.gone)'), 'the loading screen is up');
    const width = await page.$eval('#fill', (fill) => parseFloat(fill.style.width));
    assert.ok(width > 0 && width < 100, `the bar shows part of the download (${width}%)`);
    release();
    await loaded;
    await page.waitForSelector('#overlay.gone', { state: 'attached', timeout: 60_000 });
  });

  test('a browser without WebGL2 is told so', async () => {
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#overlay.failed');
    assert.match(await page.textContent('#status'), /WebGL 2/);
    assert.equal(await page.getAttribute('#overlay', 'aria-hidden'), null, 'the message is read out');
  });

  test("a notch's safe-area inset moves the screens' contents below it", async () => {
    const notch = 50; // CSS pixels
    const plain = await openGame();
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    await context.addInitScript((top) => {
      document.addEventListener('DOMContentLoaded', () =>
        document.documentElement.style.setProperty('--safe-top', top + 'px'));
    }, notch);
    const notched = await GamePage.open(context, server.url + '?report');
    for (const game of [plain, notched])
      await game.waitForEvent((e) => e.event === 'screen_shown', { what: 'tap-to-start screen' });
    await plain.page.waitForTimeout(1000);
    const [a, b] = [await plain.locate('Title'), await notched.locate('Title')];
    assert.ok(a && b, 'the title is on both screens');
    assert.ok(b.y > a.y + notch / 4, `the title moved down (from ${a.y} to ${b.y})`);
  });

  test('the sound starts on the first tap, with no warning from the browser about it', async () => {
    const game = await openGame();
    await game.waitForEvent((e) => e.event === 'screen_shown', { what: 'tap-to-start screen' });
    const audioState = () => game.page.evaluate(() => Module.audioState());
    assert.equal(await audioState(), 'waiting', 'no audio before the player has touched the page');
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.event === 'sound' && e.name === 'start', { what: 'the start sound' });
    const end = Date.now() + 5000;
    while ((await audioState()) !== 'running' && Date.now() < end) await game.page.waitForTimeout(100);
    assert.equal(await audioState(), 'running', 'the audio plays after the tap');
    const warned = game.consoleLines.filter((line) => /AudioContext|autoplay|No sound/i.test(line));
    assert.deepEqual(warned, [], 'nothing said about audio in the console');
  });

  test('where the browser gives no audio the game plays on silently and says so once', async () => {
    const context = await browser.newContext(PHONE);
    contexts.push(context);
    await context.addInitScript(() => {
      window.AudioContext = undefined;
      window.webkitAudioContext = undefined;
    });
    const game = await GamePage.open(context, server.url + '?report');
    await game.tap('StartButton');
    await game.waitForEvent((e) => e.event === 'state_entered' && e.state === 'GamePlayState', { what: 'race start' });
    assert.equal(await game.page.evaluate(() => Module.audioState()), 'none');
    const since = (await game.events()).length;
    await game.tap('FormButton2');
    await game.waitForEvent((e) => e.event === 'form_changed' && e.racer === 'Player', { since, what: 'a form change' });
    const frames = await game.frameCount();
    await game.page.waitForTimeout(500);
    assert.ok((await game.frameCount()) > frames, 'the frames go on');
    const said = (await game.events()).filter((e) => e.event === 'log' && /No sound/.test(e.text));
    assert.equal(said.length, 1, 'one line in the log');
    assert.ok(!game.consoleLines.some((line) => /page error/.test(line)), game.consoleLines.join('\n'));
  });
});
