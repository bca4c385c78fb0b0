// The browser build's frame times next to the desktop program's, for the same autoplay seed and
// size, in one sitting; and the time from page load to the first title frame.
//
//   node bench/web/frame_times.mjs [--native build/release/bench/bench_autoplay] [--seconds 30]
//
// --seconds is game time: 60 frames a second, however fast the browser draws them.
//
// Needs `make web` (the site) and tests/web's packages (`cd tests/web && npm ci`). The browser is
// Debian's Chromium, headless, drawing WebGL with SwiftShader (on the CPU, as llvmpipe draws the
// native side), at 1280x720 and a device pixel ratio of 1.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { launchBrowser, openGame, serveSite } = await import(path.join(here, '../../tests/web/harness.mjs'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const seed = 7;
const seconds = Number(option('--seconds', '30'));
const warmUpFrames = 600;
const native = option('--native', path.join(here, '../../build/release/bench/bench_autoplay'));

// As bench_autoplay: the mean of the frames up to the 99th percentile.
function trimmedMean(values) {
  const sorted = [...values].sort((a, b) => a - b).slice(0, Math.max(1, Math.floor(values.length * 0.99)));
  return sorted.reduce((sum, value) => sum + value, 0) / sorted.length;
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(share * (sorted.length - 1))] : 0;
}

const browser = await launchBrowser();
const site = await serveSite();
const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });

// Load to title: a page of its own, with nothing cached.
const started = Date.now();
const first = await openGame(context, site.origin + '/?seed=' + seed);
await first.waitForLine(/Title scene shown/);
const toTitle = Date.now() - started;
await first.page.close();

// Fixed 1/60 s steps, as the native benchmark takes them: the same seed plays the same game.
// The log is formatted but not written, as in the native benchmark (a console line costs far
// more than the frame's logic while the browser is driven through its debugging protocol).
await context.addInitScript(() => {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.grubbitLog = (level, text) => {
        if (level >= 2) console.warn(text);
      };
    },
  });
});
const game = await openGame(context, `${site.origin}/?autoplay=1&fixed-step=1&seed=${seed}`);
await game.page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
const framesWanted = seconds * 60;
const recorded = () => game.page.evaluate(() => Module._grubbitRecordedFrames());
const waitForFrames = async (count) => {
  while (await recorded() < count) await game.page.waitForTimeout(200);
};
await waitForFrames(warmUpFrames);
await game.page.evaluate(() => Module._grubbitTakeFrameTimings());
const startedFrames = Date.now();
await waitForFrames(framesWanted);
const wallSeconds = (Date.now() - startedFrames) / 1000;
const web = JSON.parse(await game.page.evaluate(() => Module.UTF8ToString(Module._grubbitTakeFrameTimings())));
await browser.close();
site.server.close();

const frames = web.logic.length;
const webLogic = trimmedMean(web.logic);
const webDraw = trimmedMean(web.draw);
console.log(`browser autoplay, seed ${seed}, 1280x720, ${frames} frames after ${warmUpFrames}, ` +
  `drawn ${(frames / wallSeconds).toFixed(1)} a second`);
// The browser's clock is coarse (0.1 ms steps without cross-origin isolation): medians come out
// as whole steps, so the comparison uses the means.
console.log(`  logic ms: mean ${webLogic.toFixed(3)}  median ${percentile(web.logic, 0.5).toFixed(3)}  p95 ${percentile(web.logic, 0.95).toFixed(3)}`);
console.log(`  draw  ms: mean ${webDraw.toFixed(3)}  median ${percentile(web.draw, 0.5).toFixed(3)}  p95 ${percentile(web.draw, 0.95).toFixed(3)}`);
console.log(`page load to the first title frame: ${toTitle} ms (loopback server, cold cache)`);

// The same number of frames natively, after the same warm-up.
const output = execFileSync(native, ['--seed', String(seed), '--size', '1280x720', '--frames', String(frames),
  '--warm-up', String(warmUpFrames)], { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' } });
process.stdout.write(output);
const mean = (label) => Number(output.match(new RegExp(`${label} ms: mean ([0-9.]+)`))[1]);
console.log(`browser / native (means): logic ${(webLogic / mean('logic')).toFixed(2)} x, ` +
  `drawing ${(webDraw / mean('draw ')).toFixed(2)} x`);
