// The page's side of the game: checks that the browser can run it, downloads the program and
// the title's package with a progress bar, starts the program, then fetches the levels' package
// while the title shows. Faults end on the page in words, never as a silent canvas.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const loading = byId('loading');
  const loadingBar = byId('loading-bar');
  const loadingText = byId('loading-text');
  const waiting = byId('waiting');
  const waitingBar = byId('waiting-bar');
  const fault = byId('fault');
  const canvas = byId('canvas');
  const turnHint = byId('turn');

  function showFault(message) {
    fault.textContent = message;
    fault.hidden = false;
    loading.hidden = true;
    waiting.hidden = true;
  }

  function webGlAvailable() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
    } catch (ignored) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showFault('This browser cannot run Grubbit: it has no WebAssembly. Try a current Chrome, Firefox, Safari or Edge.');
    return;
  }
  if (!webGlAvailable()) {
    showFault('This browser cannot run Grubbit: WebGL is turned off or missing. Turn on hardware acceleration, or try another browser.');
    return;
  }

  // The address's parameters become the program's arguments: ?seed=7&start-level=3.
  const query = new URLSearchParams(window.location.search);
  const args = [];
  for (const name of ['seed', 'autoplay', 'start-level', 'fixed-step']) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  turnHint.addEventListener('pointerdown', () => { turnHint.hidden = true; });

  const levelNames = ['debug', 'info', 'warning', 'error'];
  const consoleMethods = [console.log, console.log, console.warn, console.error];
  const packages = {};

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The engine's log, as the desktop writes it to standard error.
    grubbitLog: (level, text) => consoleMethods[level].call(console, '[' + levelNames[level] + '] ' + text),
    grubbitShowFatalError: showFault,
    grubbitGamePackageLoaded: false,
    grubbitShowWaitingForGamePackage: (shown) => { waiting.hidden = !shown; },
    getPreloadedPackage: (name) => {
      const data = packages[name];
      delete packages[name];  // handed over once; the file system keeps its own copy
      return data;
    },
    onAbort: (what) => showFault('Grubbit stopped: ' + what + '\nReload the page to play again.'),
    postRun: [() => {
      loading.hidden = true;
      if (!Module.grubbitGamePackageLoaded) loadGamePackage();
    }],
  };

  // Downloads `url` whole, telling `progress` the bytes so far.
  async function download(url, progress) {
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new Error('cannot download ' + url + ' (no connection?)');
    }
    if (!response.ok) throw new Error('cannot download ' + url + ' (' + response.status + ' ' + response.statusText + ')');
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      progress(received);
    }
    const whole = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
      whole.set(chunk, offset);
      offset += chunk.length;
    }
    return whole.buffer;
  }

  function loadScript(url) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = url;
      script.async = false;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + url));
      document.body.appendChild(script);
    });
  }

  async function siteSizes() {
    try {
      const response = await fetch('sizes.json');
      return response.ok ? await response.json() : {};
    } catch (ignored) {
      return {};
    }
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1) + ' MB';
  }

  // A game started by the address (?start-level) needs the levels' pictures from its first
  // frame, so then both packages come before the program starts.
  const directGame = query.has('start-level');

  async function start() {
    const sizes = await siteSizes();
    const parts = ['grubbit.wasm', 'title.data'].concat(directGame ? ['game.data'] : []);
    const received = {};
    const total = parts.reduce((sum, name) => sum + (sizes[name] || 0), 0);
    const show = () => {
      const sum = parts.reduce((s, name) => s + (received[name] || 0), 0);
      if (total > 0) loadingBar.style.width = Math.min(100, (100 * sum) / total).toFixed(1) + '%';
      loadingText.textContent = 'Loading… ' + megabytes(sum) + (total > 0 ? ' of ' + megabytes(total) : '');
    };
    const downloads = await Promise.all(parts.map((name) => download(name, (bytes) => {
      received[name] = bytes;
      show();
    })));
    Module.wasmBinary = downloads[0];
    parts.slice(1).forEach((name, index) => { packages[name] = downloads[index + 1]; });
    loadingText.textContent = 'Starting…';
    await loadScript('title.data.js');
    if (directGame) {
      await loadScript('game.data.js');
      Module.grubbitGamePackageLoaded = true;
    }
    await loadScript('grubbit.js');
  }

  async function loadGamePackage() {
    try {
      const sizes = await siteSizes();
      packages['game.data'] = await download('game.data', (bytes) => {
        if (sizes['game.data']) waitingBar.style.width = ((100 * bytes) / sizes['game.data']).toFixed(1) + '%';
      });
      await loadScript('game.data.js');
      Module.grubbitGamePackageLoaded = true;
    } catch (error) {
      showFault('Grubbit could not load its levels: ' + error.message + '\nCheck the connection and reload the page.');
    }
  }

  start().catch((error) => showFault('Grubbit could not start: ' + error.message + '\nCheck the connection and reload the page.'));

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('[warning] no offline copy: ' + error));
    });
  }
})();
