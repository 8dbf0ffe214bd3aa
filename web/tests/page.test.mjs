// What the page says when it cannot run, and when a picture is missing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pageWithout, pose, PAGE_URL } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

for (const [feature, init] of [
  ['WebAssembly', () => { delete window.WebAssembly; }],
  ['Pointer Events', () => { delete window.PointerEvent; }],
]) {
  test(`without ${feature} the page says so in Japanese instead of showing the window`, async () => {
    const page = await openPage(browser, { init });
    const text = await page.locator('.pm-notice').textContent();
    assert.match(text, /このブラウザでは ぽむらこ をつかえません。/);
    assert.ok(text.includes(feature));
    assert.equal(await page.locator('.pm-window').count(), 0);
  });
}

test('an engine without native base64 (older WebKit and Firefox) still starts the program and poses a problem', async () => {
  const page = await openPage(browser, { init: () => { delete Uint8Array.fromBase64; } });
  await ready(page);
  assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), 'undefined');
  const { upper, lower, sign } = await pose(page);
  assert.ok(upper.some((d) => d !== null) && lower.some((d) => d !== null), 'the problem\'s digits are shown');
  assert.match(sign, /^(plus|minus)\.bmp$/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('without JavaScript the page says so', async () => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  assert.match(await page.locator('noscript').textContent(), /JavaScript/);
  await context.close();
});

test('a picture missing from the page is reported in a box captioned ぽむらこ and the problem withdrawn', async () => {
  const page = await openPage(browser, { url: pageWithout('mascot.bmp') });
  await ready(page);
  await page.click(ctl('SpeedButton1'));
  const box = page.locator('#pm-error');
  assert.equal(await box.isVisible(), true);
  assert.equal(await page.locator('#pm-error-title').textContent(), 'ぽむらこ');
  assert.equal(await page.locator('#pm-error-text').textContent(),
    '画像ファイルを読み込めませんでした。\nmascot.bmp\nファイルが見つかりません。');
  await page.click('#pm-error-ok');
  assert.equal(await box.isVisible(), false);
  assert.equal(await page.locator(ctl('SpeedButton1')).textContent(), 'はじめる');
  assert.equal(await page.locator(ctl('Edit12')).isVisible(), false);
  assert.equal(await page.locator(ctl('Image5')).isVisible(), false);
});

test('controls carry the names a screen reader says, pictures what they show', async () => {
  const page = await openPage(browser);
  await ready(page);
  await page.click(ctl('SpeedButton1'));
  assert.equal(await page.locator(ctl('Edit12')).getAttribute('aria-label'), 'こたえ　一のくらい');
  assert.equal(await page.locator(ctl('Button11')).getAttribute('aria-label'), 'けすせんのカード　／');
  const ones = page.locator(ctl('Image4')).or(page.locator(ctl('Image9')));
  for (const label of await ones.evaluateAll((els) => els.map((e) => [e.getAttribute('role'), e.getAttribute('aria-label')])))
    assert.match(label.join(' '), /^img (上|下)のかず　一のくらい　[０-９]$/);
  assert.equal(await page.locator('#pm-live').getAttribute('aria-live'), 'polite');
});
