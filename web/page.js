// The page around the WebAssembly program, started last of the page's
// scripts (page/*.js): checks the browser, starts the program, builds the
// windows from the layout table it hands over, answers its calls and hands
// it the raw input. The address the program reads may ask for the きろく
// view instead; another address is another start.
const STARTUP_PICTURE = 'startup.bmp';
const stage = document.getElementById('stage');

function notice(text) {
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
  if (options.kiroku) {
    showKiroku(Module, Module.records, options);
    return;
  }
  if (options.teacher) {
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
    // The child's mistake kinds come from the store before the drill starts.
    return options.review ? records.rows(child, '').catch(() => []).then((rows) => [child, rows]) : [child, null];
  }).then(([child, rows]) => {
    if (rows) {
      coreCall(Module, '_pm_review_rows', [JSON.stringify(rows)], [], () => {});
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
  Module.page = windowCalls(view, sound, Module);
  // The rabbit the desktop program draws for itself at start-up.
  const verdict = controls.find((s) => s.verdict);
  if (verdict && files[STARTUP_PICTURE]) showPicture(view, verdict.id, STARTUP_PICTURE, '');
  forwardInput(stage, view, Module, sound, scale);
  Module._pm_start();
  performance.mark('pomurako-built');
  markPainted();
}

// Start screen painted: every picture shown is decoded, then a frame.
function markPainted() {
  const shown = Array.from(stage.querySelectorAll('img')).filter((img) => !img.hidden && img.src);
  Promise.all(shown.map((img) => (img.decode ? img.decode().catch(() => {}) : Promise.resolve())))
    .then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
      window.pomurakoPaintedAt = performance.now();
      document.documentElement.dataset.ready = '1';
    })));
}

const missing = missingFeature();
if (missing) {
  notice('このブラウザでは ぽむらこ をつかえません。' + missing + ' がつかえる あたらしいブラウザで ひらいてください。');
} else {
  performance.mark('pomurako-script');
  const sound = createSound();
  // Opened while the program compiles.
  const records = openRecords();
  programBinary().then((wasmBinary) => createPomurako({ page: null, wasmBinary })).then((Module) => {
    sound.useProgram(Module);
    start(Module, sound, records);
  }, () => {
    notice('ぽむらこ を はじめられませんでした。ページを ひらきなおしてください。');
  });
}
