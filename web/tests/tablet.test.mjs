// On a tablet's screen, landscape and portrait: the window fills the
// viewport keeping its shape, centred, looks like the desktop window
// magnified, never scrolls, and every target a finger aims at is at least
// 24 x 24 CSS pixels at the scale of a 1024 x 768 tablet.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pose } from './helpers.mjs';
import { againstDesktop, MAX_DIFFERING } from './engines/pixels.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const WINDOW = [707, 582];

for (const [width, height] of [[1024, 768], [768, 1024], [1366, 768], [1280, 800]]) {
  const scale = Math.min(width / WINDOW[0], height / WINDOW[1]);
  test(`at ${width} x ${height} the window is magnified ${scale.toFixed(3)} times, centred, and nothing scrolls`, async (t) => {
    const page = await openPage(browser, { width, height, hasTouch: true });
    await ready(page);
    const box = await page.locator('.pm-window').boundingBox();
    const want = { x: Math.floor((width - WINDOW[0] * scale) / 2), y: Math.floor((height - WINDOW[1] * scale) / 2),
      width: WINDOW[0] * scale, height: WINDOW[1] * scale };
    for (const k of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(box[k] - want[k]) < 0.5, `${k}: ${box[k]}, want ${want[k]}`);

    const got = againstDesktop(await page.screenshot(), { left: want.x, top: want.y, scale });
    t.diagnostic(`pixels differing from the desktop window magnified: ${(100 * got.rest).toFixed(2)} %, ` +
      `in the choices ${(100 * got.choices).toFixed(2)} %`);
    assert.ok(got.rest <= MAX_DIFFERING.rest && got.choices <= MAX_DIFFERING.choices, JSON.stringify(got));

    // Nothing to scroll to, and asking does not move the page.
    const scroll = await page.evaluate(() => {
      const se = document.scrollingElement;
      window.scrollTo(50, 50);
      return [se.scrollWidth, se.scrollHeight, window.scrollX, window.scrollY];
    });
    assert.deepEqual(scroll, [width, height, 0, 0]);
    // A finger swiping over the window moves nothing either.
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: width / 2, y: height - 40 }]);
    for (let i = 1; i <= 5; ++i) await touch('touchMove', [{ x: width / 2 - 20 * i, y: height - 40 - 60 * i }]);
    await touch('touchEnd', []);
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]), [0, 0, 1]);
    assert.deepEqual(page.errors, []);
  });
}

test('at 1024 x 768 every target a finger aims at is at least 24 x 24 CSS pixels', async () => {
  const page = await openPage(browser, { width: 1024, height: 768, hasTouch: true });
  await ready(page);
  await pose(page, { range: 4, mode: 2, kind: 1 });  // every square and digit place of a subtraction
  await page.click(ctl('Button14'));  // the model answer and its close box
  const targets = await page.evaluate(() => {
    const out = [];
    const shown = (el) => !el.closest('[hidden]') && el.getBoundingClientRect().width > 0;
    const add = (el, name) => { const r = el.getBoundingClientRect(); out.push({ name, width: r.width, height: r.height }); };
    for (const el of document.querySelectorAll('#stage button, #stage input:not([type=radio])'))
      if (shown(el)) add(el, el.dataset.name || el.className);
    // A choice is its whole row: the label that holds its circle.
    for (const input of document.querySelectorAll('#stage input[type=radio]'))
      add(input.closest('label'), `${input.name} ${input.value}`);
    // The digits above, struck by a tap in a subtraction.
    for (const name of ['Image1', 'Image2', 'Image3', 'Image4'])
      add(document.querySelector(`.pm-window [data-ctl][data-name="${name}"]`), name);
    return out;
  });
  assert.ok(targets.length >= 45, `${targets.length} targets`);
  const small = targets.filter((r) => r.width < 24 || r.height < 24);
  assert.deepEqual(small, []);
});

test('a choice is taken by a tap anywhere on its row, its text or the room after it', async () => {
  const page = await openPage(browser, { width: 1024, height: 768, hasTouch: true });
  await ready(page);
  const checked = (group) => page.evaluate((sel) => Number(document.querySelector(`${sel} input:checked`).value), ctl(group));
  for (const [group, index] of [['RadioGroup1', 3], ['RadioGroup2', 2], ['RadioGroup3', 1]]) {
    const row = page.locator(`${ctl(group)} .pm-item`).nth(index);
    const text = await row.evaluate((item) => {
      const range = document.createRange();
      range.selectNodeContents(item.lastChild);
      const r = range.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.touchscreen.tap(text.x, text.y);
    assert.equal(await checked(group), index, `${group}: the text of item ${index}`);
    // The room after the text of the first row.
    const first = await page.locator(`${ctl(group)} .pm-item`).nth(0).boundingBox();
    await page.touchscreen.tap(first.x + first.width - 4, first.y + first.height - 4);
    assert.equal(await checked(group), 0, `${group}: past the text of item 0`);
  }
});
