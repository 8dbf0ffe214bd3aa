// The site folder (build-web/site) on a web server: installable by its
// manifest and icons, working offline after one visit, and taking a new
// version served at the next load without losing the records.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import { launch, openPage, ready, ctl, pose, clickDigit, answerDigits, value, ANSWER_SQUARES, PAGE_FILE, LAUNCH,
  decodedPixels } from './helpers.mjs';
import { writeServiceWorker } from '../site.mjs';

const SITE = join(PAGE_FILE, '..', 'site');
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// A static server of a folder on 127.0.0.1; stop() takes it off the network.
async function serve(dir) {
  const requests = [];
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    requests.push(path);
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    if (!file.startsWith(dir) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// A copy of the site that a test may change.
function siteCopy() {
  const dir = mkdtempSync(join(tmpdir(), 'pomurako-site-'));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

// Loaded, and the service worker active and in control of the page.
async function controlled(page) {
  await ready(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

async function answerRight(page) {
  const p = await pose(page, { range: 2 });
  const digits = answerDigits(p.result);
  for (let k = 0; k < 4; ++k) if (digits[k] !== null) await clickDigit(page, ANSWER_SQUARES[k], digits[k]);
  await page.click(ctl('SpeedButton1'));
  assert.equal(await value(page, 'Edit8'), 'せいかい！');
}

const recordCount = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('pomurako');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const count = request.result.transaction('records').objectStore('records').count();
    count.onsuccess = () => resolve(count.result);
  };
}));

// The size a PNG file's header states.
function pngSize(bytes) {
  assert.equal(bytes.toString('latin1', 1, 4), 'PNG');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('after one visit the site works with the server gone: the drill poses and judges', async () => {
  const server = await serve(siteCopy());
  const page = await openPage(browser, { url: server.url });
  await controlled(page);
  await server.stop();
  await page.reload();
  await ready(page);
  await answerRight(page);
  await page.reload();
  await ready(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the first visit downloads each file once; the next load works offline from what it kept', async () => {
  const dir = siteCopy();
  const server = await serve(dir);
  const page = await openPage(browser, { url: server.url });
  await controlled(page);
  // The worker installed: its cache holds every file of the folder.
  const kept = await page.evaluate(async () => {
    const [name] = await caches.keys();
    return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  });
  const files = readdirSync(dir).filter((name) => name !== 'sw.js').sort();
  assert.deepEqual(kept, files);
  // The page asked for by its folder's address is index.html.
  const asked = server.requests.map((path) => (path === '/' ? '/index.html' : path));
  const twice = asked.filter((path, i) => asked.indexOf(path) !== i);
  assert.deepEqual(twice, [], `asked more than once: ${server.requests.join(' ')}`);
  assert.ok(asked.includes('/index.html') && asked.includes('/pomurako.wasm'), server.requests.join(' '));
  await server.stop();
  await page.reload();
  await ready(page);
  await answerRight(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a new version served is taken at the next load; the records stay', async () => {
  const dir = siteCopy();
  const server = await serve(dir);
  const page = await openPage(browser, { url: server.url });
  await controlled(page);
  await answerRight(page);
  assert.equal(await recordCount(page), 1);
  const first = await page.evaluate(() => caches.keys());

  // The next version: another page and so another service worker.
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="pm-version" content="2">'));
  const { version } = writeServiceWorker(dir);
  assert.deepEqual(first.length, 1);
  assert.notEqual(first[0], `pomurako-${version}`);

  // This load is still the version kept; in the background the new one
  // replaces it, the older cache deleted.
  await page.reload();
  await ready(page);
  for (let tries = 0; (await page.evaluate(() => caches.keys())).join() !== `pomurako-${version}`; ++tries) {
    assert.ok(tries < 100, 'the new version was not taken');
    await page.waitForTimeout(200);
  }
  await page.reload();
  await ready(page);
  assert.equal(await page.locator('meta[name="pm-version"]').getAttribute('content'), '2');
  assert.equal(await recordCount(page), 1);
  assert.deepEqual(page.errors, []);
  await server.stop();
  await page.context().close();
});

test('the manifest names the drill, is standalone and installable, with icons of the stated sizes', async () => {
  const manifest = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'ぽむらこ');
  assert.equal(manifest.short_name, 'ぽむらこ');
  assert.equal(manifest.lang, 'ja');
  assert.equal(manifest.display, 'standalone');
  for (const key of ['start_url', 'scope', 'theme_color', 'background_color']) assert.ok(manifest[key], key);
  for (const icon of manifest.icons) {
    assert.equal(icon.type, 'image/png', icon.src);
    assert.equal(pngSize(readFileSync(join(SITE, icon.src))), icon.sizes, icon.src);
  }
  const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
  assert.deepEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);

  // The browser's own reading: the page links the manifest, takes its
  // theme colour and is installable (in a profile of its own: nothing
  // installs from an incognito one).
  const server = await serve(siteCopy());
  const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'pomurako-profile-')), LAUNCH);
  const page = await context.newPage();
  await page.goto(server.url);
  await controlled(page);
  assert.equal(await page.locator('meta[name="theme-color"]').getAttribute('content'), manifest.theme_color);
  const cdp = await context.newCDPSession(page);
  const read = await cdp.send('Page.getAppManifest');
  assert.deepEqual(read.errors, []);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  await server.stop();
  await context.close();
});

test('the maskable icon keeps its artwork inside the central 80 % circle, on the background colour', async () => {
  const manifest = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
  const icon = manifest.icons.find((i) => i.purpose === 'maskable');
  const png = readFileSync(join(SITE, icon.src)).toString('base64');
  const page = await openPage(browser, { url: 'about:blank' });
  const { data, width, height } = await decodedPixels(page, `data:image/png;base64,${png}`);
  const want = [1, 3, 5].map((at) => parseInt(manifest.background_color.slice(at, at + 2), 16));
  const found = { outside: 0, inside: 0, transparent: 0 };
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = 4 * (y * width + x);
      if (data[at + 3] !== 255) ++found.transparent;
      const plain = want.every((v, i) => data[at + i] === v);
      // A pixel any part of which lies outside the circle.
      const far = Math.hypot(Math.max(Math.abs(x - width / 2), Math.abs(x + 1 - width / 2)),
        Math.max(Math.abs(y - height / 2), Math.abs(y + 1 - height / 2)));
      if (!plain && far > 0.4 * width) ++found.outside;
      if (!plain && far <= 0.4 * width) ++found.inside;
    }
  }
  assert.equal(found.transparent, 0);
  assert.equal(found.outside, 0);
  assert.ok(found.inside > 0.25 * Math.PI * (0.4 * 512) ** 2, `artwork covers only ${found.inside} pixels`);
  await page.context().close();
});
