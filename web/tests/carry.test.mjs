// Carrying tiles: by mouse (held, released, dropped by the next movement
// over a square), by a finger sliding from a tile, and by taps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pose, value, centre } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const dragging = (page) => page.evaluate(() => document.documentElement.classList.contains('pm-drag'));

test('a mouse-carried tile drops at the first movement over a square after the release', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page);
  const tile = await centre(page, 'Button3'), square = await centre(page, 'Edit12');
  await page.mouse.move(tile.x, tile.y);
  await page.mouse.down();
  assert.equal(await dragging(page), true);
  // Held: the tile keeps the pointer; passing over squares drops nothing.
  await page.mouse.move(square.x, square.y, { steps: 8 });
  assert.equal(await value(page, 'Edit12'), '');
  await page.mouse.up();
  assert.equal(await value(page, 'Edit12'), '');
  await page.mouse.move(square.x + 3, square.y + 2);
  assert.equal(await value(page, 'Edit12'), '３');
  assert.equal(await dragging(page), false);
});

for (const [over, label] of [['Panel1', 'the problem area'], ['Panel2', 'the tile palette']]) {
  test(`a carried tile moved over ${label} is put back`, async () => {
    const page = await openPage(browser);
    await ready(page);
    await pose(page);
    const tile = await centre(page, 'Button5'), square = await centre(page, 'Edit11');
    const panel = await page.locator(ctl(over)).boundingBox();
    await page.mouse.move(tile.x, tile.y);
    await page.mouse.down();
    await page.mouse.up();
    await page.mouse.move(panel.x + 4, panel.y + panel.height - 4);  // bare background
    assert.equal(await dragging(page), false);
    await page.mouse.move(square.x, square.y, { steps: 4 });
    assert.equal(await value(page, 'Edit11'), '');
  });
}

test('a finger slid from a tile and lifted over a square drops it there; lifted elsewhere, nothing', async () => {
  const page = await openPage(browser, { hasTouch: true });
  await ready(page);
  await pose(page);
  const cdp = await page.context().newCDPSession(page);
  const slide = async (from, to) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
    for (let i = 1; i <= 6; ++i)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
        touchPoints: [{ x: from.x + ((to.x - from.x) * i) / 6, y: from.y + ((to.y - from.y) * i) / 6 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await slide(await centre(page, 'Button7'), await centre(page, 'Edit12'));
  assert.equal(await value(page, 'Edit12'), '７');
  assert.equal(await dragging(page), false);

  await slide(await centre(page, 'Button4'), await centre(page, 'Button12'));
  assert.equal(await dragging(page), false);
  await page.touchscreen.tap(...Object.values(await centre(page, 'Edit11')));
  assert.equal(await value(page, 'Edit11'), '０');  // nothing carried: the tap steps up
});

test('tap a tile, then tap a square: placed without a step; a long press steps down', async () => {
  const page = await openPage(browser, { hasTouch: true });
  await ready(page);
  await pose(page);
  const tap = async (name) => { const p = await centre(page, name); await page.touchscreen.tap(p.x, p.y); };
  await tap('Button8');
  assert.equal(await dragging(page), true);
  await tap('Edit12');
  assert.equal(await value(page, 'Edit12'), '８');
  await tap('Button11');  // the slash tile on a mark square writes nothing
  await tap('Edit16');
  assert.equal(await value(page, 'Edit16'), '');
  await tap('Edit16');
  assert.equal(await value(page, 'Edit16'), '１');  // emptied to 0 by the slash, then stepped

  const cdp = await page.context().newCDPSession(page);
  const p = await centre(page, 'Edit12');
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  await page.waitForTimeout(700);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  assert.equal(await value(page, 'Edit12'), '７');
});

test('the buttons and choices work by tap', async () => {
  const page = await openPage(browser, { hasTouch: true });
  await ready(page);
  const radio = page.locator(`${ctl('RadioGroup3')} input[type=radio]`).nth(1);
  await radio.tap();
  assert.equal(await radio.isChecked(), true);
  await page.locator(ctl('SpeedButton1')).tap();
  assert.equal(await page.locator(ctl('Image5')).getAttribute('data-picture'), 'minus.bmp');
});
