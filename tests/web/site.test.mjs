// The browser build as a player meets it: the page in headless Chromium, served on the loopback.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { colourStatistics } from './png.mjs';
import { DESKTOP, PHONE, launchBrowser, launchPersistent, openGame, serveSite, swipe } from './harness.mjs';

const TITLE_SHOWN = /^\[debug\] Title scene shown$/;
const SCORED = /^\[debug\] Score [1-9]/;

let browser;
let site;

before(async () => {
  browser = await launchBrowser();
  site = await serveSite();
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// `share`: how much of the screen the game covers (less where the view has bars beside it).
function assertDrawn(png, what, share = 0.9) {
  const { colours, litShare } = colourStatistics(png);
  assert.ok(colours > 150 && litShare > share, `${what} looks blank: ${colours} colours, ${(litShare * 100).toFixed(0)} % lit`);
}

describe('the title', () => {
  for (const [name, device] of [['phone-landscape', PHONE], ['desktop', DESKTOP]]) {
    test(`draws at a ${name} viewport`, async () => {
      const context = await browser.newContext(device);
      const game = await openGame(context, site.origin + '/');
      await game.waitForLine(TITLE_SHOWN);
      await game.page.waitForTimeout(1500);  // the title's buttons fly in
      assertDrawn(await game.screenshot(`title-${name}`), `the title at ${name}`);
      const canvas = await game.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, ratio: window.devicePixelRatio, css: c.clientWidth };
      });
      // Sharp on a phone: the canvas has a pixel for each device pixel.
      assert.equal(canvas.width, Math.round(canvas.css * canvas.ratio));
      assert.deepEqual(game.errors, []);
      assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
      await context.close();
    });
  }
});

test('finger swipes reach the blade and slice foods', async () => {
  const context = await browser.newContext(PHONE);
  const game = await openGame(context, site.origin + '/?start-level=1&seed=5');
  await game.waitForLine(/added to the scene/);
  const cdp = await context.newCDPSession(game.page);
  const { width, height } = PHONE.viewport;
  // Sweeps across the middle band of the screen, where thrown foods pass, until one is cut.
  const deadline = Date.now() + 30000;
  let row = 0;
  while (!game.lines.some((line) => SCORED.test(line)) && Date.now() < deadline) {
    const y = height * (0.3 + 0.1 * (row++ % 5));
    await swipe(cdp, { x: width * 0.05, y }, { x: width * 0.95, y: y + 20 });
  }
  await game.screenshot('game-phone-landscape');
  assert.ok(game.lines.some((line) => SCORED.test(line)), 'no food was sliced:\n' + game.lines.slice(-10).join('\n'));
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
  await context.close();
});

test('a best score and a language choice survive a reload', async () => {
  const context = await browser.newContext(DESKTOP);
  // A game at the first level: slice once with the mouse, then let the foods fall until the
  // three lives are gone and the best score is saved.
  let game = await openGame(context, site.origin + '/?start-level=1&seed=5');
  await game.waitForLine(/added to the scene/);
  const { width, height } = DESKTOP.viewport;
  const mouse = game.page.mouse;
  const deadline = Date.now() + 30000;
  for (let row = 0; !game.lines.some((line) => SCORED.test(line)) && Date.now() < deadline; ++row) {
    const y = height * (0.3 + 0.1 * (row % 5));
    await mouse.move(width * 0.05, y);
    await mouse.down();
    await mouse.move(width * 0.95, y + 20, { steps: 6 });
    await mouse.up();
  }
  assert.ok(game.lines.some((line) => SCORED.test(line)), 'no food was sliced with the mouse');
  await game.page.waitForFunction(() => {
    try {
      return /best-kravix/.test(Module.FS.readFile('/persistent/settings.xml', { encoding: 'utf8' }));
    } catch (ignored) {
      return false;
    }
  }, null, { timeout: 90000, polling: 500 });
  const best = (await game.settingsFile()).match(/<key>best-kravix<\/key>\s*<integer>(\d+)<\/integer>/);
  assert.ok(best && Number(best[1]) > 0, 'no best score saved');
  await game.page.close();

  // The language: the settings key (F1) folds the panel out; its globe opens the dialog, whose
  // Japanese flag sits in the first column of the third row (at 1280x720).
  game = await openGame(context, site.origin + '/');
  await game.waitForLine(TITLE_SHOWN);
  await game.page.waitForTimeout(1500);
  await game.page.keyboard.press('F1');
  await game.page.waitForTimeout(1000);
  await game.page.mouse.click(1229, 566);
  await game.page.waitForTimeout(1200);
  await game.page.mouse.click(257, 555);
  await game.waitForLine(/A language was chosen: 'ja'/);
  await game.page.waitForTimeout(500);  // the sync runs after the frame
  await game.page.close();

  // A new page of the same browser profile reads both back from IndexedDB.
  game = await openGame(context, site.origin + '/');
  await game.waitForLine(TITLE_SHOWN);
  const settings = await game.settingsFile();
  assert.match(settings, new RegExp(`<key>best-kravix</key>\\s*<integer>${best[1]}</integer>`));
  assert.match(settings, /<key>language<\/key>\s*<string>ja<\/string>/);
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
  await context.close();
});

