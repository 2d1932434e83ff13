// The page around the game. It downloads the game and its data folder with a
// progress bar, starts the game at once (the title plays under the cover),
// and its "Play" button stands in for the desktop's start-up dialog: the click
// lets the browser start the sound and gives the game the keyboard.
//
// page.html?input=NAME&seed=N replays the input script NAME, a file beside the
// page, as the desktop's headless run of the same script and seed does: the
// same virtual clock, the same frames, the same state at the end. The page
// then announces the script's pictures (event "zot-shot", the canvas showing
// that frame) and the end of the run (event "zot-exit").
'use strict';
(() => {
  const frameWidth = 640, frameHeight = 480;
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  const play = document.getElementById('play');
  const bar = document.getElementById('bar');
  const note = document.getElementById('note');
  const fullscreen = document.getElementById('fullscreen');

  // --- the address: which run --------------------------------------------------

  // ?input= names a file beside the page: a plain name, never a path or another site.
  function replayFromAddress() {
    const params = new URLSearchParams(location.search);
    const name = params.get('input');
    if (name === null) return null;
    if (!/^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$/.test(name) || name.includes('..'))
      throw new Error('?input= must name a file beside the page: ' + name);
    const seed = params.get('seed');
    if (seed !== null && !(/^[0-9]{1,10}$/.test(seed) && Number(seed) <= 0xffffffff))
      throw new Error('?seed= must be a number from 0 to 4294967295: ' + seed);
    return {name, seed};
  }

  // --- the canvas at whole multiples --------------------------------------------

  let scale = 1;
  // The largest whole multiple of the frame, in the screen's own pixels, that
  // fits the window (or the screen in full screen), at least 1.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const full = document.fullscreenElement === stage;
    const width = full ? window.innerWidth : document.documentElement.clientWidth - 16;
    const height = full ? window.innerHeight : window.innerHeight - bar.offsetHeight - 16;
    scale = Math.max(1, Math.floor(Math.min(width * ratio / frameWidth, height * ratio / frameHeight)));
    canvas.style.width = bar.style.width = frameWidth * scale / ratio + 'px';
    canvas.style.height = frameHeight * scale / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => {
    fit();
    canvas.focus();
  });
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(e => showNote('No full screen: ' + e.message));
  }
  fullscreen.addEventListener('click', toggleFullscreen);
  // Alt+Enter is the page's, as it is the window's on the desktop: the game never sees it.
  window.addEventListener('keydown', e => {
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);

  // A key held while the canvas loses the focus is let go, as the desktop
  // lets every key go when its window loses the focus: the game would never
  // hear it come up.
  const held = new Map();
  canvas.addEventListener('keydown', e => held.set(e.code, e.key));
  canvas.addEventListener('keyup', e => held.delete(e.code));
  canvas.addEventListener('blur', () => {
    for (const [code, key] of held) canvas.dispatchEvent(new KeyboardEvent('keyup', {code, key, bubbles: true}));
    held.clear();
  });

  function showNote(text) {
    note.textContent = text;
  }

  function showCover(text, button) {
    cover.hidden = false;
    loading.hidden = !text;
    status.textContent = text || '';
    progress.hidden = true;
    play.hidden = !button;
    if (button) play.textContent = button;
  }

  // --- downloads with progress -------------------------------------------------

  async function downloadAll(names) {
    const responses = await Promise.all(names.map(async name => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      return response;
    }));
    const sizes = responses.map(r => Number(r.headers.get('Content-Length')) || 0);
    const total = sizes.reduce((a, b) => a + b, 0);
    let received = 0;
    return Promise.all(responses.map(async (response, i) => {
      const parts = [];
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        received += value.length;
        if (total) progress.value = Math.min(1, received / total);
        status.textContent = 'Loading… ' + (received / 1048576).toFixed(1) + ' MB' +
          (total ? ' of ' + (total / 1048576).toFixed(1) + ' MB' : '');
      }
      const bytes = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      if (sizes[i] && at !== sizes[i]) throw new Error(names[i] + ': cut short');
      return bytes;
    }));
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' did not load'));
      document.body.appendChild(script);
    });
  }

  // --- the game ------------------------------------------------------------------

  const Module = window.Module = {
    canvas,
    print: text => console.log(text),
    printErr: text => console.warn(text),
    canvasScale: () => scale,
    onShot: name => window.dispatchEvent(new CustomEvent('zot-shot', {detail: name})),
    onAbort: what => showCover('The game stopped: ' + what),
  };

  function ended(code) {
    window.dispatchEvent(new CustomEvent('zot-exit', {detail: code}));
    showCover(code === 0 ? 'The game has ended.' : 'The game ended with an error (' + code + ').', 'Play again');
    play.onclick = () => location.reload();
  }

  // main(argc, argv), called as a function that waits: the promise keeps its
  // result for the moment the game ends.
  function start(args) {
    const words = ['zot2'].concat(args);
    const argv = Module._malloc(4 * (words.length + 1));
    words.forEach((word, i) => { Module.HEAP32[(argv >> 2) + i] = Module.allocateUTF8(word); });
    Module.HEAP32[(argv >> 2) + words.length] = 0;
    Module.ccall('main', 'number', ['number', 'number'], [words.length, argv], {async: true})
      .then(ended, e => showCover('The game stopped: ' + e));
  }

  async function run() {
    const replay = replayFromAddress();
    const [wasm, data, script] = await downloadAll(
      ['zot2.wasm', 'zot2.data'].concat(replay ? [replay.name] : []));
    Module.wasmBinary = wasm;
    Module.getPreloadedPackage = () => data.buffer;
    const ready = new Promise(resolve => { Module.onRuntimeInitialized = resolve; });
    await loadScript('zot2-data.js');
    await loadScript('zot2.js');
    await ready;

    if (replay) {
      // The replay is the headless run: no sound, no player's files, no keys.
      Module.FS.mkdirTree('/replay');
      Module.FS.mkdirTree('/shots');
      Module.FS.writeFile('/replay/' + replay.name, script);
      cover.hidden = true;
      showNote('Replaying ' + replay.name + (replay.seed !== null ? ' with seed ' + replay.seed : ''));
      start(['--headless', '--data', '/data', '--input', '/replay/' + replay.name, '--shot-dir', '/shots']
        .concat(replay.seed !== null ? ['--seed', replay.seed] : []));
      return;
    }

    showCover('', 'Play');
    play.onclick = () => {
      cover.hidden = true;
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state !== 'running') audio.resume();
      canvas.focus();
    };
    canvas.addEventListener('mousedown', () => canvas.focus());
    start(['--play', '--window=1', '--data', '/data']);
    play.focus();
  }

  run().catch(e => {
    console.error(e);
    showCover('The game cannot start: ' + e.message);
  });
})();
