// The one table of scenarios every engine runs (drivers.mjs gives each
// engine's tab). A scenario gets the tab, the engine and a `note` that
// writes a line into the test's output; it throws when the page is wrong.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { againstDesktop, MAX_DIFFERING } from './pixels.mjs';

export const WINDOW = { width: 707, height: 582 };
export const SIZES = [{ width: 707, height: 582 }, { width: 1024, height: 768 }];
// Phones upright and on their side: too small for the window at 0.8.
export const PHONES = [{ width: 390, height: 844 }, { width: 844, height: 390 }];

// ---------------------------------------------------------------- the page

const ctl = (name) => `.pm-window [data-ctl][data-name="${name}"]`;

// The centre of an element, in viewport pixels.
async function centreOf(tab, selector) {
  const p = await tab.evaluate((sel) => {
    const el = document.querySelector(sel);
    if (!el) return null;
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  if (!p) throw new Error(`no ${selector} on the page`);
  return p;
}
const at = (tab, name) => centreOf(tab, ctl(name));

async function state(tab) {
  return tab.evaluate(() => {
    const el = (n) => document.querySelector(`.pm-window [data-ctl][data-name="${n}"]`);
    const digit = (n) => {
      const m = /^[nb](\d)\.bmp$/.exec(el(n).hidden ? '' : el(n).dataset.picture || '');
      return m ? Number(m[1]) : null;
    };
    const number = (names) => Number(names.map(digit).map((d) => (d === null ? '' : d)).join('') || '0');
    const upper = ['Image1', 'Image2', 'Image3', 'Image4'], lower = ['Image6', 'Image7', 'Image8', 'Image9'];
    const plus = el('Image5').dataset.picture === 'plus.bmp';
    return {
      big: el('SpeedButton1').textContent,
      upper: upper.map(digit),
      lower: lower.map(digit),
      result: plus ? number(upper) + number(lower) : number(upper) - number(lower),
      squares: ['Edit9', 'Edit10', 'Edit11', 'Edit12'].map((n) => el(n).value),
      message: el('Edit8').value,
      verdict: el('Image10').dataset.picture,
      hint: el('Label6').textContent,
      picture3: el('Image3').dataset.picture,
      panel: !document.querySelector('.pm-dialog').hidden,
    };
  });
}

// Chooses by clicking each choice's text, then poses by the big button (or
// the restart button while a problem is open).
async function pose(tab, { range, kind, carry = 0 }) {
  const choose = async (group, index) => {
    const p = await tab.evaluate((sel, i) => {
      const item = document.querySelectorAll(`${sel} .pm-item`)[i];
      const text = document.createRange();
      text.selectNodeContents(item.lastChild);
      const r = text.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, ctl(group), index);
    await tab.click(p);
  };
  await choose('RadioGroup1', range);
  await choose('RadioGroup2', carry);
  await choose('RadioGroup3', kind);
  const chosen = await tab.evaluate((sel) => [1, 2, 3].map((g) =>
    Number(document.querySelector(`${sel.replace('#', g)} input:checked`).value)), ctl('RadioGroup#'));
  assert.deepEqual(chosen, [range, carry, kind], 'the choices clicked by their text');
  const open = (await state(tab)).big === 'はんてい';
  await tab.click(await at(tab, open ? 'Button12' : 'SpeedButton1'));
  return state(tab);
}

async function poseUntil(tab, options, wanted) {
  for (let i = 0; i < 30; ++i) {
    const s = await pose(tab, options);
    if (wanted(s)) return s;
  }
  throw new Error('no such problem drawn');
}

// Waits for the page to show what `wanted` accepts (up to 3 s); the last
// state for the assertion that follows.
async function settle(tab, wanted) {
  let s;
  for (let i = 0; i < 30; ++i) {
    s = await state(tab);
    if (wanted(s)) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return s;
}

const GLYPH = '０１２３４５６７８９';
const digitsOf = (n) => [...String(n).padStart(4, ' ')].map((c) => (c === ' ' ? null : Number(c)));

// Counts the sounds the page starts.
const countSounds = () => {
  window.__pmSounds = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) { window.__pmSounds += 1; return start.apply(this, a); };
};

// A tile carried to the ones square by `carry(tile, square)`.
async function carried(tab, tileName, digit, carry) {
  await pose(tab, { range: 1, kind: 0 });
  await carry(await at(tab, tileName), await at(tab, 'Edit12'));
  const s = await settle(tab, (q) => q.squares[3] !== '');
  assert.equal(s.squares[3], GLYPH[digit]);
}

// Gestures of a finger: the driver's own, or (where it has none) pointer
// events made in the page, which the output then says.
function finger(tab, engine, note) {
  if (engine.touch !== 'native') note(`${engine.name}: touch by synthetic PointerEvents in the page (${engine.touchReason})`);
  return tab;
}

// The control with the keyboard's focus, by name; '' for none.
const focusedName = (tab) => tab.evaluate(() => {
  const el = document.activeElement && document.activeElement.closest('[data-ctl]');
  return el ? el.dataset.name : '';
});

// Tab (forward only: the chain wraps round) until the control has the focus.
async function tabTo(tab, name) {
  for (let i = 0; i < 40; ++i) {
    if ((await focusedName(tab)) === name) return;
    await tab.press('Tab');
  }
  throw new Error(`Tab never reached ${name}`);
}

// A tile picked up with Space and dropped on a square with Enter.
async function carryByKeys(tab, digit, square) {
  await tabTo(tab, digit === 0 ? 'Button10' : `Button${digit}`);
  await tab.press(' ');
  await tabTo(tab, square);
  await tab.press('Enter');
  const got = await tab.evaluate((sel) => document.querySelector(sel).value, ctl(square));
  assert.equal(got, GLYPH[digit], square);
}

// What a finger and an eye get on the page, in CSS pixels: every target
// shown (buttons, squares, pictures that take a tap, choice rows, the model
// answer's close box) smaller than 24 × 24, and every text shown under 12 px.
const TOO_SMALL = () => {
  const stage = document.getElementById('stage');
  const scale = stage.getBoundingClientRect().width / stage.offsetWidth;
  const shown = (el) => !el.closest('[hidden]') && el.getClientRects().length > 0;
  const named = (el) => (el.closest('[data-name]') || el).dataset.name || el.className || el.tagName;
  const targets = stage.querySelectorAll('button, input:not([readonly]):not([type=radio]), .pm-item, [data-ctl][tabindex="0"]');
  const small = [], tiny = [];
  let counted = 0, texts = 0;
  for (const el of targets) {
    if (!shown(el)) continue;
    counted += 1;
    const r = el.getBoundingClientRect();
    if (r.width < 24 || r.height < 24) small.push(`${named(el)} ${r.width.toFixed(1)}x${r.height.toFixed(1)}`);
  }
  const walker = document.createTreeWalker(stage, NodeFilter.SHOW_TEXT);
  const withText = new Set(Array.from(stage.querySelectorAll('input[type=text]')).filter((el) => el.value));
  for (let n = walker.nextNode(); n; n = walker.nextNode()) if (n.textContent.trim()) withText.add(n.parentElement);
  for (const el of withText) {
    if (!shown(el)) continue;
    texts += 1;
    const px = parseFloat(getComputedStyle(el).fontSize) * scale;
    if (px < 12) tiny.push(`${named(el)} ${px.toFixed(1)} px`);
  }
  return { counted, texts, small, tiny, scale };
};

// The choices tapped by a finger on their text, then the big button.
async function poseByFinger(f, tab, { range, kind, carry = 0 }) {
  for (const [group, index] of [['RadioGroup1', range], ['RadioGroup2', carry], ['RadioGroup3', kind]]) {
    const p = await tab.evaluate((sel, i) => {
      const r = document.querySelectorAll(`${sel} .pm-item`)[i].getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, ctl(group), index);
    await f.tap(p);
  }
  const chosen = await tab.evaluate((sel) => [1, 2, 3].map((g) =>
    Number(document.querySelector(`${sel.replace('#', g)} input:checked`).value)), ctl('RadioGroup#'));
  assert.deepEqual(chosen, [range, carry, kind], 'the choices tapped');
  await f.tap(await at(tab, 'SpeedButton1'));
  return settle(tab, (q) => q.big === 'はんてい');
}

// ---------------------------------------------------------------- writing

const WRITE_PAUSE_MS = 600;  // kWritePauseMs

// Neat drawings of the stroke synthesiser's corpus: the first of `digit` in
// `style`, as { style, side, strokes: [[[x, y], …], …] } in the pixels of a
// side × side square.
const CORPUS = readFileSync(new URL('../../../handwriting/tests/digits_corpus.txt', import.meta.url), 'utf8');
function neat(digit, style) {
  for (const row of CORPUS.split('\n')) {
    const m = /^(\d) (\S+) neat (\d+): (.*)$/.exec(row);
    if (!m || Number(m[1]) !== digit || m[2] !== style) continue;
    const strokes = m[4].split(';').map((stroke) => stroke.trim().split(' ').map((p) => p.split(',').map(Number)));
    return { style, side: Number(m[3]), strokes };
  }
  throw new Error(`no neat ${digit} in style ${style} in the corpus`);
}
// A style of each digit whose first neat drawing the recogniser reads, sure,
// as that digit, at either size and with the points on whole pixels as
// WebKit gives them (none of 8: its reading turns with that rounding); and
// drawings it may be unsure of, tried in turn (which ones it is unsure of
// turns with the size and the rounding of each engine).
const READ_SURE = ['narrow', 'stem', 'angular', 'round', 'closed', 'body-first', 'curve', 'plain', null, 'straight'];
const UNSURE = [[7, 'bar'], [0, 'oval'], [2, 'curve'], [7, 'hook'], [0, 'clockwise']];

// A corpus drawing over a square shown on the page, scaled to it, in viewport pixels.
async function strokesOver(tab, name, drawing) {
  const r = await tab.evaluate((sel) => {
    const b = document.querySelector(sel).getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  }, ctl(name));
  const k = Math.min(r.width, r.height) / drawing.side;
  const left = r.left + (r.width - drawing.side * k) / 2, top = r.top + (r.height - drawing.side * k) / 2;
  return drawing.strokes.map((stroke) => stroke.map(([x, y]) => ({ x: left + x * k, y: top + y * k })));
}

// Watches the page while a drawing is written on `name`: the time of the last
// lift, the ink drawn, and when the square's digit was set and then painted.
const watchWriting = (sel) => {
  const w = { lift: 0, inkDrawn: 0, set: 0, painted: 0, fading: 0, hidden: 0 };
  window.__pmWriting = w;
  // When the ink starts to fade and when it is gone.
  new MutationObserver((changes) => {
    for (const { target } of changes) {
      if (!target.classList.contains('pm-ink')) continue;
      if (target.classList.contains('pm-fading') && !w.fading) w.fading = performance.now();
      if (target.hidden && w.fading && !w.hidden) w.hidden = performance.now();
    }
  }).observe(document.querySelector('.pm-window'), { subtree: true, attributes: true, attributeFilter: ['class', 'hidden'] });
  document.addEventListener('pointerup', () => { w.lift = performance.now(); }, true);
  const stroke = CanvasRenderingContext2D.prototype.stroke;
  CanvasRenderingContext2D.prototype.stroke = function (...a) { w.inkDrawn += 1; return stroke.apply(this, a); };
  const square = document.querySelector(sel);
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  Object.defineProperty(square, 'value', {
    get() { return value.get.call(this); },
    set(v) {
      value.set.call(this, v);
      if (!v || w.set) return;
      w.set = performance.now();
      requestAnimationFrame(() => { w.painted = performance.now(); });
    },
  });
};

// Ink fading out counts as gone; inkHidden waits for the fade's end.
const inkShown = (tab) => tab.evaluate(() => {
  const ink = document.querySelector('.pm-window .pm-ink');
  return Boolean(ink) && !ink.hidden && !ink.classList.contains('pm-fading');
});
const inkHidden = async (tab) => {
  for (let i = 0; i < 40; ++i) {
    if (await tab.evaluate(() => { const ink = document.querySelector('.pm-window .pm-ink'); return !ink || ink.hidden; })) return true;
    await new Promise((r) => setTimeout(r, 25));
  }
  return false;
};
const offerShown = (tab) => tab.evaluate(() =>
  Array.from(document.querySelectorAll('.pm-window .pm-offer')).some((b) => !b.hidden));

// ---------------------------------------------------------------- the table

export const SCENARIOS = [
  {
    name: 'the first screen looks like the desktop window',
    async run(tab, { note, size }) {
      const place = await tab.evaluate(() => {
        const r = document.querySelector('.pm-window').getBoundingClientRect();
        return { left: r.left, top: r.top, scale: r.width / 707 };
      });
      const want = Math.min(size.width / WINDOW.width, size.height / WINDOW.height);
      assert.ok(Math.abs(place.scale - want) < 1e-3, `scale ${place.scale}, fitted ${want}`);
      assert.ok(Number.isInteger(place.left) && Number.isInteger(place.top), `placed on whole pixels: ${JSON.stringify(place)}`);
      const got = againstDesktop(await tab.screenshot(), place);
      const percent = (x) => `${(100 * x).toFixed(2)} %`;
      note(`pixels differing from the desktop window: ${percent(got.rest)} (limit ${percent(MAX_DIFFERING.rest)}), ` +
        `in the choices ${percent(got.choices)} (limit ${percent(MAX_DIFFERING.choices)})` +
        (got.rabbit === null ? '' : `, in the rabbit ${got.rabbit}`));
      assert.ok(got.rest <= MAX_DIFFERING.rest, `${percent(got.rest)} of the window differ`);
      assert.ok(got.choices <= MAX_DIFFERING.choices, `${percent(got.choices)} of the choices differ`);
      if (got.rabbit !== null) assert.equal(got.rabbit, 0, 'the rabbit drawn 1:1 as on the desktop');
    },
  },
  {
    name: 'a click on the start screen before the program runs poses one problem once it does',
    // The program held back by the page's test hook (?pm-hold) until the
    // click has been made on the picture the page shows from its first bytes.
    async run(tab, { address }) {
      const big = await tab.evaluate((sel) => {
        const w = document.querySelector('.pm-window').getBoundingClientRect();
        const b = document.querySelector(sel).getBoundingClientRect();
        const scale = w.width / 707;
        return { x: (b.left + b.width / 2 - w.left) / scale, y: (b.top + b.height / 2 - w.top) / scale };
      }, ctl('SpeedButton1'));
      assert.equal((await state(tab)).big, 'はじめる');
      await tab.goto(address + '?pm-hold');
      const early = () => tab.evaluate(() => {
        const img = document.querySelector('#pm-first img');
        const r = img && img.getBoundingClientRect();
        return { painted: Boolean(window.pomurakoPaintedAt), window: Boolean(document.querySelector('.pm-window')),
          picture: r ? { left: r.left, top: r.top, scale: r.width / img.width } : null };
      });
      let before = await early();
      for (let i = 0; i < 100 && !before.painted; ++i, before = await early()) await new Promise((r) => setTimeout(r, 50));
      assert.equal(before.painted, true, 'the start screen painted');
      assert.equal(before.window, false, 'no window before the program runs');
      const p = before.picture;
      await tab.click({ x: p.left + big.x * p.scale, y: p.top + big.y * p.scale });
      await new Promise((r) => setTimeout(r, 200));
      assert.equal((await early()).window, false, 'still held');
      await tab.evaluate(() => window.pomurakoRelease());
      await tab.ready();
      const s = await settle(tab, (q) => q.big === 'はんてい');
      assert.equal(s.big, 'はんてい', 'the kept click posed a problem');
      // Once: a second click would have judged the empty answer.
      await new Promise((r) => setTimeout(r, 300));
      const after = await state(tab);
      assert.deepEqual([after.big, after.message], ['はんてい', '']);
      assert.equal(await tab.evaluate(() => document.getElementById('pm-first')), null, 'the picture gone');
    },
  },
  {
    name: 'one problem played by clicks to a right verdict, with its sound',
    async run(tab) {
      await tab.evaluate(countSounds);
      const p = await pose(tab, { range: 2, kind: 0 });
      assert.equal(p.big, 'はんてい');
      const digits = digitsOf(p.result);
      const squares = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
      for (let k = 0; k < 4; ++k) {
        if (digits[k] === null) continue;
        const square = await at(tab, squares[k]);
        for (let i = 0; i <= digits[k]; ++i) await tab.click(square);
      }
      assert.deepEqual((await state(tab)).squares, digits.map((d) => (d === null ? '' : GLYPH[d])));
      await tab.click(await at(tab, 'SpeedButton1'));
      const s = await settle(tab, (q) => q.verdict === 'maru1.bmp');
      assert.deepEqual([s.message, s.verdict, s.big], ['せいかい！', 'maru1.bmp', 'つぎをやる']);
      // Audio started by the page's first gesture (no autoplay flag in any engine).
      for (let i = 0; i < 30 && !(await tab.evaluate(() => window.__pmSounds)); ++i) await new Promise((r) => setTimeout(r, 100));
      assert.equal(await tab.evaluate(() => window.__pmSounds), 1, 'the verdict\'s sound played');
    },
  },
  {
    name: 'a tile carried to a square by the mouse',
    // As on the desktop: held on the tile, moved, released; the next
    // movement over a square drops it.
    run: (tab) => carried(tab, 'Button4', 4, async (from, to) => {
      await tab.drag(from, to);
      await tab.move({ x: to.x + 3, y: to.y + 2 });
    }),
  },
  {
    name: 'an upper digit struck by a click',
    async run(tab) {
      const p = await poseUntil(tab, { range: 2, kind: 1 }, (q) => q.upper[2] !== null);
      await tab.click(await at(tab, 'Image3'));
      const s = await settle(tab, (q) => q.picture3 !== `n${p.upper[2]}.bmp`);
      assert.deepEqual([s.picture3, s.hint], [`b${p.upper[2]}.bmp`, '10']);
    },
  },
  {
    name: 'the model answer opened and closed',
    async run(tab) {
      await pose(tab, { range: 2, kind: 0 });
      await tab.click(await at(tab, 'Button14'));
      assert.equal((await settle(tab, (q) => q.panel)).panel, true);
      assert.equal(await tab.evaluate(() => document.querySelector('.pm-dialog .pm-title').firstChild.textContent), 'おてほん');
      await tab.click(await centreOf(tab, '.pm-dialog .pm-close'));
      assert.equal((await settle(tab, (q) => !q.panel)).panel, false);
    },
  },
  {
    name: 'a tile carried to a square by a finger, sliding',
    touch: true,
    run: (tab, { engine, note }) => carried(tab, 'Button6', 6, (from, to) => finger(tab, engine, note).fingerDrag(from, to)),
  },
  {
    name: 'a tile carried to a square by a finger, tap then tap',
    touch: true,
    run: (tab, { engine, note }) => carried(tab, 'Button7', 7, async (from, to) => {
      const f = finger(tab, engine, note);
      await f.tap(from);
      await f.tap(to);
    }),
  },
  {
    name: 'a subtraction with a borrow struck, written and judged by keys',
    async run(tab) {
      const p = await poseUntil(tab, { range: 2, kind: 1, carry: 1 },
        (q) => q.upper[1] === null && q.upper[2] !== null && q.upper[3] < q.lower[3]);
      await tabTo(tab, 'Image3');
      await tab.press('Enter');
      assert.equal((await settle(tab, (q) => q.picture3 === `b${p.upper[2]}.bmp`)).picture3, `b${p.upper[2]}.bmp`);
      await carryByKeys(tab, p.upper[2] - 1, 'Edit16');
      const digits = digitsOf(p.result);
      if (digits[2] !== null) await carryByKeys(tab, digits[2], 'Edit11');
      await carryByKeys(tab, digits[3], 'Edit12');
      await tabTo(tab, 'SpeedButton1');
      await tab.press('Enter');
      const s = await settle(tab, (q) => q.verdict === 'maru1.bmp');
      assert.deepEqual([s.message, s.big], ['せいかい！', 'つぎをやる']);
    },
  },
  {
    name: 'a verdict reached by keys alone has its sound',
    // No pointer ever touches the page: the key presses must start the audio.
    async run(tab) {
      await tab.evaluate(countSounds);
      await tabTo(tab, 'SpeedButton1');
      await tab.press('Enter');
      assert.equal((await settle(tab, (q) => q.big === 'はんてい')).big, 'はんてい');
      await tab.press('Enter');
      const s = await settle(tab, (q) => q.verdict !== '');
      assert.ok(s.verdict, 'a verdict is shown');
      for (let i = 0; i < 30 && !(await tab.evaluate(() => window.__pmSounds)); ++i) await new Promise((r) => setTimeout(r, 100));
      assert.equal(await tab.evaluate(() => window.__pmSounds), 1, 'the verdict\'s sound played');
    },
  },
  {
    name: 'the model answer put away with Escape',
    async run(tab) {
      await pose(tab, { range: 2, kind: 0 });
      await tabTo(tab, 'Button14');
      await tab.press('Enter');
      assert.equal((await settle(tab, (q) => q.panel)).panel, true);
      await tab.press('Escape');
      assert.equal((await settle(tab, (q) => !q.panel)).panel, false);
      assert.equal(await focusedName(tab), 'Button14');
    },
  },
  {
    name: 'おしまい ends in a goodbye whose button poses a problem again',
    // A page cannot close itself: the child must never be left on an empty page.
    async run(tab) {
      await pose(tab, { range: 1, kind: 0 });
      await tab.click(await at(tab, 'Button13'));
      const shown = () => tab.evaluate(() => {
        const bye = document.getElementById('pm-goodbye');
        return { bye: Boolean(bye) && !bye.hidden, drill: !document.querySelector('.pm-window').hidden };
      });
      let s = await shown();
      for (let i = 0; i < 30 && !s.bye; ++i, s = await shown()) await new Promise((r) => setTimeout(r, 100));
      assert.deepEqual(s, { bye: true, drill: false }, 'the goodbye instead of the drill');
      // A click beside the button changes nothing.
      const b = await centreOf(tab, '#pm-again');
      await tab.click({ x: b.x, y: b.y - 80 });
      assert.deepEqual(await shown(), { bye: true, drill: false });
      await tab.click(b);
      const q = await settle(tab, (x) => x.big === 'はんてい');
      assert.equal(q.big, 'はんてい', 'a problem posed');
      assert.deepEqual(await shown(), { bye: false, drill: true });
    },
  },
  {
    name: '#hint: a wrong answer frames its column and the bubble beside the mascot says what to look at',
    sizes: [WINDOW, PHONES[0]],
    async run(tab, { address, size }) {
      // A new document (the query), started with the hint.
      await tab.goto(address + '?pm-test#hint');
      await tab.ready();
      // Two digits from three digits, borrowing in the ones, the tens big
      // enough: answered as if the tens were never reduced.
      const p = await poseUntil(tab, { range: 2, kind: 1, carry: 1 }, (q) =>
        q.upper[1] === null && q.upper[3] < q.lower[3] && q.upper[2] > q.lower[2]);
      const digits = digitsOf(p.result + 10);
      const squares = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
      for (let k = 0; k < 4; ++k) {
        if (digits[k] === null) continue;
        const square = await at(tab, squares[k]);
        for (let i = 0; i <= digits[k]; ++i) await tab.click(square);
      }
      await tab.click(await at(tab, 'SpeedButton1'));
      await settle(tab, (q) => q.verdict === 'batu1.bmp');
      const sentence = '十のくらいを見てごらん。かりたら、１へらすよ。';
      const said = async () => tab.evaluate(() => document.getElementById('pm-live').textContent);
      for (let i = 0; i < 30 && (await said()) !== sentence; ++i) await new Promise((r) => setTimeout(r, 100));
      const hint = await tab.evaluate(() => {
        const rect = (el) => { const r = el.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        const box = document.getElementById('pm-hint');
        const by = (n) => document.querySelector(`.pm-window [data-ctl][data-name="${n}"]`);
        return {
          framed: Array.from(document.querySelectorAll('.pm-hint-frame')).map((el) => el.dataset.name).sort(),
          frame: getComputedStyle(by('Edit11')).boxShadow,
          shown: Boolean(box) && !box.hidden,
          text: box ? box.textContent : '',
          body: rect(box.querySelector('.pm-hint-body')),
          mascot: rect(by('Image10')),
          messages: [rect(by('Edit8')), rect(by('Edit13'))],
          marks: ['Edit14', 'Edit15', 'Edit16'].map((n) => rect(by(n))),
        };
      });
      assert.deepEqual(hint.framed, ['Edit11', 'Edit16'], 'the tens answer and mark squares framed');
      assert.match(hint.frame, /255, 160, 64/);
      assert.deepEqual([hint.shown, hint.text, await said()], [true, sentence, sentence]);
      const apart = (a, b) => a.r <= b.l + 0.5 || b.r <= a.l + 0.5 || a.b <= b.t + 0.5 || b.b <= a.t + 0.5;
      const over = (a, b) => a.l <= b.l + 0.5 && a.t <= b.t + 0.5 && a.r >= b.r - 0.5 && a.b >= b.b - 0.5;
      assert.ok(apart(hint.body, hint.mascot), `beside the mascot, not over it (${size.width})`);
      for (const m of hint.marks) assert.ok(apart(hint.body, m), 'clear of the mark squares');
      for (const m of hint.messages) assert.ok(over(hint.body, m), 'over the messages');
      // A click stepping the tens square takes its frame; the model answer, the sentence.
      await tab.click(await at(tab, 'Edit11'));
      await tab.click(await at(tab, 'Button14'));
      const gone = await tab.evaluate(() => [document.querySelectorAll('.pm-hint-frame').length,
        document.getElementById('pm-hint').hidden]);
      assert.deepEqual(gone, [0, true]);
    },
  },
  {
    name: 'on a phone every target is 24 px or more and every text 12 px or more',
    sizes: PHONES,
    async run(tab, { size, note }) {
      const layout = await tab.evaluate(() => document.documentElement.classList.contains('pm-phone'));
      assert.equal(layout, true, 'the phone\'s arrangement');
      const box = await tab.evaluate(() => {
        const r = document.querySelector('.pm-window').getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];
      });
      assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= size.width && box[3] <= size.height, `the window within the viewport: ${box}`);
      // A subtraction with a borrow shows every square; its verdict, the messages.
      await pose(tab, { range: 3, kind: 1, carry: 1 });
      await tab.click(await at(tab, 'SpeedButton1'));
      await settle(tab, (q) => q.message !== '');
      const drill = await tab.evaluate(TOO_SMALL);
      note(`scale ${drill.scale.toFixed(3)}: ${drill.counted} targets, ${drill.texts} texts`);
      assert.deepEqual([drill.small, drill.tiny], [[], []], 'targets under 24 px, texts under 12 px');
      assert.ok(drill.counted >= 30 && drill.texts >= 30, `${drill.counted} targets, ${drill.texts} texts measured`);
      // The model answer, whole within the viewport, its button and close box large enough.
      await tab.click(await at(tab, 'Button14'));
      assert.equal((await settle(tab, (q) => q.panel)).panel, true);
      const panel = await tab.evaluate(() => {
        const r = document.querySelector('.pm-dialog').getBoundingClientRect();
        return [r.left, r.top, r.right, r.bottom];
      });
      assert.ok(panel[0] >= 0 && panel[1] >= 0 && panel[2] <= size.width && panel[3] <= size.height, `the model answer within the viewport: ${panel}`);
      const answer = await tab.evaluate(TOO_SMALL);
      assert.deepEqual([answer.small, answer.tiny], [[], []], 'on the model answer');
      await tab.click(await centreOf(tab, '.pm-dialog .pm-close'));
      assert.equal((await settle(tab, (q) => !q.panel)).panel, false);
    },
  },
  {
    name: 'on a phone a problem played by a finger to a right verdict',
    sizes: PHONES,
    touch: true,
    async run(tab, { engine, note }) {
      const f = finger(tab, engine, note);
      const p = await poseByFinger(f, tab, { range: 1, kind: 0 });
      assert.equal(p.big, 'はんてい');
      const digits = digitsOf(p.result);
      const squares = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
      for (let k = 0; k < 4; ++k) {
        if (digits[k] === null) continue;
        await f.tap(await at(tab, digits[k] === 0 ? 'Button10' : `Button${digits[k]}`));
        await f.tap(await at(tab, squares[k]));
      }
      const s = await settle(tab, (q) => q.squares.join('') === digits.map((d) => (d === null ? '' : GLYPH[d])).join(''));
      assert.deepEqual(s.squares, digits.map((d) => (d === null ? '' : GLYPH[d])));
      await f.tap(await at(tab, 'SpeedButton1'));
      const v = await settle(tab, (q) => q.verdict === 'maru1.bmp');
      assert.deepEqual([v.message, v.verdict, v.big], ['せいかい！', 'maru1.bmp', 'つぎをやる']);
    },
  },
  {
    name: 'a finger writes a digit on an answer square: the square shows it and the verdict is right',
    touch: true,
    async run(tab, { engine, note }) {
      // A one-digit sum, so that the ones square alone holds the answer.
      const p = await poseUntil(tab, { range: 1, kind: 0 }, (q) => q.result < 10 && READ_SURE[q.result]);
      const drawing = neat(p.result, READ_SURE[p.result]);
      await tab.evaluate(watchWriting, ctl('Edit12'));
      await finger(tab, engine, note).write(await strokesOver(tab, 'Edit12', drawing));
      const s = await settle(tab, (q) => q.squares[3] !== '');
      assert.equal(s.squares[3], GLYPH[p.result], `${p.result} written (${drawing.style})`);
      const w = await tab.evaluate(() => window.__pmWriting);
      assert.ok(w.inkDrawn > 0, 'the ink drawn while writing');
      assert.deepEqual([await inkShown(tab), await offerShown(tab)], [false, false], 'the ink going, nothing offered');
      assert.equal(await inkHidden(tab), true, 'the ink gone once faded');
      const fade = await tab.evaluate(() => window.__pmWriting);
      assert.ok(fade.fading > 0 && fade.hidden - fade.fading >= 150, `the ink faded out (${(fade.hidden - fade.fading).toFixed(0)} ms)`);
      for (let i = 0; i < 20 && !(await tab.evaluate(() => window.__pmWriting.painted)); ++i) await new Promise((r) => setTimeout(r, 50));
      const painted = await tab.evaluate(() => window.__pmWriting.painted);
      note(`${engine.name}: from the end of the pause after the lift to the digit in the square ` +
        `${(w.set - w.lift - WRITE_PAUSE_MS).toFixed(1)} ms, to its frame ${(painted - w.lift - WRITE_PAUSE_MS).toFixed(1)} ms`);
      await tab.click(await at(tab, 'SpeedButton1'));
      const v = await settle(tab, (q) => q.verdict === 'maru1.bmp');
      assert.deepEqual([v.message, v.verdict], ['せいかい！', 'maru1.bmp']);
    },
  },
  {
    name: 'an unsure drawing offers two big digits beside the square, and a finger\'s tap on one writes it',
    touch: true,
    sizes: [...SIZES, ...PHONES],
    async run(tab, { engine, size, note }) {
      await poseUntil(tab, { range: 1, kind: 0 }, (q) => q.result < 10);
      const f = finger(tab, engine, note);
      let offered = false;
      for (const [digit, style] of UNSURE) {
        await f.write(await strokesOver(tab, 'Edit12', neat(digit, style)));
        await new Promise((r) => setTimeout(r, WRITE_PAUSE_MS + 300));
        offered = await offerShown(tab);
        if (offered) break;
      }
      assert.ok(offered, 'one of the drawings offered two digits');
      const before = (await state(tab)).squares[3];
      const offer = await tab.evaluate((sel) => {
        const rect = (el) => { const r = el.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
        const buttons = Array.from(document.querySelectorAll('.pm-window .pm-offer')).filter((b) => !b.hidden);
        return { texts: buttons.map((b) => b.textContent), boxes: buttons.map(rect),
          square: rect(document.querySelector(sel)), window: rect(document.querySelector('.pm-window')),
          scale: document.querySelector('.pm-window').getBoundingClientRect().width / 707 };
      }, ctl('Edit12'));
      assert.equal(offer.texts.length, 2, 'two digits offered');
      assert.ok(offer.texts.every((t) => GLYPH.includes(t)) && offer.texts[0] !== offer.texts[1], `two digits: ${offer.texts}`);
      assert.equal(await inkShown(tab), true, 'the ink stays while the digits are offered');
      // PM_SHOTS: a folder to keep the offer's screenshot in, to look at.
      if (process.env.PM_SHOTS) {
        writeFileSync(`${process.env.PM_SHOTS}/offer-${engine.name}-${size.width}x${size.height}.png`, await tab.screenshot());
      }
      assert.equal((await state(tab)).squares[3], before, 'nothing written yet');
      const apart = (a, b) => a.r <= b.l + 0.5 || b.r <= a.l + 0.5 || a.b <= b.t + 0.5 || b.b <= a.t + 0.5;
      for (const b of offer.boxes) {
        assert.ok(apart(b, offer.square), 'beside the square, not over it');
        assert.ok(b.l >= offer.window.l - 0.5 && b.r <= offer.window.r + 0.5 && b.t >= offer.window.t - 0.5 && b.b <= offer.window.b + 0.5, 'inside the window');
        assert.ok(b.r - b.l >= 48 * offer.scale && b.b - b.t >= 48 * offer.scale, 'a fingertip and more');
      }
      // The one the square does not hold already (an earlier drawing may have put a digit there).
      const i = offer.texts[1] !== before ? 1 : 0;
      const b = offer.boxes[i];
      await f.tap({ x: (b.l + b.r) / 2, y: (b.t + b.b) / 2 });
      const s = await settle(tab, (q) => q.squares[3] === offer.texts[i]);
      assert.equal(s.squares[3], offer.texts[i], 'the digit tapped');
      assert.deepEqual([await inkShown(tab), await offerShown(tab)], [false, false], 'the ink and the offer gone');
    },
  },
  {
    name: '#write=off: a finger\'s drawing on a square writes nothing and leaves no ink',
    sizes: [WINDOW],
    touch: true,
    async run(tab, { address, engine, note }) {
      await tab.goto(address + '?pm-test#write=off');
      await tab.ready();
      await poseUntil(tab, { range: 1, kind: 0 }, (q) => q.result < 10);
      await tab.evaluate(watchWriting, ctl('Edit12'));
      await finger(tab, engine, note).write(await strokesOver(tab, 'Edit12', neat(7, READ_SURE[7])));
      await new Promise((r) => setTimeout(r, WRITE_PAUSE_MS + 300));
      assert.equal((await state(tab)).squares[3], '', 'the square as it was');
      assert.equal(await tab.evaluate(() => window.__pmWriting.inkDrawn), 0, 'no ink drawn');
      assert.equal(await offerShown(tab), false);
    },
  },
  {
    name: 'a pen\'s slash strikes an upper digit',
    async run(tab) {
      const p = await poseUntil(tab, { range: 2, kind: 1 }, (q) => q.upper[2] !== null);
      const r = await tab.evaluate((sel) => {
        const b = document.querySelector(sel).getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height };
      }, ctl('Image3'));
      const slash = Array.from({ length: 13 }, (_, i) => ({ x: r.left + r.width * (0.8 - 0.05 * i), y: r.top + r.height * (0.1 + 0.065 * i) }));
      await tab.write([slash], 'pen');
      const s = await settle(tab, (q) => q.picture3 !== `n${p.upper[2]}.bmp`);
      assert.equal(s.picture3, `b${p.upper[2]}.bmp`, 'struck');
      assert.deepEqual(s.squares, ['', '', '', ''], 'no square written');
      assert.equal(await inkShown(tab), false, 'the ink gone');
    },
  },
  {
    name: 'a mouse drag over a square steps it once, as before, and writes nothing',
    async run(tab) {
      await poseUntil(tab, { range: 1, kind: 0 }, (q) => q.result < 10);
      const strokes = await strokesOver(tab, 'Edit12', neat(7, READ_SURE[7]));
      await tab.drag(strokes[0][0], strokes[0][strokes[0].length - 1], 12);
      await new Promise((r) => setTimeout(r, WRITE_PAUSE_MS + 300));
      assert.equal((await state(tab)).squares[3], GLYPH[0]);
      assert.deepEqual([await inkShown(tab), await offerShown(tab)], [false, false], 'no ink, nothing offered');
    },
  },
];

// Every scenario runs from file:// and over http, at the window's own size
// and at a tablet's; a phone's at a phone's sizes.
export function runs(scenario) {
  return (scenario.sizes || SIZES).flatMap((size) => [{ load: 'file', size }, { load: 'http', size }]);
}
