// The game in progress survives a reload of the page: the hero walks, the
// player goes to the menu and reloads; the browser kept the game, "Resume
// Game" takes it up, and the hero stands where it stood.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {gameFile, keptGamePath as keptGame, pageInBrowser, startNewGame, until, waitForPlay} from './support.mjs';

const where = kept => /^level (.*)\nposition (\d+ \d+)$/m.exec(kept).slice(1).join(' at ');

test('a game kept before a reload is taken up again by "Resume Game"', async t => {
  const page = await pageInBrowser(t);
  await waitForPlay(page);
  await page.click('#play');
  const started = await startNewGame(page);

  // A few steps down and to the left, the way out of the first room.
  await page.keyboard.down('ArrowDown');
  await page.keyboard.down('ArrowLeft');
  await page.waitForTimeout(400);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowDown');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);

  await page.reload();
  await waitForPlay(page);
  const kept = await gameFile(page, keptGame);
  assert.ok(kept, 'the browser kept the game over the reload');
  assert.ok(await gameFile(page, '/home/web_user/.config/zot2/settings.ini'), 'and the settings');
  assert.notEqual(where(kept), where(started), 'the game was kept where the hero stood when the page closed');

  // "Resume Game", the menu's second line, puts the hero back there; taking
  // the game up keeps it again at once, from the hero as it now stands.
  await page.evaluate(path => window.Module.FS.unlink(path), keptGame);
  await page.click('#play');
  await page.waitForTimeout(1500);  // the title is over
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(500);  // the sword has slid down
  await page.keyboard.press('Enter');
  const resumed = await until('the game taken up', () => gameFile(page, keptGame));
  assert.equal(where(resumed), where(kept));
});
