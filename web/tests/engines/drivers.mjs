// One small interface over three browser engines, so that one table of
// scenarios runs in each: Chromium over CDP and Firefox over WebDriver BiDi
// (both through puppeteer-core), WebKitGTK over plain W3C WebDriver
// (WebKitWebDriver, under an Xvfb display of its own: it has no headless
// mode). A tab has: goto, ready, evaluate, mouse and finger gestures,
// strokes written by a finger or a pen, key presses, a screenshot of the viewport and close.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const READY = 'html[data-ready="1"]';

// Pointer events made in the page, for a driver that has no fingers: the
// sequence a browser sends for a finger (down, moves and up on the element
// first touched, which holds the pointer; then a click if it did not move).
function syntheticFinger(points) {
  const id = 7000 + Math.floor(Math.random() * 1000);
  const [first] = points;
  const target = document.elementFromPoint(first.x, first.y);
  const fire = (type, p, buttons) => target.dispatchEvent(new PointerEvent(type, {
    bubbles: true, cancelable: true, composed: true, pointerId: id, pointerType: 'touch', isPrimary: true,
    clientX: p.x, clientY: p.y, button: type === 'pointermove' ? -1 : 0, buttons, width: 10, height: 10, pressure: buttons ? 0.5 : 0,
  }));
  fire('pointerdown', first, 1);
  for (const p of points.slice(1)) fire('pointermove', p, 1);
  const last = points[points.length - 1];
  fire('pointerup', last, 0);
  if (points.every((p) => p.x === first.x && p.y === first.y))
    target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, detail: 1, clientX: last.x, clientY: last.y }));
}

// Strokes written in the page by pointer events of `pointerType` (a pen, or
// a finger where the driver has none): each stroke a press on the element
// under its first point, moves and a lift, held by that element as a browser
// holds a finger's, each with a pointer id of its own.
function syntheticStrokes(strokes, pointerType) {
  const base = 8000 + Math.floor(Math.random() * 1000);
  strokes.forEach((points, k) => {
    const target = document.elementFromPoint(points[0].x, points[0].y);
    const fire = (type, p, buttons) => target.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, composed: true, pointerId: base + k, pointerType, isPrimary: true,
      clientX: p.x, clientY: p.y, button: type === 'pointermove' ? -1 : 0, buttons, width: 1, height: 1, pressure: buttons ? 0.5 : 0,
    }));
    fire('pointerdown', points[0], 1);
    for (const p of points.slice(1)) fire('pointermove', p, 1);
    fire('pointerup', points[points.length - 1], 0);
  });
}

const line = (from, to, steps) => Array.from({ length: steps + 1 }, (_, i) =>
  ({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }));

// ---------------------------------------------------------------- puppeteer

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run'];

async function puppeteerEngine(name, options) {
  const browser = await puppeteer.launch(options);
  return {
    name,
    version: await browser.version(),
    touch: 'native',
    // `touch`: fingers on (set before loading: turning them on reloads).
    async newTab({ width, height, touch = false }) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: touch });
      return puppeteerTab(page, errors);
    },
    close: () => browser.close(),
  };
}

function puppeteerTab(page, errors) {
  return {
    errors,
    goto: (url) => page.goto(url),
    ready: () => page.waitForSelector(READY, { timeout: 20000 }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    click: (p) => page.mouse.click(p.x, p.y),
    move: (p) => page.mouse.move(p.x, p.y),
    async drag(from, to, steps = 6) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps });
      await page.mouse.up();
    },
    tap: (p) => page.touchscreen.tap(p.x, p.y),
    async fingerDrag(from, to, steps = 6) {
      const points = line(from, to, steps);
      await page.touchscreen.touchStart(points[0].x, points[0].y);
      for (const p of points.slice(1)) await page.touchscreen.touchMove(p.x, p.y);
      await page.touchscreen.touchEnd();
    },
    // Strokes (lists of viewport points) by a finger, the driver's own, or
    // by a pen made in the page.
    async write(strokes, pointerType = 'touch') {
      if (pointerType !== 'touch') return page.evaluate(syntheticStrokes, strokes, pointerType);
      for (const points of strokes) {
        await page.touchscreen.touchStart(points[0].x, points[0].y);
        for (const p of points.slice(1)) await page.touchscreen.touchMove(p.x, p.y);
        await page.touchscreen.touchEnd();
      }
    },
    press: (key) => page.keyboard.press(key),
    screenshot: () => page.screenshot({ type: 'png' }),
    close: () => page.close(),
  };
}

