// The teacher's page (#teacher): the form's choices become the program's
// link, and its QR code, read back from a screenshot, is that link; the
// printed page is one A4 sheet with the code and the words.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { launch, openPage, decodedPixels, PAGE_URL } from './helpers.mjs';

const require = createRequire(import.meta.url);
const jsQR = require('jsqr');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function openTeacher() {
  const page = await openPage(browser, { url: PAGE_URL + '#teacher', width: 900, height: 1200 });
  await page.waitForSelector('#pm-teacher .pm-t-code', { timeout: 15000 });
  return page;
}

// What a phone reads from the code on the screen.
async function readCode(page) {
  const shot = await page.locator('.pm-t-code').screenshot();
  const { data, width, height } = await decodedPixels(page, 'data:image/png;base64,' + shot.toString('base64'));
  const found = jsQR(data, width, height);
  return found ? found.data : null;
}

const cases = [
  { name: 'nothing chosen', set: {}, has: [] },
  { name: 'sub to 100, ten, locked, mute', set: { kind: '1', range: '2', carry: '1', count: '10', lock: true, mute: true },
    has: ['kind=sub', 'range=100', 'carry=with', 'count=10', 'mute', 'lock'] },
  { name: 'add to 20, review, はな', set: { kind: '0', range: '1', review: true, child: 'はな' },
    has: ['kind=add', 'range=20', 'review', 'child=%E3%81%AF%E3%81%AA'] },
  { name: 'hostile name', set: { child: '"<b>&amp; #x 100% `y`', count: '100' }, has: ['count=100'] },
];

for (const c of cases) {
  test(`the QR code reads back as the shown link: ${c.name}`, async () => {
    const page = await openTeacher();
    for (const [name, value] of Object.entries(c.set)) {
      const input = page.locator(`#pm-teacher [name="${name}"]`);
      if (value === true) await input.check();
      else if (name === 'child') await input.fill(value);
      else await input.selectOption(value);
    }
    const link = await page.locator('.pm-t-link').textContent();
    const base = PAGE_URL;
    assert.ok(link === base || link.startsWith(base + '#'), link);
    for (const part of c.has) assert.ok(link.split('#')[1].split('&').includes(part), `${part} in ${link}`);
    assert.equal(await readCode(page), link);
    // The drill is not there.
    assert.equal(await page.locator('#stage').isVisible(), false);
    // Following the link starts the drill, not this page.
    if (link !== base) {
      await page.goto(link);
      await page.waitForSelector('.pm-window', { timeout: 15000 });
    }
    await page.close();
  });
}

test('a name that cannot be a link makes no link and no code', async () => {
  const page = await openTeacher();
  await page.locator('#pm-teacher [name="child"]').fill('x'.repeat(41));
  assert.equal(await page.locator('.pm-t-link').textContent(), '');
  assert.equal(await page.locator('.pm-t-code').count(), 0);
  assert.ok(await page.locator('.pm-t-copy').isDisabled());
  await page.close();
});

test('printed: one A4 page with the code large and the words', async () => {
  const page = await openTeacher();
  await page.locator('#pm-teacher [name="kind"]').selectOption('1');
  await page.locator('#pm-teacher [name="mute"]').check();
  const words = await page.locator('.pm-t-words').textContent();
  assert.ok(words.length > 0);
  const pdf = (await page.pdf({ preferCSSPageSize: true })).toString('latin1');
  assert.match(pdf, /\/Count 1\b/);
  // A4 in points, as Chromium rounds it (594.96 × 841.92).
  assert.match(pdf, /\/MediaBox \[0 0 59[45](\.\d+)? 84[12](\.\d+)?\]/);
  await page.emulateMedia({ media: 'print' });
  const side = await page.locator('.pm-t-code').evaluate((n) => n.getBoundingClientRect().width);
  assert.ok(side > 400, `code ${side}px wide when printed`);
  assert.equal(await page.locator('.pm-t-form').isVisible(), false);
  assert.equal(await page.locator('.pm-t-words').isVisible(), true);
  await page.close();
});
