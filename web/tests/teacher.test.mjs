// The teacher's page (#teacher): the form's choices become the program's
// link from the site's web address, and its QR code, read back from a
// screenshot, is that link; from file:// no code is made until a web
// address is typed, which is remembered; the printed page is one A4 sheet
// with the code and the words; every target is large enough for a finger.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { launch, openPage, decodedPixels, servePage, PAGE_URL } from './helpers.mjs';

const require = createRequire(import.meta.url);
const jsQR = require('jsqr');

const SITE = 'https://example.school.jp/pomurako/';

let browser, server;
before(async () => {
  browser = await launch();
  server = await servePage();
});
after(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve));
});

async function openTeacher(url = server.pageUrl, size = { width: 1024, height: 768 }) {
  const page = await openPage(browser, { url: url + '#teacher', ...size });
  await page.waitForSelector('html[data-ready="1"] #pm-teacher', { timeout: 15000 });
  return page;
}

// What a phone reads from the code on the screen.
async function readCode(page) {
  const shot = await page.locator('.pm-t-code').screenshot();
  const { data, width, height } = await decodedPixels(page, 'data:image/png;base64,' + shot.toString('base64'));
  const found = jsQR(data, width, height);
  return found ? found.data : null;
}

async function choose(page, set) {
  for (const [name, value] of Object.entries(set)) {
    const input = page.locator(`#pm-teacher [name="${name}"]`);
    if (value === true) await input.check();
    else if (name === 'child' || name === 'base') await input.fill(value);
    else await input.selectOption(value);
  }
}

const cases = [
  { name: 'nothing chosen', set: {}, has: [] },
  { name: 'sub to 100, ten, locked, mute', set: { kind: 'sub', range: '100', carry: 'with', count: '10', lock: true, mute: true },
    has: ['kind=sub', 'range=100', 'carry=with', 'count=10', 'mute', 'lock'] },
  { name: 'add to 20, review, はな', set: { kind: 'add', range: '20', review: true, child: 'はな' },
    has: ['kind=add', 'range=20', 'review', 'child=%E3%81%AF%E3%81%AA'] },
  { name: 'hostile name', set: { child: '"<b>&amp; #x 100% `y`', count: '100' }, has: ['count=100'] },
];

for (const c of cases) {
  test(`served over http, the QR code reads back as the page's own link: ${c.name}`, async () => {
    const page = await openTeacher();
    const site = page.locator('#pm-teacher [name="base"]');
    assert.equal(await site.inputValue(), server.pageUrl);
    assert.ok(await site.evaluate((n) => n.readOnly));
    await choose(page, c.set);
    const link = await page.locator('.pm-t-link').textContent();
    const base = server.pageUrl;
    assert.ok(link === base || link.startsWith(base + '#'), link);
    for (const part of c.has) assert.ok(link.split('#')[1].split('&').includes(part), `${part} in ${link}`);
    assert.equal(await readCode(page), link);
    assert.equal(await page.locator('.pm-t-message').textContent(), '');
    // The drill is not there.
    assert.equal(await page.locator('#stage').isVisible(), false);
    // Following the link starts the drill, not this page.
    if (link !== base) {
      await page.goto(link);
      await page.waitForSelector('.pm-window', { timeout: 15000 });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('from file://, no code until a web address is typed; it is remembered', async () => {
  const page = await openTeacher(PAGE_URL);
  const site = page.locator('#pm-teacher [name="base"]');
  assert.equal(await site.inputValue(), '');
  assert.equal(await site.getAttribute('placeholder'), SITE);
  const said = [];
  for (const typed of ['', 'pomurako.html', PAGE_URL, 'example.school.jp/pomurako/']) {
    await site.fill(typed);
    assert.equal(await page.locator('.pm-t-code').count(), 0, typed);
    assert.equal(await page.locator('.pm-t-link').textContent(), '', typed);
    assert.ok(await page.locator('.pm-t-copy').isDisabled());
    const message = await page.locator('.pm-t-message').textContent();
    // Plain Japanese with the example, never a word of English.
    assert.ok(message.includes(SITE), message);
    assert.doesNotMatch(message.replace(SITE, '').replace(/https?:\/\/|file:\/\//g, ''), /[A-Za-z]{3,}/, message);
    said.push(message);
  }
  assert.equal(new Set(said).size, said.length, 'each mistake has its own advice');
  await choose(page, { base: SITE, kind: 'sub', child: 'はな' });
  const link = `${SITE}#kind=sub&child=%E3%81%AF%E3%81%AA`;
  assert.equal(await page.locator('.pm-t-link').textContent(), link);
  assert.equal(await readCode(page), link);
  assert.equal(await page.locator('.pm-t-message').textContent(), '');
  // Asked once: the next visit has it.
  await page.reload();
  await page.waitForSelector('html[data-ready="1"] #pm-teacher .pm-t-code', { timeout: 15000 });
  assert.equal(await site.inputValue(), SITE);
  assert.equal(await readCode(page), SITE);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a name that cannot be a link makes no link and no code', async () => {
  const page = await openTeacher();
  await page.locator('#pm-teacher [name="child"]').fill('x'.repeat(41));
  assert.equal(await page.locator('.pm-t-link').textContent(), '');
  assert.equal(await page.locator('.pm-t-code').count(), 0);
  assert.ok(await page.locator('.pm-t-copy').isDisabled());
  assert.match(await page.locator('.pm-t-message').textContent(), /名前/);
  await page.close();
});

test('the carry choice is named by the kind, mixed is いろいろ', async () => {
  const page = await openTeacher();
  const label = page.locator('#pm-teacher .pm-t-row:has([name="carry"]) .pm-t-label');
  const named = [];
  for (const kind of ['', 'add', 'sub']) {
    await page.locator('#pm-teacher [name="kind"]').selectOption(kind);
    named.push(await label.textContent());
  }
  assert.deepEqual(named, ['くりあがり・くりさがり', 'くりあがり', 'くりさがり']);
  const items = await page.locator('#pm-teacher [name="carry"] option').allTextContents();
  assert.deepEqual(items.slice(1), ['なし', 'あり', 'いろいろ']);
  await page.close();
});

test('at 1024 × 768 every target is at least 24 px each way, all in view across', async () => {
  for (const url of [server.pageUrl, PAGE_URL]) {
    const page = await openTeacher(url);
    const small = await page.evaluate(() => {
      const out = [];
      const targets = document.querySelectorAll('#pm-teacher :is(a[href], button, input, select, label)');
      for (const node of targets) {
        const r = node.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) continue;  // not shown
        if (r.width < 24 || r.height < 24 || r.right > innerWidth) {
          out.push(`${node.tagName}.${node.className}[${node.name || ''}] ${r.width}×${r.height} at ${r.left}`);
        }
      }
      return { out, count: targets.length, wide: document.documentElement.scrollWidth };
    });
    assert.ok(small.count >= 12, `${small.count} targets`);
    assert.deepEqual(small.out, [], url);
    assert.ok(small.wide <= 1024, `page ${small.wide} px wide`);
    // The big buttons are as large as the drill's.
    const button = await page.locator('.pm-t-print').boundingBox();
    assert.ok(button.height >= 44, `button ${button.height} px high`);
    await page.close();
  }
});

test('printed: one A4 page with the code large and the words', async () => {
  const page = await openTeacher(server.pageUrl, { width: 900, height: 1200 });
  await page.locator('#pm-teacher [name="kind"]').selectOption('sub');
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