export function chromium() {
  return puppeteerEngine('chromium', { browser: 'chrome', executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
}

export function firefox() {
  return puppeteerEngine('firefox', {
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    // The test machine has no sound device: without a mock output an
    // AudioContext never leaves 'suspended' (Chromium has its own fake).
    extraPrefsFirefox: { 'media.cubeb.force_mock_context': true },
  });
}

// ---------------------------------------------------------------- WebDriver

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// An X display of its own, numbered by Xvfb itself.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let log = '';
  xvfb.stderr.on('data', (d) => { log += d; });
  const display = await new Promise((resolve, reject) => {
    xvfb.stdio[3].once('data', (d) => resolve(':' + String(d).trim()));
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
  });
  return { display, stop: () => xvfb.kill() };
}

class WebDriverError extends Error {}

export async function webkit() {
  if (!existsSync(MINIBROWSER)) throw new Error(`${MINIBROWSER} is missing (libwebkit2gtk-4.1-0)`);
  const x = await startXvfb();
  const port = await freePort();
  // MiniBrowser's bar (its address entry and buttons) keeps the window at
  // least 447 pixels wide; a GTK style of its own lets it be a phone's 390.
  const config = mkdtempSync(join(tmpdir(), 'pomurako-webkit-'));
  mkdirSync(join(config, 'gtk-3.0'));
  writeFileSync(join(config, 'gtk-3.0', 'gtk.css'), 'entry, button { min-width: 0; padding-left: 0; padding-right: 0; }\n');
  const driver = spawn('WebKitWebDriver', [`--port=${port}`],
    { env: { ...process.env, DISPLAY: x.display, XDG_CONFIG_HOME: config }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => { driver.kill(); x.stop(); rmSync(config, { recursive: true, force: true }); };
  try {
    for (let i = 0; ; ++i) {
      try { await fetch(`${base}/status`); break; } catch (e) { if (i > 100) throw e; await sleep(100); }
    }
  } catch (e) { stop(); throw e; }
  const call = async (method, path, body) => {
    const r = await fetch(base + path, { method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await r.json();
    if (!r.ok) throw new WebDriverError(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  };
  // One browser for every tab: a new session starts a new MiniBrowser (seconds).
  let session = null;
  return {
    name: 'webkit',
    get version() { return session ? `MiniBrowser/WebKitGTK ${session.capabilities.browserVersion}` : 'WebKitGTK'; },
    touch: 'synthetic',
    touchReason: 'WebKitWebDriver turns touch pointer actions into mouse events',
    async newTab({ width, height }) {
      session ||= await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } });
      return webdriverTab(call, `/session/${session.sessionId}`, { width, height });
    },
    async close() {
      if (session) await call('DELETE', `/session/${session.sessionId}`).catch(() => {});
      stop();
    },
  };
}

async function webdriverTab(call, s, { width, height }) {
  const exec = async (fn, args) => {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`;
    const out = await call('POST', `${s}/execute/async`, { script, args });
    if (out && 'error' in out) throw new Error(out.error);
    return out ? out.ok : out;
  };
  // The window's rect includes the browser's own bar: grow it by that much.
  // GTK applies a resize later: wait until the viewport holds still.
  const settled = async (rect) => {
    let last = null;
    for (let j = 0; j < 40; ++j) {
      const inner = await exec('() => [innerWidth, innerHeight]', []);
      const outer = await call('GET', `${s}/window/rect`);
      if (last && last[0] === inner[0] && last[1] === inner[1]
          && outer.width === rect.width && outer.height === rect.height) return inner;
      last = inner;
      await sleep(60);
    }
    return last;
  };
  let rect = { width, height };
  for (let i = 0; ; ++i) {
    await call('POST', `${s}/window/rect`, rect);
    const inner = await settled(rect);
    if (inner[0] === width && inner[1] === height) break;
    if (i === 5) throw new Error(`the viewport stays ${inner} instead of ${width}x${height}`);
    rect = { width: rect.width + width - inner[0], height: rect.height + height - inner[1] };
  }
  const pointer = (type, actions) => call('POST', `${s}/actions`, { actions: [
    { type: 'pointer', id: type, parameters: { pointerType: type }, actions }] });
  const at = (p) => ({ type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), origin: 'viewport', duration: 0 });
  const errors = [];
  return {
    errors,
    async goto(url) {
      await call('POST', `${s}/url`, { url });
      // Errors on the page, as the other drivers report them.
      await exec(`() => { window.__pmErrors = []; window.addEventListener('error', (e) => window.__pmErrors.push(e.message)); }`, []);
    },
    async ready() {
      for (let i = 0; i < 200; ++i) {
        if (await exec(`() => !!document.querySelector('${READY}')`, [])) {
          errors.push(...await exec('() => window.__pmErrors || []', []));
          return;
        }
        await sleep(100);
      }
      throw new Error('the page never became ready');
    },
    evaluate: (fn, ...args) => exec(String(fn), args),
    click: (p) => pointer('mouse', [at(p), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
    move: (p) => pointer('mouse', [at(p)]),
    drag: (from, to, steps = 6) => pointer('mouse', [at(from), { type: 'pointerDown', button: 0 },
      ...line(from, to, steps).slice(1).map(at), { type: 'pointerUp', button: 0 }]),
    tap: (p) => exec(String(syntheticFinger), [[p]]),
    fingerDrag: (from, to, steps = 6) => exec(String(syntheticFinger), [line(from, to, steps)]),
    write: (strokes, pointerType = 'touch') => exec(String(syntheticStrokes), [strokes, pointerType]),
    press: (key) => call('POST', `${s}/actions`, { actions: [{ type: 'key', id: 'keys', actions: [
      { type: 'keyDown', value: WEBDRIVER_KEYS[key] || key }, { type: 'keyUp', value: WEBDRIVER_KEYS[key] || key }] }] }),
    screenshot: async () => Buffer.from(await call('GET', `${s}/screenshot`), 'base64'),
    close: () => call('POST', `${s}/url`, { url: 'about:blank' }),
  };
}

// The W3C WebDriver code points of the named keys a scenario may press.
const WEBDRIVER_KEYS = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', ' ': ' ', Space: '\uE00D',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015' };

export const ENGINES = { chromium, firefox, webkit };
export { syntheticFinger, syntheticStrokes };
