// The page as a player meets it: it loads, the title plays, "Play" and Return
// start a game, and the keys a browser would take for itself go to the game.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {canvasPixels, gameFile, keptGamePath, pageInBrowser, startNewGame, until, waitForPlay} from './support.mjs';

// The game paints every pixel opaque; the canvas starts transparent.
function painted(pixels) {
  return pixels[3] === 255;
}

function different(a, b) {
  return a.some((v, i) => v !== b[i]);
}

test('the page loads, the title plays, and Play and Return start a game', async t => {
  const page = await pageInBrowser(t);
  const said = [];
  page.on('console', message => said.push(message.text()));
  await waitForPlay(page);

  // The title plays under the cover from the moment the game is loaded.
  const first = await until('a picture on the canvas', async () => {
    const pixels = await canvasPixels(page);
    return painted(pixels) && pixels;
  });
  await until('the picture to move', async () => different(first, await canvasPixels(page)));

  await page.click('#play');
  assert.equal(await page.isHidden('#cover'), true, 'the cover is gone');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'the game has the keyboard');
  // The click lets the sound start: the menu's music comes out of the mixer.
  await until('the sound', () => page.evaluate(() => {
    const output = window.Module.SDL2.audio.currentOutputBuffer;
    return output !== undefined && output.getChannelData(0).some(sample => Math.abs(sample) > 0.01);
  }));

  const kept = await startNewGame(page);
  assert.match(kept, /^zot2 kept game 1\n/);
  assert.match(kept, /^level \w+\nposition \d+ \d+$/m);
  // The title's and the menu's music and sounds played without a complaint.
  assert.deepEqual(said.filter(text => text.startsWith('zot2:')), []);
});

test('F5, F6, F12, Tab, Space and the arrows go to the game, not to the browser', async t => {
  const page = await pageInBrowser(t);
  await waitForPlay(page);
  await page.click('#play');
  await page.evaluate(() => {
    window.taken = [];
    window.downloads = [];
    // Bubbling up to the window, after the game had them.
    for (const type of ['keydown', 'keypress'])
      window.addEventListener(type, e => window.taken.push(`${type} ${e.key} ${e.defaultPrevented}`));
    document.addEventListener('click', e => {
      if (e.target.download) window.downloads.push(e.target.download);
    }, true);
    window.marker = 'still the same page';
  });
  for (const key of ['F5', 'F6', 'Tab', 'ArrowDown', 'ArrowRight', ' ', 'F12']) await page.keyboard.press(key);

  const taken = await page.evaluate(() => window.taken);
  for (const key of ['F5', 'F6', 'Tab', 'ArrowDown', 'ArrowRight', 'F12'])
    assert.ok(taken.includes(`keydown ${key} true`), `${key} is the game's: ${taken.join(', ')}`);
  // Space types a character for the game (as on the desktop), whose key press
  // the game keeps, so the page does not scroll.
  assert.ok(taken.includes('keypress   true'), `Space is the game's: ${taken.join(', ')}`);
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the page did not scroll');
  assert.equal(await page.evaluate(() => window.marker), 'still the same page', 'F5 did not reload the page');

  // F12 hands the screenshot over as a download, named as on the desktop.
  const [name] = await until('the screenshot', () => page.evaluate(() => window.downloads.length && window.downloads));
  assert.match(name, /^zot2-\d{8}-\d{6}\.png$/);
});

test('the picture is the largest whole multiple that fits, on the page and in full screen', async t => {
  const page = await pageInBrowser(t);
  await page.setViewportSize({width: 1400, height: 1100});
  await waitForPlay(page);
  const shown = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return {width: box.width, height: box.height, rendering: getComputedStyle(canvas).imageRendering,
      full: document.fullscreenElement && document.fullscreenElement.id,
      room: [window.innerWidth, window.innerHeight]};
  });
  assert.deepEqual(await shown(), {width: 1280, height: 960, rendering: 'pixelated', full: null, room: [1400, 1100]});

  await page.click('#play');
  await page.keyboard.press('Alt+Enter');
  const full = await until('full screen', async () => {
    const now = await shown();
    return now.full && now;
  });
  assert.equal(full.full, 'stage');
  const multiple = Math.floor(Math.min(full.room[0] / 640, full.room[1] / 480));
  assert.deepEqual([full.width, full.height], [640 * Math.max(1, multiple), 480 * Math.max(1, multiple)]);

  await page.keyboard.press('Alt+Enter');
  await until('the page again', async () => (await shown()).full === null);
  assert.equal((await shown()).width, 1280);
});

test('a game controller works through the browser\'s gamepad interface', async t => {
  // A controller of the standard layout, as the browser shows one.
  const page = await pageInBrowser(t, {setUp: () => {
    const button = () => ({pressed: false, touched: false, value: 0});
    window.pad = {id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1,
      axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, button)};
    navigator.getGamepads = () => [window.pad, null, null, null];
    window.press = (index, down) => {
      window.pad.buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
      window.pad.timestamp += 1;
    };
  }});
  await waitForPlay(page);
  await page.click('#play');
  await page.waitForTimeout(1500);  // the title is over
  // A on the menu chooses "New Game".
  await page.evaluate(() => window.press(0, true));
  await page.waitForTimeout(300);
  await page.evaluate(() => window.press(0, false));
  await until('a new game', () => gameFile(page, keptGamePath));
});
