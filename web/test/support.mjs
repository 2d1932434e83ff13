// What the browser tests share: the builds they use, the page served on the
// loopback address, and Debian's Chromium in headless mode driven through the
// DevTools protocol, each run with a new empty profile.
import {spawn, execFile} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {chromium} from 'playwright-core';

import {serve, addressOf} from '../serve.mjs';

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The desktop build (its zot2 and data folder) and the browser build's page.
export const desktopBuild = path.resolve(top, process.env.ZOT_BUILD || 'build');
export const site = path.resolve(top, process.env.ZOT_WEB_BUILD || 'build-web', 'site');
export const questScript = path.join(top, 'content/playthrough/quest.txt');

export function scratchFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `zot2-${name}-`));
}

// The page's folder, and a folder of the test's own files beside it.
export async function servePage(extraFolder) {
  const server = await serve(extraFolder ? [site, extraFolder] : [site]);
  return {url: addressOf(server), close: () => new Promise(resolve => server.close(resolve))};
}

const chromiumFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export async function launchChromium() {
  const profile = scratchFolder('chromium');
  const child = spawn(process.env.CHROMIUM || 'chromium',
    [...chromiumFlags, `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'],
    {stdio: ['ignore', 'ignore', 'pipe']});
  const endpoint = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start:\n' + said)), 60000);
    child.once('error', e => reject(new Error('Chromium cannot be started: ' + e.message)));
    child.stderr.on('data', chunk => {
      said += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
  });
  const browser = await chromium.connectOverCDP(endpoint);
  return {
    context: browser.contexts()[0],
    async close() {
      const exited = new Promise(resolve => child.exitCode !== null ? resolve() : child.once('exit', resolve));
      await browser.newBrowserCDPSession().then(session => session.send('Browser.close')).catch(() => child.kill());
      await exited;
      // Its helpers may still be writing for a moment.
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 200});
    },
  };
}

// Runs the desktop game; resolves with its standard error, rejects when it fails.
export async function runDesktop(args) {
  const {stderr} = await promisify(execFile)(path.join(desktopBuild, 'zot2'), args,
    {env: {...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy'}, maxBuffer: 1 << 24});
  return stderr;
}

export async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', e => console.error('page error:', e.message));
  await page.goto(url);
  return page;
}

// The page, served with the test's own files beside it (folder) and opened at
// the address in a browser of its own; setUp runs in the page before its
// scripts. The browser and the server go when the test ends.
export async function pageInBrowser(t, {address = '', folder, setUp} = {}) {
  const server = await servePage(folder);
  const browser = await launchChromium();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  if (setUp) await browser.context.addInitScript(setUp);
  return openPage(browser.context, server.url + address);
}

export async function waitForPlay(page) {
  await page.waitForSelector('#play:not([hidden])', {timeout: 120000});
}

// The canvas's pixels, as the page shows them (RGBA).
export function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
}

// A file of the game's file system (in memory), or null when there is none.
export function gameFile(page, filePath) {
  return page.evaluate(p => {
    const FS = window.Module && window.Module.FS;
    if (!FS || !FS.analyzePath(p).exists) return null;
    return FS.readFile(p, {encoding: 'utf8'});
  }, filePath);
}

export const keptGamePath = '/home/web_user/.local/share/zot2/kept-game.txt';

// Return goes on from the title to the menu, and on the menu starts a new
// game, which is kept in the browser as soon as its first level is there.
export function startNewGame(page) {
  return until('a new game', async () => {
    await page.keyboard.press('Enter');
    return gameFile(page, keptGamePath);
  }, 60000, 700);
}

export async function until(what, test, timeoutMs = 60000, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise(resolve => setTimeout(resolve, stepMs));
  }
}
