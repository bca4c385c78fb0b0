// What the browser tests share: the site served on the loopback, Debian's Chromium with WebGL
// through SwiftShader, and a page whose console and errors are collected.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDirectory = process.env.GRUBBIT_SITE || path.resolve(here, '../../build/web/site');
// Screenshots the tests take, kept for a person to look at.
export const shotDirectory = process.env.GRUBBIT_SHOTS || path.resolve(here, '../../build/web/test-shots');

export const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch (ignored) {
    throw new Error('no chromium on PATH (Debian package chromium); or set CHROMIUM');
  }
}

function launchOptions(extraArgs) {
  if (!existsSync(path.join(siteDirectory, 'index.html'))) {
    throw new Error(`no site at ${siteDirectory}: run make web first`);
  }
  return {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
      ...extraArgs],
  };
}

export async function launchBrowser(extraArgs = []) {
  return chromium.launch(launchOptions(extraArgs));
}

// A browser with a profile on disk, as a player's is (installation and some storage need one).
export async function launchPersistent(profileDirectory, device) {
  return chromium.launchPersistentContext(profileDirectory, { ...launchOptions([]), ...device });
}

export async function serveSite() {
  const server = await startServer(siteDirectory);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// A page of the game with its console lines and its uncaught errors.
export async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => errors.push(String(error)));
  const game = {
    page,
    lines,
    errors,
    async waitForLine(pattern, timeout = 60000) {
      const start = Date.now();
      for (;;) {
        const found = lines.find((line) => pattern.test(line));
        if (found) return found;
        if (errors.length > 0) throw new Error('page error while waiting for ' + pattern + ': ' + errors.join('; '));
        if (Date.now() - start > timeout) {
          throw new Error(`no console line ${pattern} within ${timeout} ms; the last lines:\n` + lines.slice(-15).join('\n'));
        }
        await page.waitForTimeout(100);
      }
    },
    // The game's error-level lines so far: misuse or bad data the engine reported and went on.
    errorLines() {
      return lines.filter((line) => line.startsWith('[error] '));
    },
    async screenshot(name) {
      mkdirSync(shotDirectory, { recursive: true });
      return page.screenshot({ path: path.join(shotDirectory, name + '.png') });
    },
    // The saved settings as the game's file system holds them now.
    async settingsFile() {
      return page.evaluate(() => {
        try {
          return Module.FS.readFile('/persistent/settings.xml', { encoding: 'utf8' });
        } catch (ignored) {
          return '';
        }
      });
    },
  };
  if (url) await page.goto(url);
  return game;
}

// A swipe by one finger from (x0, y0) to (x1, y1) in CSS pixels, in `steps` moves a frame apart.
export async function swipe(cdp, from, to, steps = 6) {
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
