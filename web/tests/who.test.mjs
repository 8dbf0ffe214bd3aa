// Who is practising: the question before the drill when the store holds
// named children, the chosen child's records, the address that skips it;
// and the goodbye after おしまい, with its way back to a problem.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pose, clickDigit, bigButton, PAGE_URL, seedRecords, storedRecords }
  from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const SHOTS = process.env.POMURAKO_SHOTS;

const row = (child, time) => ({
  time, child, kind: 'add', upper: 12, lower: 5, answer: 17, entered: 17, result: 'right',
  marks_right: true, first_try: true, seconds: 4, mistake: '', column: '', note: '',
});

// A page whose store holds the default child, けん and, latest, はな.
async function withChildren(options = {}) {
  const page = await openPage(browser, { width: 1024, height: 768, ...options });
  await ready(page);
  await seedRecords(page, [row('', '2026-12-17T08:00:00+09:00'), row('けん', '2026-12-15T09:00:00+09:00'),
    row('はな', '2026-12-16T09:00:00+09:00')]);
  return page;
}

const tiles = (page) => page.locator('.pm-who-tile').evaluateAll((els) => els.map((e) => [e.dataset.child, e.textContent]));

test('no named child in the store: the drill starts at once', async () => {
  const page = await openPage(browser);
  await ready(page);
  await seedRecords(page, [row('', '2026-12-16T09:00:00+09:00')]);
  await page.reload();
  await ready(page);
  assert.equal(await page.locator('.pm-who').count(), 0);
  assert.equal(await page.title(), 'ぽむらこ　Ver.2.00');
  assert.deepEqual(page.errors, []);
});

test('a tile chosen: the drill writes that child\'s records and says whose', async () => {
  const page = await withChildren();
  await page.reload();
  await page.waitForSelector('.pm-who-tile');
  assert.deepEqual(await tiles(page), [['はな', 'はな'], ['けん', 'けん'], ['', '（なまえなし）']]);
  assert.equal(await page.locator('.pm-who h1').textContent(), 'だれがやる？');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.child), 'はな', 'the first tile has the focus');
  assert.equal(await page.locator('html[data-ready="1"]').count(), 0, 'no drill before the choice');
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/page-who.png` });
  await page.click('.pm-who-tile[data-child="けん"]');
  await ready(page);
  assert.equal(await page.locator('.pm-who').count(), 0);
  assert.equal(await page.title(), 'ぽむらこ　Ver.2.00 － けん');
  const p = await pose(page, { range: 1 });
  await clickDigit(page, 'Edit12', p.result % 10);
  await page.click(ctl('SpeedButton1'));
  await page.waitForFunction(() => document.querySelector('.pm-window [data-name="Image10"]').dataset.picture);
  let rows = [];
  for (let i = 0; i < 30 && rows.length < 4; ++i) rows = await storedRecords(page);
  assert.deepEqual(rows.map((r) => r.child).sort(), ['', 'けん', 'けん', 'はな']);
  const judged = rows.find((r) => r.child === 'けん' && r.time > '2026-12-15T09:00:00+09:00');
  assert.equal(judged.upper, Number(p.upper.map((d) => (d === null ? '' : d)).join('')));
  assert.deepEqual(page.errors, []);
});

test('a new name: refused with the reason, then taken', async () => {
  const page = await withChildren();
  await page.reload();
  await page.waitForSelector('.pm-who-tile');
  await page.keyboard.press('Tab');
  await page.click('.pm-who-new button');
  assert.equal(await page.locator('.pm-who-refusal').textContent(), 'なまえを いれてください。');
  await page.fill('.pm-who-new input', 'x'.repeat(41));
  await page.press('.pm-who-new input', 'Enter');
  assert.equal(await page.locator('.pm-who-refusal').textContent(), 'なまえは 40もじまでです。');
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/page-who-refused.png` });
  await page.fill('.pm-who-new input', '\u3000ゆう ');
  await page.press('.pm-who-new input', 'Enter');
  await ready(page);
  assert.equal(await page.title(), 'ぽむらこ　Ver.2.00 － ゆう');
  assert.deepEqual(page.errors, []);
});

test('#child= skips the question', async () => {
  const page = await withChildren();
  // The page reloads itself when its address changes.
  await Promise.all([page.waitForEvent('load'), page.goto(PAGE_URL + '#child=%E3%81%AF%E3%81%AA')]);
  await ready(page);
  assert.equal(await page.locator('.pm-who').count(), 0);
  assert.equal(await page.title(), 'ぽむらこ　Ver.2.00 － はな');
});

test('おしまい: a goodbye that random taps cannot leave, and the way back to a problem', async () => {
  const page = await openPage(browser, { width: 1024, height: 768, hasTouch: true });
  await ready(page);
  await pose(page, { range: 1 });
  await page.click(ctl('Button13'));
  await page.waitForSelector('#pm-goodbye:not([hidden])');
  assert.equal(await page.locator('.pm-window').first().isVisible(), false);
  assert.equal(await page.locator('#pm-goodbye p').textContent(), 'またね！');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'pm-again', 'the button has the focus');
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/page-goodbye.png` });
  // Taps everywhere but on the button: the goodbye stays, nothing else shows.
  const b = await page.locator('#pm-again').boundingBox();
  let seed = 7;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  for (let i = 0; i < 60; ++i) {
    const x = random() * 1024, y = random() * 768;
    if (x > b.x - 2 && x < b.x + b.width + 2 && y > b.y - 2 && y < b.y + b.height + 2) continue;
    await page.touchscreen.tap(x, y);
  }
  for (const key of ['Escape', 'Tab', 'ArrowLeft']) await page.keyboard.press(key);
  assert.equal(await page.locator('#pm-goodbye').isVisible(), true);
  await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  await page.waitForSelector('#pm-goodbye', { state: 'hidden' });
  assert.equal(await bigButton(page), 'はんてい', 'a problem is posed');
  assert.equal(await page.locator(ctl('Edit17')).inputValue(), '', 'counted from the start again');
  // And once more by the keyboard.
  await page.click(ctl('Button13'));
  await page.waitForSelector('#pm-goodbye:not([hidden])');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#pm-goodbye', { state: 'hidden' });
  assert.equal(await bigButton(page), 'はんてい');
  assert.deepEqual(page.errors, []);
});
