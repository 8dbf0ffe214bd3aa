// The page served over http: it asks the server for nothing but itself (no
// /favicon.ico), and carries the program's icon.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, servePage } from './helpers.mjs';

let browser, server;
const requests = [];
before(async () => {
  browser = await launch();
  server = await servePage(requests);
});
after(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve));
});

test('over http the page asks for nothing but itself and shows its own icon', async () => {
  const page = await openPage(browser, { url: server.pageUrl });
  await ready(page);
  // The browser asks for a missing icon once the page has loaded.
  await page.waitForLoadState('load');
  await page.waitForTimeout(1000);
  assert.deepEqual(requests, ['/pomurako.html']);

  const icons = await page.evaluate(() => Promise.all(
    Array.from(document.querySelectorAll('link[rel=icon]'), (link) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve([link.type, link.sizes.value, `${img.naturalWidth}x${img.naturalHeight}`]);
      img.onerror = () => resolve([link.type, link.sizes.value, 'broken']);
      img.src = link.href;
    }))));
  assert.deepEqual(icons, [['image/png', '16x16', '16x16'], ['image/png', '32x32', '32x32']]);
  assert.equal(await page.evaluate(() => document.querySelector('link[rel=icon]').href.startsWith('data:image/png;base64,')), true);
  assert.deepEqual(page.errors, []);
});
