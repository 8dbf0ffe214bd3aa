// Shared by the browser tests: headless Chromium, the built page from
// file://, and reading and answering the problem on screen.
import { existsSync, readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createServer } from 'node:http';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const PAGE_FILE = join(here, '..', '..', 'build-web', 'pomurako.html');
export const PAGE_URL = pathToFileURL(PAGE_FILE).href;

export const LAUNCH = {
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
};

// The built page over http from 127.0.0.1 and nothing else; every path
// asked for is pushed to `asked`. The page's address is `server.pageUrl`.
export async function servePage(asked = []) {
  const html = readFileSync(PAGE_FILE);
  const server = createServer((req, res) => {
    asked.push(req.url);
    if (new URL(req.url, 'http://x').pathname === '/pomurako.html') {
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end(html);
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.pageUrl = `http://127.0.0.1:${server.address().port}/pomurako.html`;
  return server;
}

export async function launch() {
  if (!existsSync(PAGE_FILE)) throw new Error(`${PAGE_FILE} is missing: run web/build.sh first`);
  return chromium.launch(LAUNCH);
}

// A fresh page at the window's own size; errors on the page fail the test.
export async function openPage(browser, { width = 707, height = 582, hasTouch = false, url = PAGE_URL,
  init = null, timezoneId = undefined } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch, timezoneId });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (init) await page.addInitScript(init);
  await page.goto(url);
  page.errors = errors;
  return page;
}

export async function ready(page) {
  await page.waitForSelector('html[data-ready="1"]', { timeout: 15000 });
}

// A control of the practice window, and one of the model-answer panel.
export const ctl = (name) => `.pm-window [data-ctl][data-name="${name}"]`;
export const answerCtl = (name) => `.pm-dialog [data-ctl][data-name="${name}"]`;

export async function centre(page, name) {
  const b = await page.locator(ctl(name)).boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

export async function choose(page, group, index) {
  await page.locator(`${ctl(group)} input[type=radio]`).nth(index).click();
}

export async function value(page, name) {
  return page.locator(ctl(name)).inputValue();
}

export async function picture(page, name) {
  return page.locator(ctl(name)).getAttribute('data-picture');
}

export async function bigButton(page) {
  return page.locator(ctl('SpeedButton1')).textContent();
}

// The digits of the problem on screen, read from the pictures shown: places
// 1..4, null where no digit stands.
export async function problem(page) {
  return page.evaluate(() => {
    const row = (names) => names.map((n) => {
      const el = document.querySelector(`.pm-window [data-ctl][data-name="${n}"]`);
      if (el.hidden) return null;
      const m = /^[nb](\d)\.bmp$/.exec(el.dataset.picture || '');
      return m ? Number(m[1]) : null;
    });
    const number = (digits) => Number(digits.map((d) => (d === null ? '' : String(d))).join('') || '0');
    const upper = row(['Image1', 'Image2', 'Image3', 'Image4']);
    const lower = row(['Image6', 'Image7', 'Image8', 'Image9']);
    const sign = document.querySelector('.pm-window [data-ctl][data-name="Image5"]').dataset.picture;
    const result = sign === 'plus.bmp' ? number(upper) + number(lower) : number(upper) - number(lower);
    return { upper, lower, sign, result };
  });
}

export const ANSWER_SQUARES = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
export const GLYPH = '０１２３４５６７８９';

// The answer's digits by place 1..4, null for a leading place left empty.
export function answerDigits(result) {
  const text = String(result).padStart(4, ' ');
  return [...text].map((ch) => (ch === ' ' ? null : Number(ch)));
}

// Poses a problem of the chosen range, mode and kind: by the big button,
// or by the restart button while a problem is open.
export async function pose(page, { range = 0, mode = 0, kind = 0 } = {}) {
  await choose(page, 'RadioGroup1', range);
  await choose(page, 'RadioGroup2', mode);
  await choose(page, 'RadioGroup3', kind);
  const open = (await bigButton(page)) === 'はんてい';
  await page.click(ctl(open ? 'Button12' : 'SpeedButton1'));
  return problem(page);
}

// Enters a digit by left clicks: empty, ０, １, ... .
export async function clickDigit(page, square, digit) {
  const p = await centre(page, square);
  for (let i = 0; i <= digit; ++i) await page.mouse.click(p.x, p.y);
}

// The page with one picture removed from its bundle, as a file of its own.
export function pageWithout(name) {
  const html = readFileSync(PAGE_FILE, 'utf8');
  const start = html.indexOf('<script type="application/json" id="pm-files">');
  const open = html.indexOf('>', start) + 1;
  const close = html.indexOf('</script>', open);
  const files = JSON.parse(html.slice(open, close));
  if (!(name in files)) throw new Error(`no ${name} in the page`);
  delete files[name];
  const dir = mkdtempSync(join(tmpdir(), 'pomurako-'));
  const out = join(dir, 'pomurako.html');
  writeFileSync(out, html.slice(0, open) + JSON.stringify(files) + html.slice(close));
  return pathToFileURL(out).href;
}

// Poses until the problem has what the test needs (the draw is random).
export async function poseUntil(page, options, wanted, tries = 30) {
  for (let i = 0; i < tries; ++i) {
    const p = await pose(page, options);
    if (wanted(p)) return p;
  }
  throw new Error('no such problem drawn');
}

// A picture (a data: URL) as the browser decodes it: its size and RGBA bytes.
export async function decodedPixels(page, src) {
  const { width, height, data } = await page.evaluate(async (src) => {
    const img = new Image();
    img.src = src;
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(img, 0, 0);
    return { width: canvas.width, height: canvas.height,
      data: Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data) };
  }, src);
  return { width, height, data: Uint8ClampedArray.from(data) };
}

// Rows put straight into the page's store (the page opened it first).
export async function seedRecords(page, rows) {
  await page.evaluate((rows) => new Promise((resolve, reject) => {
    const open = indexedDB.open('pomurako');
    open.onsuccess = () => {
      const tx = open.result.transaction('records', 'readwrite');
      for (const r of rows) tx.objectStore('records').add(r);
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), rows);
}

// Every row in the page's store.
export async function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('pomurako');
    open.onsuccess = () => {
      const q = open.result.transaction('records').objectStore('records').getAll();
      q.onsuccess = () => { open.result.close(); resolve(q.result); };
      q.onerror = () => reject(q.error);
    };
  }));
}
