// Drives the web build as a player on a phone would: a page at a phone's size and pixel ratio with
// touch, taps on the game's buttons (found by name through the page's locate function, then
// tapped through the browser's real touch input), the game's event report and the vibration calls
// the page made.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// The browser to drive: $SB_CHROMIUM, else chromium on the PATH (Debian's package).
export function findChromium() {
  if (process.env.SB_CHROMIUM) return process.env.SB_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on the PATH: run scripts/setup.sh, or name the browser in SB_CHROMIUM');
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    // The machine may have no network beyond loopback: keep the browser from reaching out.
    // Without a GPU, WebGL runs on the browser's own software device; through its other path
    // (over the system's GL) a headless browser reads every frame back and warns of the stall in
    // the page's console, which a phone's browser does not.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--use-angle=swiftshader'],
  });
}

// Every call to navigator.vibrate is kept in window.vibrations (the real call still happens).
function recordVibrations() {
  window.vibrations = [];
  const original = Navigator.prototype.vibrate;
  Navigator.prototype.vibrate = function (pattern) {
    window.vibrations.push(pattern);
    return original ? original.call(this, pattern) : true;
  };
}

export class GamePage {
  constructor(page) {
    this.page = page;
    // Loading the game takes long on a machine busy with other tests.
    page.setDefaultNavigationTimeout(90_000);
    this.consoleLines = [];
    page.on('console', (message) => this.consoleLines.push(message.text()));
    page.on('pageerror', (error) => this.consoleLines.push('page error: ' + error.message));
  }

  // A new page of `context` at `url`, once the game has drawn its first frame.
  static async open(context, url) {
    await context.addInitScript(recordVibrations);
    const game = new GamePage(await context.newPage());
    await game.goto(url);
    return game;
  }

  async goto(url) {
    await this.page.goto(url);
    await this.waitUntilReady();
  }

  async reload() {
    await this.page.reload();
    await this.waitUntilReady();
  }

  async waitUntilReady() {
    try {
      await this.page.waitForSelector('#overlay.gone', { state: 'attached', timeout: 60_000 });
    } catch (error) {
      const shown = await this.page.textContent('#status').catch(() => '');
      throw new Error(`the game did not start (page says "${shown}")\n${this.consoleLines.join('\n')}`, { cause: error });
    }
  }

  events() {
    return this.page.evaluate(() => window.switchbackReport ?? []);
  }

  // The first report event after `since` events for which `match(event)` holds.
  async waitForEvent(match, { since = 0, timeout = 30_000, what = 'the event' } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const events = await this.events();
      const found = events.slice(since).find(match);
      if (found) return found;
      if (Date.now() > end) {
        const last = events.slice(-15).map((e) => JSON.stringify(e)).join('\n');
        throw new Error(`no ${what} within ${timeout / 1000} s; the last events:\n${last}`);
      }
      await this.page.waitForTimeout(100);
    }
  }

  // The centre of the named UI object in CSS pixels, or null when it is not on screen.
  locate(name) {
    return this.page.evaluate((objectName) => {
      const at = Module._malloc(8);
      try {
        const found = Module.ccall('switchback_locate', 'number', ['string', 'number'], [objectName, at]);
        return found ? { x: Module.getValue(at, 'float'), y: Module.getValue(at + 4, 'float') } : null;
      } finally {
        Module._free(at);
      }
    }, name);
  }

  // Where the named UI object is once it is on screen and has come to rest (screens slide in).
  async whenShown(name, { timeout = 15_000 } = {}) {
    const end = Date.now() + timeout;
    let last = null;
    for (;;) {
      const at = await this.locate(name);
      if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
      if (Date.now() > end) throw new Error(`${name} is not on screen, or never comes to rest`);
      last = at;
      await this.page.waitForTimeout(250);
    }
  }

  // A finger's tap on the named UI object, as a person taps a button once they see it.
  async tap(name, options) {
    const at = await this.whenShown(name, options);
    await this.page.touchscreen.tap(at.x, at.y);
    return at;
  }

  frameCount() {
    return this.page.evaluate(() => Module.ccall('switchback_frame_count', 'number', [], []));
  }

  // The page as the browser has it when the player switches to another app (true) and back.
  setHidden(hidden) {
    return this.page.evaluate((isHidden) => {
      Object.defineProperty(document, 'hidden', { value: isHidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: isHidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // Fingers through the browser's own touch input: `points` are the fingers down after the change.
  async touch(type, points) {
    this.cdp ??= await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(({ x, y }, id) => ({ x, y, id })),
    });
  }

  vibrations() {
    return this.page.evaluate(() => window.vibrations ?? []);
  }

  // The page as a picture; also written to $SB_WEB_SHOTS/<name>.png when that folder is set.
  async picture(name) {
    const png = await this.page.screenshot();
    if (process.env.SB_WEB_SHOTS && name) {
      fs.mkdirSync(process.env.SB_WEB_SHOTS, { recursive: true });
      fs.writeFileSync(path.join(process.env.SB_WEB_SHOTS, name + '.png'), png);
    }
    return decodePng(png);
  }
}
