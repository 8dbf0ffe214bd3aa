// The page around the WebAssembly program: builds the practice window and
// the model-answer panel from the layout table the program hands over,
// implements what the program asks of a window (texts, pictures, sounds,
// choices), and turns pointer input into the program's events.
'use strict';
(function () {
  const PROPORTIONAL = '"MS PGothic", "ＭＳ Ｐゴシック", "Hiragino Kaku Gothic ProN", "Hiragino Sans", ' +
    '"Noto Sans JP", "Noto Sans CJK JP", "IPAPGothic", "IPAGothic", sans-serif';
  const MONOSPACED = '"MS Gothic", "ＭＳ ゴシック", "Osaka-Mono", "Noto Sans Mono CJK JP", "IPAGothic", monospace';
  const STARTUP_PICTURE = 'startup.bmp';

  const stage = document.getElementById('stage');
  // A finger moving over the windows never scrolls. touch-action alone does
  // not keep Chromium from taking a quick swipe for a fling, which then eats
  // the next tap; a consumed touchmove does. Pointer events are untouched.
  stage.addEventListener('touchmove', (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  function notice(text) {
    stage.replaceChildren();
    const p = document.createElement('p');
    p.className = 'pm-notice';
    p.textContent = text;
    document.body.replaceChildren(p);
  }

  // What the page cannot do without.
  const missing = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') missing.push('WebAssembly');
  if (typeof window.PointerEvent !== 'function') missing.push('Pointer Events');
  if (typeof createPomurako !== 'function') missing.push('WebAssembly');
  if (missing.length) {
    notice('このブラウザでは ぽむらこ をつかえません。' + missing[0] +
      ' がつかえる あたらしいブラウザで ひらいてください。');
    return;
  }

  // ---- the embedded files: bare name -> base64
  const files = JSON.parse(document.getElementById('pm-files').textContent);

  function decode(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Width and height from a BMP header, or null when it is none.
  function bmpSize(name) {
    const base64 = files[name];
    if (typeof base64 !== 'string') return null;
    let head;
    try { head = decode(base64.slice(0, 36)); } catch (e) { return null; }
    if (head.length < 26 || head[0] !== 0x42 || head[1] !== 0x4d) return null;
    const view = new DataView(head.buffer);
    const width = view.getInt32(18, true), height = Math.abs(view.getInt32(22, true));
    if (width <= 0 || height <= 0) return null;
    return { width, height };
  }

  // ---- sounds: Web Audio, silent until the browser allows audio
  const sound = (function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    let context = null, playing = null, wanted = null;
    const buffers = new Map();
    function ensure() {
      if (!Context) return null;
      if (!context) {
        try { context = new Context(); } catch (e) { return null; }
        for (const name of Object.keys(files)) {
          if (!/\.wav$/i.test(name)) continue;
          const bytes = decode(files[name]);
          const decoded = new Promise((resolve) => {
            try {
              const p = context.decodeAudioData(bytes.buffer, resolve, () => resolve(null));
              if (p && p.catch) p.catch(() => resolve(null));
            } catch (e) { resolve(null); }
          });
          buffers.set(name, decoded);
        }
      }
      return context;
    }
    function start(name, buffer) {
      if (wanted !== name || !buffer || context.state !== 'running') return;
      if (playing) { try { playing.stop(); } catch (e) { /* already ended */ } }
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = () => { if (playing === source) playing = null; };
      source.start();
      playing = source;
    }
    return {
      // A user gesture: the moment a suspended context may start.
      unlock() {
        const c = ensure();
        if (c && c.state === 'suspended') c.resume().catch(() => {});
      },
      play(name) {
        const c = ensure();
        wanted = name;
        if (playing) { try { playing.stop(); } catch (e) { /* already ended */ } playing = null; }
        if (!c || c.state !== 'running' || !buffers.has(name)) return;
        buffers.get(name).then((buffer) => start(name, buffer));
      },
    };
  })();

  performance.mark('pomurako-script');
  createPomurako({ page: null }).then(start, () => {
    notice('ぽむらこ を はじめられませんでした。ページを ひらきなおしてください。');
  });

  function start(Module) {
    performance.mark('pomurako-wasm');
    const controls = JSON.parse(Module.UTF8ToString(Module._pm_layout()));
    const byId = [];
    for (const s of controls) byId[s.id] = s;
    // Read-only, for checks of the page against the table.
    window.pomurakoLayout = controls;
    const els = [];        // id -> element of the control (a window: its client area)
    const pictures = [];   // id -> the <img> of an image control
    const live = document.getElementById('pm-live');
    let form1 = null, form2 = null, dialog = null;

    function font(s) {
      return (s.bold ? 'bold ' : '') + s.px + 'px ' + (s.mono ? MONOSPACED : PROPORTIONAL);
    }

    function place(el, s, sized) {
      el.style.left = s.left + 'px';
      el.style.top = s.top + 'px';
      if (sized) {
        el.style.width = s.width + 'px';
        el.style.height = s.height + 'px';
      }
    }

    function label(el, s) {
      if (s.accessibleName) el.setAttribute('aria-label', s.accessibleName);
      if (s.hint) el.title = s.hint;
      if (!s.focusable) el.tabIndex = -1;
      else if (s.tabOrder >= 0) el.tabIndex = s.tabOrder + 1;
    }

    function create(s) {
      let el;
      switch (s.kind) {
        case 'panel':
          el = document.createElement('div');
          el.className = 'pm-panel';
          el.setAttribute('role', 'group');
          place(el, s, true);
          if (s.accessibleName) el.setAttribute('aria-label', s.accessibleName);
          break;
        case 'label':
          el = document.createElement('div');
          el.className = 'pm-label';
          el.style.font = font(s);
          el.style.color = s.color;
          place(el, s, !s.autoSize);
          el.textContent = s.caption;
          if (s.accessibleName) el.setAttribute('aria-label', s.accessibleName);
          break;
        case 'edit':
          el = document.createElement('input');
          el.type = 'text';
          el.className = 'pm-edit';
          el.style.font = font(s);
          el.style.color = s.color;
          el.autocomplete = 'off';
          el.spellcheck = false;
          el.setAttribute('autocapitalize', 'off');
          el.readOnly = s.readOnly;
          // A tap on a square steps or fills it; no on-screen keyboard.
          if (s.square) el.setAttribute('inputmode', 'none');
          el.value = s.caption;
          place(el, s, true);
          label(el, s);
          break;
        case 'image': {
          el = document.createElement('div');
          el.className = 'pm-image';
          el.setAttribute('role', 'img');
          place(el, s, true);
          const img = document.createElement('img');
          img.alt = '';
          img.draggable = false;
          img.hidden = true;
          el.appendChild(img);
          pictures[s.id] = img;
          label(el, s);
          break;
        }
        case 'bar':
          el = document.createElement('div');
          el.className = 'pm-bar';
          place(el, s, true);
          el.setAttribute('aria-hidden', 'true');
          break;
        case 'button':
        case 'speedbutton':
          el = document.createElement('button');
          el.type = 'button';
          el.className = s.kind === 'button' ? 'pm-button' : 'pm-speed';
          el.style.font = font(s);
          if (s.color !== 'rgb(0,0,0)') el.style.color = s.color;
          el.textContent = s.caption;
          place(el, s, true);
          label(el, s);
          break;
        case 'radiogroup':
          el = radioGroup(s);
          break;
        default:
          return null;
      }
      el.dataset.ctl = s.id;
      el.dataset.name = s.name;
      if (s.hidden) el.hidden = true;
      return el;
    }

    // One column of choices under a caption, the items where the program places them.
    function radioGroup(s) {
      const el = document.createElement('div');
      el.setAttribute('role', 'radiogroup');
      el.setAttribute('aria-label', s.caption);
      el.style.font = font(s);
      place(el, s, true);
      const frame = document.createElement('div');
      frame.className = 'pm-group-frame';
      frame.style.top = Math.floor(s.captionHeight / 2) + 'px';
      const caption = document.createElement('div');
      caption.className = 'pm-group-caption';
      caption.textContent = s.caption;
      caption.setAttribute('aria-hidden', 'true');
      el.append(frame, caption);
      s.items.forEach((text, i) => {
        const [left, top, width, height] = s.itemPlaces[i];
        const item = document.createElement('label');
        item.className = 'pm-item';
        item.style.left = left + 'px';
        item.style.top = top + 'px';
        item.style.width = width + 'px';
        item.style.height = height + 'px';
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = 'pm-' + s.name;
        input.value = String(i);
        input.checked = i === 0;
        if (i === 0 && s.tabOrder >= 0) input.tabIndex = s.tabOrder + 1;
        item.append(input, document.createTextNode(text));
        el.appendChild(item);
      });
      return el;
    }

    // The model-answer window: a panel over the page with a title bar to
    // move it by and a close box that hides it.
    function answerPanel(s) {
      const box = document.createElement('div');
      box.className = 'pm-dialog';
      box.setAttribute('role', 'dialog');
      box.setAttribute('aria-label', s.caption);
      box.hidden = true;
      box.tabIndex = -1;
      box.style.width = s.width + 2 + 'px';
      const title = document.createElement('div');
      title.className = 'pm-title';
      title.textContent = s.caption;
      const close = document.createElement('button');
      close.type = 'button';
      close.className = 'pm-close';
      close.textContent = '×';
      close.setAttribute('aria-label', 'とじる');
      close.addEventListener('click', () => { box.hidden = true; });
      title.appendChild(close);
      const client = document.createElement('div');
      client.className = 'pm-client';
      client.style.width = s.width + 'px';
      client.style.height = s.height + 'px';
      client.style.font = font(s);
      client.dataset.ctl = s.id;
      box.append(title, client);
      // First shown in the middle of the practice window; then where it was left.
      const f1 = byId[0];
      box.style.left = Math.max(0, Math.floor((f1.width - s.width) / 2)) + 'px';
      box.style.top = Math.max(0, Math.floor((f1.height - s.height - 28) / 2)) + 'px';
      movable(box, title, close);
      return { box, client };
    }

    function movable(box, handle, close) {
      let drag = null;
      handle.addEventListener('pointerdown', (e) => {
        if (e.target === close || e.button !== 0) return;
        e.stopPropagation();
        e.preventDefault();
        handle.setPointerCapture(e.pointerId);
        drag = { id: e.pointerId, x: e.clientX, y: e.clientY, left: box.offsetLeft, top: box.offsetTop };
        raise();
      });
      handle.addEventListener('pointermove', (e) => {
        if (!drag || e.pointerId !== drag.id) return;
        e.stopPropagation();
        const scale = currentScale;
        const f1 = byId[0];
        // The title bar stays within the practice window's area.
        const left = Math.min(Math.max(drag.left + (e.clientX - drag.x) / scale, 40 - box.offsetWidth), f1.width - 40);
        const top = Math.min(Math.max(drag.top + (e.clientY - drag.y) / scale, 0), f1.height - 26);
        box.style.left = Math.round(left) + 'px';
        box.style.top = Math.round(top) + 'px';
      });
      const end = (e) => { if (drag && e.pointerId === drag.id) { e.stopPropagation(); drag = null; } };
      handle.addEventListener('pointerup', end);
      handle.addEventListener('pointercancel', end);
    }

    // The panel stands above the practice window (z-index), like a window in front.
    function raise() { if (form2 && !form2.contains(document.activeElement)) form2.focus({ preventScroll: true }); }

    // ---- build both windows from the table
    for (const s of controls) {
      if (s.kind === 'window') {
        if (s.id === 0) {
          form1 = document.createElement('div');
          form1.className = 'pm-window';
          form1.setAttribute('role', 'application');
          form1.setAttribute('aria-label', s.caption);
          form1.style.width = s.width + 'px';
          form1.style.height = s.height + 'px';
          form1.style.font = font(s);
          form1.dataset.ctl = s.id;
          document.title = s.caption;
          els[s.id] = form1;
          stage.appendChild(form1);
        } else {
          dialog = answerPanel(s);
          form2 = dialog.box;
          els[s.id] = dialog.client;
          stage.appendChild(form2);
        }
        continue;
      }
      const el = create(s);
      if (!el) continue;
      els[s.id] = el;
      els[s.parent].appendChild(el);
    }
    stage.style.width = byId[0].width + 'px';
    stage.style.height = byId[0].height + 'px';

    // ---- scaling: 1:1 when the viewport is the window's size, otherwise
    // scaled to fit, keeping the shape.
    let currentScale = 1;
    function fit() {
      const w = byId[0].width, h = byId[0].height;
      const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
      let scale = Math.min(vw / w, vh / h);
      if (!(scale > 0)) scale = 1;
      const left = Math.max(0, Math.floor((vw - w * scale) / 2));
      const top = Math.max(0, Math.floor((vh - h * scale) / 2));
      currentScale = scale;
      stage.style.transform = 'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
    }
    fit();
    window.addEventListener('resize', fit);

    // ---- what the program asks of the window
    function showPicture(id, name, description) {
      const size = bmpSize(name);
      if (!size) return false;
      const img = pictures[id], el = els[id], s = byId[id];
      img.width = size.width;
      img.height = size.height;
      img.src = 'data:image/bmp;base64,' + files[name];
      img.hidden = false;
      if (s.autoSize) {
        el.style.width = size.width + 'px';
        el.style.height = size.height + 'px';
      }
      el.dataset.picture = name;
      const words = [s.accessibleName, description].filter((t) => t);
      el.setAttribute('aria-label', words.join('　'));
      if (description) el.dataset.description = description; else delete el.dataset.description;
      return true;
    }

    let announced = 0;
    let timer = 0;
    Module.page = {
      startTimer(ms) {
        clearTimeout(timer);
        timer = setTimeout(() => Module._pm_timer(), ms);
      },
      stopTimer() { clearTimeout(timer); },
      setText(id, text) {
        const el = els[id], s = byId[id];
        if (!el) return;
        if (el.tagName === 'INPUT') el.value = text;
        else el.textContent = text;
        if (s.announces && text) {
          // Emptied first, so that the same message said again is read again.
          const turn = ++announced;
          live.textContent = '';
          setTimeout(() => { if (turn === announced) live.textContent = text; }, 50);
        }
      },
      text(id) {
        const el = els[id];
        if (!el) return '';
        return el.tagName === 'INPUT' ? el.value : el.textContent;
      },
      setVisible(id, visible) {
        const el = els[id];
        if (el && el !== form1 && el !== dialog.client) el.hidden = !visible;
      },
      loadPicture(id, name, description) {
        if (!pictures[id]) return 2;
        if (!Object.prototype.hasOwnProperty.call(files, name)) return 1;
        return showPicture(id, name, description) ? 0 : 2;
      },
      showError(text) {
        const box = document.getElementById('pm-error');
        document.getElementById('pm-error-text').textContent = text;
        if (typeof box.showModal === 'function') {
          if (!box.open) box.showModal();
        } else {
          window.alert('ぽむらこ\n\n' + text);
        }
      },
      setCursor(drag) { document.documentElement.classList.toggle('pm-drag', drag); },
      playSound(name) { sound.play(name); },
      itemIndex(id) {
        const inputs = els[id].querySelectorAll('input[type=radio]');
        for (let i = 0; i < inputs.length; ++i) if (inputs[i].checked) return i;
        return -1;
      },
      showModelAnswer() {
        const wasHidden = form2.hidden;
        form2.hidden = false;
        raise();
        return wasHidden;
      },
      hideModelAnswer() { form2.hidden = true; },
      closePractice() {
        form2.hidden = true;
        form1.hidden = true;
        document.documentElement.classList.remove('pm-drag');
        window.close();
      },
    };
    document.getElementById('pm-error-ok').addEventListener('click', () => document.getElementById('pm-error').close());

    // The rabbit the desktop program draws for itself at start-up.
    const verdict = controls.find((s) => s.verdict);
    if (verdict && files[STARTUP_PICTURE]) showPicture(verdict.id, STARTUP_PICTURE, '');

    // ---- input
    const ctlOf = (node) => {
      const el = node && node.closest ? node.closest('[data-ctl]') : null;
      return el ? Number(el.dataset.ctl) : -1;
    };
    let lastPointerType = 'mouse';

    // A point of the page in the window's own pixels, whatever its scale.
    function windowPoint(e) {
      const box = stage.getBoundingClientRect();
      return [(e.clientX - box.left) / currentScale, (e.clientY - box.top) / currentScale];
    }

    // Raw pointer events go to the program: the mouse as the desktop's
    // mouse, a finger or a pen as a touch.
    function onDown(e) {
      sound.unlock();
      lastPointerType = e.pointerType;
      const id = ctlOf(e.target);
      if (id < 0) return;
      if (e.pointerType === 'mouse') {
        if (Module._pm_mouse_down(id, e.button)) els[id].setPointerCapture(e.pointerId);
        return;
      }
      Module._pm_touch_down(e.pointerId, id, ...windowPoint(e));
    }

    function onMove(e) {
      const id = ctlOf(e.target);
      if (id < 0) return;
      if (e.pointerType === 'mouse') Module._pm_mouse_move(id);
      else Module._pm_touch_move(e.pointerId, id, ...windowPoint(e));
    }

    function onUp(e) {
      if (e.pointerType === 'mouse') return;
      const over = ctlOf(document.elementFromPoint(e.clientX, e.clientY));
      Module._pm_touch_up(e.pointerId, ctlOf(e.target), ...windowPoint(e), over);
    }

    function onCancel(e) {
      if (e.pointerType !== 'mouse') Module._pm_touch_cancel(e.pointerId);
    }

    function onClick(e) {
      const id = ctlOf(e.target);
      if (id >= 0) Module._pm_click(id, e.detail, lastPointerType === 'mouse' ? 1 : 0);
    }

    stage.addEventListener('pointerdown', onDown);
    stage.addEventListener('pointermove', onMove);
    stage.addEventListener('pointerup', onUp);
    stage.addEventListener('pointercancel', onCancel);
    stage.addEventListener('click', onClick);
    // Right and middle buttons step squares: no menu, no scrolling, no paste.
    stage.addEventListener('contextmenu', (e) => e.preventDefault());
    stage.addEventListener('mousedown', (e) => {
      if (e.button === 1) e.preventDefault();
      // Quick presses on a square step it; they must not select its digit.
      const id = ctlOf(e.target);
      if (id >= 0 && byId[id].square && e.detail >= 2) e.preventDefault();
    });
    stage.addEventListener('auxclick', (e) => e.preventDefault());
    stage.addEventListener('dragstart', (e) => e.preventDefault());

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
})();
