// The committed play-through, given to the page in its address, plays exactly
// as the desktop's headless run of the same script and seed: it reaches the
// ending with the same state, and the canvas at five ticks of the route holds
// the very pixels of the desktop's screenshots at those ticks. The desktop run
// is made here, from the play-through as it is now.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {desktopBuild, pageInBrowser, questScript, runDesktop, scratchFolder, until} from './support.mjs';

// The script with a picture at five ticks spread over the route and a state
// dump just before its last command (the end of the run); the desktop's also
// takes a picture there, which the page shows as the run ends.
function withPictures(text, endPicture) {
  const lines = text.split('\n');
  const timed = lines.map(line => /^\s*(\d+)\s+\S/.exec(line)).map(m => m && Number(m[1]));
  const last = Math.max(...timed.filter(tick => tick !== null));
  const pictures = [1, 2, 3, 4, 5].map(k => ({tick: Math.round(last * k / 6), name: `route-${k}.png`}));
  const out = [];
  let next = 0;
  lines.forEach((line, i) => {
    for (; next < pictures.length && timed[i] !== null && timed[i] > pictures[next].tick; ++next)
      out.push(`${pictures[next].tick} shot ${pictures[next].name}`);
    if (timed[i] === last && /\squit\s*$/.test(line))
      out.push(...(endPicture ? [`${last} shot end.png`] : []), `${last} dump end.json`);
    out.push(line);
  });
  const seed = /^\s*\d+\s+seed\s+(\d+)/m.exec(text);
  return {text: out.join('\n'), pictures, seed: seed ? seed[1] : '1'};
}

test('the play-through plays in the page as on the desktop, to the same pixels and the same end', async t => {
  const folder = scratchFolder('replay');
  t.after(() => fs.rmSync(folder, {recursive: true, force: true}));
  const quest = fs.readFileSync(questScript, 'utf8');
  const script = withPictures(quest, false);
  fs.writeFileSync(path.join(folder, 'route.txt'), script.text);
  fs.writeFileSync(path.join(folder, 'desktop.txt'), withPictures(quest, true).text);
  const desktopShots = path.join(folder, 'desktop');
  fs.mkdirSync(desktopShots);
  await runDesktop(['--headless', '--data', path.join(desktopBuild, 'data'), '--input', path.join(folder, 'desktop.txt'),
    '--shot-dir', desktopShots]);

  // The canvas is read the moment the page hears of each picture.
  const page = await pageInBrowser(t, {address: `?input=route.txt&seed=${script.seed}`, folder, setUp: () => {
    window.shots = {};
    window.addEventListener('zot-shot', e => {
      const canvas = document.getElementById('canvas');
      window.shots[e.detail] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    });
    window.addEventListener('zot-exit', e => { window.exitCode = e.detail; });
  }});
  const {exitCode} = await until('the end of the replay',
    () => page.evaluate(() => window.exitCode !== undefined && {exitCode: window.exitCode}), 300000, 500);
  assert.equal(exitCode, 0);

  const ending = JSON.parse(await page.evaluate(() => window.Module.FS.readFile('/shots/end.json', {encoding: 'utf8'})));
  const desktopEnding = JSON.parse(fs.readFileSync(path.join(desktopShots, 'end.json'), 'utf8'));
  assert.equal(ending.state, 'EndingPages', 'the replay reached the ending');
  assert.deepEqual(ending, desktopEnding, 'the same state at the end');

  // The pictures at the five ticks, as the canvas showed them then; and the
  // canvas as the page keeps it after the end, the run's last picture.
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.shots['end.png'] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  });
  for (const {tick, name} of [...script.pictures, {tick: 'the end', name: 'end.png'}]) {
    const png = fs.readFileSync(path.join(desktopShots, name)).toString('base64');
    const result = await page.evaluate(async ([name, png]) => {
      const shot = window.shots[name];
      if (!shot) return {missing: true};
      const bytes = Uint8Array.from(atob(png), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
        {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const desktop = context.getImageData(0, 0, bitmap.width, bitmap.height);
      if (desktop.width !== shot.width || desktop.height !== shot.height)
        return {size: `${shot.width}x${shot.height} against ${desktop.width}x${desktop.height}`};
      let differing = 0, first = null;
      for (let i = 0; i < shot.data.length; i += 4) {
        if (shot.data[i] !== desktop.data[i] || shot.data[i + 1] !== desktop.data[i + 1] ||
            shot.data[i + 2] !== desktop.data[i + 2]) {
          if (first === null) first = {x: (i / 4) % shot.width, y: Math.floor(i / 4 / shot.width)};
          ++differing;
        }
      }
      return {differing, first};
    }, [name, png]);
    assert.ok(!result.missing, `no picture at tick ${tick}`);
    assert.equal(result.size, undefined, `the picture at tick ${tick}: ${result.size}`);
    assert.equal(result.differing, 0, `${result.differing} pixels differ at tick ${tick}, first at ${JSON.stringify(result.first)}`);
  }
});
