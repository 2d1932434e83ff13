// Size and speed of the browser build, measured (run it by hand: node web/bench.mjs):
//   - what the page downloads (page, JavaScript, wasm, data) in MB;
//   - the time from opening the page to the title's first picture, in headless Chromium;
//   - the time per presented frame of the play-through replayed in the page
//     (the game's own time: the waits for the browser's animation frames are
//     left out) against the desktop's headless run of the same route.
// It uses the builds the tests use (build/ and build-web/).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {desktopBuild, launchChromium, openPage, questScript, scratchFolder, servePage, site, until}
  from './test/support.mjs';

const runs = Number(process.env.RUNS || 3);
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = bytes => (bytes / 1048576).toFixed(2);

// --- the download --------------------------------------------------------------
const downloaded = ['index.html', 'page.css', 'page.js', 'zot2-data.js', 'zot2.js', 'zot2.wasm', 'zot2.data'];
let total = 0;
console.log('The page downloads:');
for (const name of downloaded) {
  const size = fs.statSync(path.join(site, name)).size;
  total += size;
  console.log(`  ${name.padEnd(14)} ${mb(size).padStart(7)} MB`);
}
console.log(`  ${'in all'.padEnd(14)} ${mb(total).padStart(7)} MB`);

// The route with a dump at its end, for the number of frames presented.
const folder = scratchFolder('bench');
const script = fs.readFileSync(questScript, 'utf8').replace(/^(\d+) quit\s*$/m, '$1 dump end.json\n$1 quit');
fs.writeFileSync(path.join(folder, 'route.txt'), script);

// --- the desktop -------------------------------------------------------------------
const desktopMs = [];
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  execFileSync(path.join(desktopBuild, 'zot2'), ['--headless', '--data', path.join(desktopBuild, 'data'),
    '--input', path.join(folder, 'route.txt'), '--shot-dir', folder], {stdio: 'ignore'});
  desktopMs.push(Number(process.hrtime.bigint() - start) / 1e6);
}
const frames = JSON.parse(fs.readFileSync(path.join(folder, 'end.json'), 'utf8')).flipCount;

// --- the browser -------------------------------------------------------------------
const server = await servePage(folder);
const titleMs = [], browserMs = [];
try {
  for (let i = 0; i < runs; ++i) {
    const browser = await launchChromium();
    try {
      // The first picture the game paints is the title's.
      await browser.context.addInitScript(() => {
        const paint = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          if (window.firstPaint === undefined) window.firstPaint = performance.now();
          return paint.apply(this, args);
        };
        window.addEventListener('zot-exit', () => { window.exitAt = performance.now(); });
      });
      const page = await openPage(browser.context, server.url);
      titleMs.push(await until('the title', () => page.evaluate(() => window.firstPaint), 120000, 20));
      await page.close();

      const replay = await openPage(browser.context, `${server.url}?input=route.txt`);
      const [first, exit, waited] = await until('the end of the replay', () => replay.evaluate(() =>
        window.exitAt !== undefined && [window.firstPaint, window.exitAt, window.Module.waitedMs || 0]), 600000, 200);
      browserMs.push(exit - first - waited);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.close();
  fs.rmSync(folder, {recursive: true, force: true});
}

const desktop = median(desktopMs), browser = median(browserMs);
console.log(`Time to the title in headless Chromium: ${(median(titleMs) / 1000).toFixed(2)} s (median of ${runs})`);
console.log(`The play-through, ${frames} frames presented (median of ${runs}):`);
console.log(`  desktop, headless:  ${desktop.toFixed(0)} ms in all, ${(desktop / frames * 1000).toFixed(1)} µs a frame`);
console.log(`  browser, the game:  ${browser.toFixed(0)} ms in all, ${(browser / frames * 1000).toFixed(1)} µs a frame`);
console.log(`  browser / desktop:  ${(browser / desktop).toFixed(2)}`);
