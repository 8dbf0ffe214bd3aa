// Strike-through marks on the upper digits: by click (subtraction only,
// with the "10" hint), by the slash tile, and a double click as one click.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, poseUntil, picture, centre } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const hint = (page, name) => page.locator(ctl(name)).textContent();

test('a click strikes the tens digit and shows 10 over the ones; again, unstrikes', async () => {
  const page = await openPage(browser);
  await ready(page);
  const p = await poseUntil(page, { range: 2, mode: 0, kind: 1 }, (q) => q.upper[2] !== null);
  const d = p.upper[2];
  assert.notEqual(d, null, 'a two-digit upper number');
  const image = await centre(page, 'Image3');
  await page.mouse.click(image.x, image.y);
  assert.equal(await picture(page, 'Image3'), `b${d}.bmp`);
  assert.equal(await hint(page, 'Label6'), '10');
  assert.match(await page.locator(ctl('Image3')).getAttribute('aria-label'), /けしてある$/);
  await page.mouse.click(image.x, image.y, { delay: 10 });
  await page.waitForTimeout(600);  // not part of a double click with the next
  assert.equal(await picture(page, 'Image3'), `n${d}.bmp`);
  assert.equal(await hint(page, 'Label6'), '');
  // The second click of a double click is no click of its own.
  await page.mouse.dblclick(image.x, image.y);
  assert.equal(await picture(page, 'Image3'), `b${d}.bmp`);
});

test('in addition a click on a digit strikes nothing', async () => {
  const page = await openPage(browser);
  await ready(page);
  const p = await poseUntil(page, { range: 2, mode: 0, kind: 0 }, (q) => q.upper[2] !== null);
  const image = await centre(page, 'Image3');
  await page.mouse.click(image.x, image.y);
  assert.equal(await picture(page, 'Image3'), `n${p.upper[2]}.bmp`);
  assert.equal(await hint(page, 'Label6'), '');
});

test('the slash tile carried over a digit strikes it without the hint, and ends the carry', async () => {
  const page = await openPage(browser);
  await ready(page);
  const p = await poseUntil(page, { range: 2, mode: 0, kind: 0 }, (q) => q.upper[2] !== null);
  const tile = await centre(page, 'Button11'), image = await centre(page, 'Image3');
  await page.mouse.move(tile.x, tile.y);
  await page.mouse.down();
  await page.mouse.up();
  // One quick movement: crossing a bare background on the way would put the tile back.
  await page.mouse.move(image.x, image.y);
  assert.equal(await picture(page, 'Image3'), `b${p.upper[2]}.bmp`);
  assert.equal(await hint(page, 'Label6'), '');
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains('pm-drag')), false);
});

test('a tap on a digit strikes it like a click', async () => {
  const page = await openPage(browser, { hasTouch: true });
  await ready(page);
  const p = await poseUntil(page, { range: 2, mode: 0, kind: 1 }, (q) => q.upper[2] !== null);
  const image = await centre(page, 'Image3');
  await page.touchscreen.tap(image.x, image.y);
  assert.equal(await picture(page, 'Image3'), `b${p.upper[2]}.bmp`);
  assert.equal(await hint(page, 'Label6'), '10');
});
