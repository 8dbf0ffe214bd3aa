// The model-answer panel: shown after "せいかいを見る" with the worked
// answer, moved by its title bar, closed by its box, hidden by a new problem.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, answerCtl, pose, answerDigits, GLYPH } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const panel = (page) => page.locator('.pm-dialog');

test('the panel shows the worked answer, moves by its title bar and keeps its place while hidden', async () => {
  const page = await openPage(browser);
  await ready(page);
  assert.equal(await panel(page).isVisible(), false);
  const p = await pose(page, { range: 3, mode: 2, kind: 0 });
  await page.click(ctl('Button14'));
  assert.equal(await panel(page).isVisible(), true);
  assert.equal(await page.locator('.pm-dialog .pm-title').textContent(), 'おてほん×');
  assert.equal(await page.locator(ctl('SpeedButton1')).textContent(), 'つぎをやる');

  const digits = answerDigits(p.result);
  const boxes = ['Edit4', 'Edit5', 'Edit6', 'Edit7'];
  for (let k = 0; k < 4; ++k) {
    const box = page.locator(answerCtl(boxes[k]));
    if (digits[k] === null) assert.equal(await box.isVisible(), false, boxes[k]);
    else assert.equal(await box.inputValue(), GLYPH[digits[k]], boxes[k]);
  }
  assert.equal(await page.locator(answerCtl('Image5')).getAttribute('data-picture'), 'plus.bmp');
  assert.equal(await page.locator(answerCtl('Image4')).getAttribute('data-picture'), `n${p.upper[3]}.bmp`);

  // Dragged by the title bar.
  const title = await page.locator('.pm-dialog .pm-title').boundingBox();
  const before = await panel(page).boundingBox();
  await page.mouse.move(title.x + 40, title.y + 10);
  await page.mouse.down();
  await page.mouse.move(title.x + 10, title.y + 60, { steps: 5 });
  await page.mouse.up();
  const moved = await panel(page).boundingBox();
  assert.deepEqual([moved.x - before.x, moved.y - before.y], [-30, 50]);

  // Closed by its box; shown again where it was left.
  await page.click('.pm-dialog .pm-close');
  assert.equal(await panel(page).isVisible(), false);
  await page.click(ctl('Button14'));
  const again = await panel(page).boundingBox();
  assert.deepEqual([again.x, again.y], [moved.x, moved.y]);

  // "もどる" hides it; so does the next problem.
  await page.click(answerCtl('Button1'));
  assert.equal(await panel(page).isVisible(), false);
  await page.click(ctl('Button14'));
  assert.equal(await panel(page).isVisible(), true);
  await page.click(ctl('SpeedButton1'));
  assert.equal(await panel(page).isVisible(), false);
  assert.deepEqual(page.errors, []);
});

test('before any problem the show-answer button shows no panel and counts 0', async () => {
  const page = await openPage(browser);
  await ready(page);
  await page.click(ctl('Button14'));
  assert.equal(await panel(page).isVisible(), false);
  assert.equal(await page.locator(ctl('Edit17')).inputValue(), '0');
  assert.equal(await page.locator(ctl('SpeedButton1')).textContent(), 'つぎをやる');
});

test('the panel moves by a finger on its title bar', async () => {
  const page = await openPage(browser, { hasTouch: true });
  await ready(page);
  await pose(page);
  await page.click(ctl('Button14'));
  const title = await page.locator('.pm-dialog .pm-title').boundingBox();
  const before = await panel(page).boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const at = (dx, dy) => [{ x: title.x + 40 + dx, y: title.y + 10 + dy }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0, 0) });
  for (let i = 1; i <= 5; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(-6 * i, 12 * i) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const moved = await panel(page).boundingBox();
  assert.deepEqual([moved.x - before.x, moved.y - before.y], [-30, 60]);
  assert.deepEqual(page.errors, []);
});