test('after the first visit the game starts with the network gone, and it is installable', async () => {
  const own = await serveSite();
  // Installation needs a real profile: a private window is never offered it.
  const profile = mkdtempSync(path.join(os.tmpdir(), 'grubbit-profile-'));
  const context = await launchPersistent(profile, PHONE);
  let game = await openGame(context, own.origin + '/');
  await game.waitForLine(TITLE_SHOWN);
  // The worker has cached the whole site once it is active and controls the page.
  await game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  const cdp = await context.newCDPSession(game.page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await game.page.close();

  await new Promise((resolve) => own.server.close(resolve));
  own.server.closeAllConnections?.();
  game = await openGame(context, own.origin + '/?seed=3');
  await game.waitForLine(TITLE_SHOWN);
  await game.page.waitForTimeout(1000);
  assertDrawn(await game.screenshot('title-offline'), 'the title offline');
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
  await context.close();
  rmSync(profile, { recursive: true, force: true });
});

describe('faults end in words on the page', () => {
  async function faultText(game) {
    await game.page.waitForSelector('#fault:not([hidden])', { timeout: 60000 });
    return game.page.textContent('#fault');
  }

  test('a data file missing from the site', async () => {
    const context = await browser.newContext(DESKTOP);
    // The title's package as the server sends it, less levels.xml.
    await context.route('**/title.data.js', async (route) => {
      const response = await route.fetch();
      const script = (await response.text()).replace(/\{[^{}]*"filename": "\/Resources\/levels\.xml"[^{}]*\},?/, '');
      await route.fulfill({ response, body: script });
    });
    const game = await openGame(context, site.origin + '/');
    assert.match(await faultText(game), /damaged or missing[\s\S]*levels\.xml/);
    assert.ok(game.lines.some((line) => /^\[error\] The game's resources are missing/.test(line)));
    await context.close();
  });

  test('a damaged data file', async () => {
    const context = await browser.newContext(DESKTOP);
    // The title's package with levels.xml cut short in the middle of an element.
    const script = await (await fetch(site.origin + '/title.data.js')).text();
    const entry = script.match(/"filename": "\/Resources\/levels\.xml", "start": (\d+), "end": (\d+)/);
    await context.route('**/title.data', async (route) => {
      const data = await (await route.fetch()).body();
      const start = Number(entry[1]);
      const end = Number(entry[2]);
      data.fill(0x20, start + Math.floor((end - start) / 2), end);  // spaces: the root never closes
      await route.fulfill({ body: data, contentType: 'application/octet-stream' });
    });
    const game = await openGame(context, site.origin + '/');
    assert.match(await faultText(game), /data files are damaged[\s\S]*levels\.xml/);
    assert.ok(game.lines.some((line) => /^\[error\] levels\.xml/.test(line)), game.lines.slice(-8).join('\n'));
    await context.close();
  });

  test('a bad page address', async () => {
    const context = await browser.newContext(DESKTOP);
    const game = await openGame(context, site.origin + '/?start-level=99');
    assert.match(await faultText(game), /start-level 99 is not a level of this game \(1 to 12\)/);
    await context.close();
  });

  test('a download that fails', async () => {
    const context = await browser.newContext(DESKTOP);
    await context.route('**/grubbit.wasm', (route) => route.fulfill({ status: 404, body: 'gone' }));
    const game = await openGame(context, site.origin + '/');
    assert.match(await faultText(game), /cannot download grubbit\.wasm \(404/);
    await context.close();
  });

  test('a browser without WebGL', async () => {
    const noGl = await launchBrowser(['--disable-3d-apis']);
    const context = await noGl.newContext(DESKTOP);
    const game = await openGame(context, site.origin + '/');
    assert.match(await faultText(game), /WebGL is turned off or missing/);
    await noGl.close();
  });
});

test('a game asked for before the levels have arrived waits for them', async () => {
  // No offline copy here: its worker would fetch the levels past the held route.
  const context = await browser.newContext({ ...DESKTOP, serviceWorkers: 'block' });
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route('**/game.data', async (route) => {
    await held;
    await route.continue();
  });
  // The autoplayer opens the level dialog and picks a level as soon as the title is up.
  const game = await openGame(context, site.origin + '/?autoplay=1&seed=4');
  await game.waitForLine(/A level was chosen/);
  await game.page.waitForSelector('#waiting:not([hidden])', { timeout: 10000 });
  release();
  await game.page.waitForSelector('#waiting', { state: 'hidden', timeout: 30000 });
  await game.waitForLine(/added to the scene/);
  assert.deepEqual(game.lines.filter((line) => /^\[error\]/.test(line)), []);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('held upright a phone shows a hint to turn it; turned, the canvas follows at full sharpness', async () => {
  const context = await browser.newContext({ ...PHONE, viewport: { width: 390, height: 844 } });
  const game = await openGame(context, site.origin + '/');
  await game.waitForLine(TITLE_SHOWN);
  const hintShown = () => game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.equal(await hintShown(), true);
  await game.screenshot('title-phone-portrait');

  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.page.waitForFunction(() => document.getElementById('canvas').width === 844 * devicePixelRatio);
  assert.equal(await hintShown(), false);
  await game.page.waitForTimeout(500);
  // The running scene keeps the shape it was laid out for (4:3 here), with bars at its sides;
  // the next scene takes the new shape.
  assertDrawn(await game.screenshot('title-phone-turned'), 'the title after turning', 0.5);
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
  await context.close();
});

test('sound starts with the first tap, as browsers allow', async () => {
  const context = await browser.newContext(PHONE);
  const game = await openGame(context, site.origin + '/');
  await game.waitForLine(TITLE_SHOWN);
  const audioState = () => game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(await audioState(), 'suspended');
  await game.page.touchscreen.tap(100, 200);
  await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
  await context.close();
});

describe('a game in the browser', () => {
  const PAUSED = /^\[debug\] Game paused$/;
  const RESUMED = /^\[debug\] Game resumed$/;

  test('Escape pauses it and Escape again goes on', async () => {
    const context = await browser.newContext(DESKTOP);
    const game = await openGame(context, site.origin + '/?start-level=1&seed=5');
    await game.waitForLine(/added to the scene/);
    await game.page.keyboard.press('Escape');
    await game.waitForLine(PAUSED);
    await game.page.waitForTimeout(300);
    await game.page.keyboard.press('Escape');
    await game.waitForLine(RESUMED);
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
    await context.close();
  });

  test('hiding the page pauses it and stops the frames; showing it again waits for the player', async () => {
    const context = await browser.newContext(PHONE);
    const game = await openGame(context, site.origin + '/?start-level=1&seed=5');
    await game.waitForLine(/added to the scene/);
    const setHidden = (hidden) => game.page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const framesRecorded = () => game.page.evaluate(() => Module._grubbitRecordedFrames());
    await setHidden(true);
    await game.waitForLine(PAUSED);
    const before = await framesRecorded();
    await game.page.waitForTimeout(500);
    assert.equal(await framesRecorded(), before, 'frames ran while the page was hidden');
    await setHidden(false);
    await game.page.waitForTimeout(500);
    assert.ok(await framesRecorded() > before, 'the frames did not come back');
    assert.ok(!game.lines.some((line) => RESUMED.test(line)), 'the game went on by itself');
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.errorLines(), [], 'error-level lines in the console');
    await context.close();
  });

  test('a damaged picture is named in the console and the title still shows', async () => {
    const context = await browser.newContext(DESKTOP);
    // The title's package as the server sends it, with the bytes of one title layer garbled.
    const script = await (await fetch(site.origin + '/title.data.js')).text();
    const entry = script.match(/"filename": "\/Resources\/hd\/bg-title3\.png", "start": (\d+), "end": (\d+)/);
    await context.route('**/title.data', async (route) => {
      const data = await (await route.fetch()).body();
      for (let i = Number(entry[1]) + 8; i < Number(entry[2]); i += 7) data[i] ^= 0x5a;
      await route.fulfill({ body: data, contentType: 'application/octet-stream' });
    });
    const game = await openGame(context, site.origin + '/');
    await game.waitForLine(TITLE_SHOWN);
    await game.waitForLine(/^\[error\] .*bg-title3\.png/);
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.errorLines().filter((line) => !/bg-title3\.png/.test(line)), [],
      'error-level lines beside the damaged picture\'s');
    await context.close();
  });
});
