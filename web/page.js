// The page around the WebAssembly program, started last of the page's
// scripts (page/*.js): checks the browser, starts the program, builds the
// windows from the layout table it hands over, answers its calls and hands
// it the raw input. The address the program reads may ask for the きろく
// view instead; another address is another start.
const STARTUP_PICTURE = 'startup.bmp';
const stage = document.getElementById('stage');
// The start screen's picture (page/first.js, run from the first bytes).
const first = window.pomurakoFirst || { take() {}, remove() {} };

function notice(text) {
  first.take(null);
  stage.replaceChildren();
  const p = document.createElement('p');
  p.className = 'pm-notice';
  p.textContent = text;
  document.body.replaceChildren(p);
}

// What the page cannot do without; null when it has all.
function missingFeature() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
  if (typeof window.PointerEvent !== 'function') return 'Pointer Events';
  if (typeof createPomurako !== 'function') return 'WebAssembly';
  if (document.getElementById('pm-wasm') && typeof DecompressionStream !== 'function') return 'DecompressionStream';
  return null;
}

function start(Module, sound, records) {
  performance.mark('pomurako-wasm');
  window.addEventListener('hashchange', () => location.reload());
  const options = JSON.parse(programText(Module, Module._pm_options()));
  Module.records = records;
  if (options.kiroku || options.teacher) first.take(null);
  if (options.kiroku) {
    first.remove();
    showKiroku(Module, Module.records, options);
    return;
  }
  if (options.teacher) {
    first.remove();
    showTeacher(Module);
    return;
  }
  if (options.notice) addressNotice(options.notice);
  // An address without a child asks who it is when the store holds named children.
  // Whatever goes wrong in asking, the drill starts, as the default child.
  const who = options.child ? Promise.resolve(null) : askWho(Module, records).catch(() => null);
  who.then((chosen) => {
    const child = chosen === null ? options.child : chosen;
    if (chosen) coreCall(Module, '_pm_choose_child', [chosen], [], () => {});
    // The child's rows come from the store before the drill starts, when the options want them.
    return options.records ? records.rows(child, '').catch(() => []).then((rows) => [child, rows]) : [child, null];
  }).then(([child, rows]) => {
    if (rows) {
      coreCall(Module, '_pm_child_rows', [JSON.stringify(rows)], [], () => {});
    }
    startDrill(Module, sound, child);
  });
}

// Above the drill, out of its window; a click puts it away.
function addressNotice(text) {
  const p = document.createElement('p');
  p.className = 'pm-address-notice';
  p.setAttribute('role', 'status');
  p.textContent = text;
  p.addEventListener('click', () => p.remove());
  document.body.appendChild(p);
}

function startDrill(Module, sound, child) {
  const controls = JSON.parse(programText(Module, Module._pm_layout()));
  // Read-only, for checks of the page against the table.
  window.pomurakoLayout = controls;
  const view = buildWindows(controls, stage);
  const scale = fitToViewport(stage, view, Module);
  // Whose records the drill writes, beside the window's own title.
  if (child) document.title = coreCall(Module, '_pm_drill_title', [child], [], (at) => programText(Module, at));
  Module.page = Object.assign(windowCalls(view, sound, Module), inkCalls(view, Module));
  // The rabbit the desktop program draws for itself at start-up.
  const verdict = controls.find((s) => s.verdict);
  if (verdict && files[STARTUP_PICTURE]) showPicture(view, verdict.id, STARTUP_PICTURE, '');
  forwardInput(stage, view, Module, sound, scale);
  Module._pm_start();
  performance.mark('pomurako-built');
  // The taps made on the start screen's picture, as the same taps on the window.
  first.take((taps) => taps.forEach((tap) => replayTap(Module, tap, scale())));
  markReady();
}

// A tap kept from the picture, made again at its place on the window through
// the page's own input handlers: a press, its lift, its click.
function replayTap(Module, tap, scale) {
  // The picture shows the window's arrangement; a phone's places it elsewhere.
  const at = Module._pm_same_place(Math.floor(tap.x), Math.floor(tap.y));
  if (at < 0) return;
  const box = stage.getBoundingClientRect();
  const clientX = box.left + (Math.floor(at / 65536) + 0.5) * scale, clientY = box.top + (at % 65536 + 0.5) * scale;
  const target = document.elementFromPoint(clientX, clientY);
  if (!target || !stage.contains(target)) return;
  const pointer = { bubbles: true, cancelable: true, composed: true, clientX, clientY, button: 0,
    pointerId: tap.pointerId, pointerType: tap.pointerType, isPrimary: true };
  target.dispatchEvent(new PointerEvent('pointerdown', { ...pointer, buttons: 1 }));
  target.dispatchEvent(new PointerEvent('pointerup', { ...pointer, buttons: 0 }));
  target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, composed: true, clientX, clientY, detail: 1 }));
}

// Ready to play: every picture shown is decoded, then a frame; the start
// screen's picture under the window goes.
function markReady() {
  const shown = Array.from(stage.querySelectorAll('img')).filter((img) => !img.hidden && img.src);
  Promise.all(shown.map((img) => (img.decode ? img.decode().catch(() => {}) : Promise.resolve())))
    .then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
      const now = performance.now();
      window.pomurakoReadyAt = now;
      if (!window.pomurakoPaintedAt) window.pomurakoPaintedAt = now;
      document.documentElement.dataset.ready = '1';
      first.remove();
    })));
}

// For tests of what happens before the program runs: with ?pm-hold in the
// address the program starts only when window.pomurakoRelease() is called.
function held() {
  if (!new URLSearchParams(location.search).has('pm-hold')) return Promise.resolve();
  return new Promise((resolve) => { window.pomurakoRelease = resolve; });
}

const missing = missingFeature();
if (missing) {
  notice('このブラウザでは ぽむらこ をつかえません。' + missing + ' がつかえる あたらしいブラウザで ひらいてください。');
} else {
  performance.mark('pomurako-script');
  const sound = createSound();
  // Opened while the program compiles.
  const records = openRecords();
  held().then(programBinary).then((wasmBinary) => createPomurako({ page: null, wasmBinary })).then((Module) => {
    sound.useProgram(Module);
    start(Module, sound, records);
  }, () => {
    notice('ぽむらこ を はじめられませんでした。ページを ひらきなおしてください。');
  });
}
