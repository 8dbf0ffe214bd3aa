// The printed sheet from the きろく view: the child's weak kinds as problems
// in the drill's column layout, their answers on a second page, shown over
// the view and printed alone on two A4 pages.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { launch, openPage, PAGE_URL, seedRecords }
  from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const ZONE = 'Asia/Tokyo';
const today = () => new Intl.DateTimeFormat('sv-SE', { timeZone: ZONE }).format(new Date());

const row = (child, kind, upper, lower, mistake, minute) => ({
  time: `${today()}T09:${String(minute).padStart(2, '0')}:00+09:00`, child, kind, upper, lower,
  answer: kind === 'sub' ? upper - lower : upper + lower, entered: 11, result: mistake ? 'wrong' : 'right',
  marks_right: !mistake, first_try: true, seconds: 10, mistake, column: mistake ? 'tens' : '', note: '',
});

async function openView(hash) {
  const page = await openPage(browser, { url: PAGE_URL + hash, timezoneId: ZONE, width: 1024, height: 900 });
  await page.waitForSelector('html[data-kiroku]', { timeout: 15000 });
  return page;
}

// Rows put straight into the page's store, and the view opened on them.
async function seed(page, rows) {
  await seedRecords(page, rows);
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
}

// The sheet opened from its button; what window.print was asked to print.
async function openSheet(page) {
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => {
      window.printed.push(document.title);
      window.dispatchEvent(new Event('afterprint'));
    };
  });
  await page.click('.pm-k-sheet');
  await page.waitForSelector('#pm-sheet .pm-s-page >> nth=1');
  return page.evaluate(() => window.printed);
}

// The problems of one page as drawn: in each problem's group, the sign, the
// digits above it, beside it and the answer's digits below it.
function problemsOf(page, n) {
  return page.locator('#pm-sheet .pm-s-page').nth(n).evaluate((svg) => [...svg.querySelectorAll('.pm-s-problem')]
    .map((g) => {
      const texts = [...g.querySelectorAll('text')].map((t) => ({
        x: Number(t.getAttribute('x')), y: Number(t.getAttribute('y')), text: t.textContent,
        answer: t.classList.contains('pm-s-answer'),
      }));
      const sign = texts.find((t) => t.text === '−' || t.text === '+');
      const digits = texts.filter((t) => /^[0-9]$/.test(t.text));
      const number = (ts) => (ts.length ? Number(ts.sort((a, b) => a.x - b.x).map((t) => t.text).join('')) : null);
      return {
        label: texts.find((t) => !/^[0-9]$/.test(t.text) && t !== sign)?.text,
        sign: sign.text,
        upper: number(digits.filter((t) => !t.answer && t.y < sign.y - 0.01)),
        lower: number(digits.filter((t) => !t.answer && Math.abs(t.y - sign.y) < 0.01)),
        answer: number(digits.filter((t) => t.answer && t.y > sign.y)),
      };
    }));
}

const textsOf = (page, n) => page.locator('#pm-sheet .pm-s-page').nth(n).locator('text').allTextContents();

test('the child\'s weak kinds as a sheet with its answers, printed alone on two A4 pages', async () => {
  const page = await openView('#kiroku&child=' + encodeURIComponent('はな'));
  await seed(page, [
    row('はな', 'sub', 52, 17, 'borrow-no-decrement', 1),
    row('たろう', 'add', 58, 47, 'carry-dropped', 2),
    row('はな', 'sub', 83, 29, 'borrow-no-decrement', 3),
    row('はな', 'add', 3, 4, '', 4),
  ]);
  const printed = await openSheet(page);
  assert.deepEqual(printed, [`pomurako-print-はな-${today()}`]);
  assert.equal(await page.locator('#pm-sheet .pm-s-page').count(), 2);
  const [y, m, d] = today().split('-').map(Number);
  for (const n of [0, 1]) {
    const texts = await textsOf(page, n);
    for (const want of ['はな', 'なまえ', `${y}年${m}月${d}日`]) assert.ok(texts.includes(want), `${want} on page ${n + 1}`);
  }
  assert.equal((await textsOf(page, 0))[0], 'ひっさん プリント');
  assert.equal((await textsOf(page, 1))[0], 'ひっさん プリント　こたえ');

  // はな's kind only: subtractions with a borrow from the tens, up to 100
  // as she did them; no answers on her page, the right ones on the other.
  const sheet = await problemsOf(page, 0);
  const answers = await problemsOf(page, 1);
  assert.equal(sheet.length, 12);
  sheet.forEach((p, i) => {
    const what = `${p.upper} ${p.sign} ${p.lower}`;
    assert.equal(p.label, String.fromCodePoint(0x2460 + i), what);
    assert.equal(p.sign, '−', what);
    assert.equal(p.answer, null, what);
    assert.ok(p.upper % 10 < p.lower % 10 && p.upper <= 100, what);
    assert.deepEqual(answers[i], { ...p, answer: p.upper - p.lower }, what);
  });
  // Squares a pencil fills: at least 10 mm, as drawn on screen.
  const smallest = await page.locator('#pm-sheet .pm-s-square').evaluateAll((rects) =>
    Math.min(...rects.map((r) => Number(r.getAttribute('width')))));
  assert.ok(smallest >= 10, `${smallest} mm`);

  if (process.env.KIROKU_SHOTS) await page.screenshot({ path: `${process.env.KIROKU_SHOTS}/page-sheet.png` });

  // Printed: the sheet alone, A4 without the view's margins.
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.locator('#pm-kiroku').isVisible(), false);
  assert.equal(await page.locator('.pm-s-bar').isVisible(), false);
  const printedPdf = await page.pdf({ preferCSSPageSize: true });
  if (process.env.KIROKU_SHOTS) writeFileSync(`${process.env.KIROKU_SHOTS}/page-sheet.pdf`, printedPdf);
  const pdf = printedPdf.toString('latin1');
  assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g).length, 2);
  // A4, 595 × 842 points, whatever the rounding.
  for (const box of pdf.match(/\/MediaBox \[[^\]]*\]/g)) {
    const [, , w, h] = box.slice(11, -1).trim().split(/\s+/).map(Number);
    assert.ok(Math.abs(w - 595) < 1 && Math.abs(h - 842) < 1, box);
  }
  await page.emulateMedia({ media: 'screen' });

  // Put away: the view as it was.
  await page.click('.pm-s-back');
  assert.equal(await page.locator('#pm-sheet').count(), 0);
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains('pm-sheet-open')), false);
  assert.equal(await page.locator('#pm-kiroku').isVisible(), true);
  assert.deepEqual(page.errors, []);
});

test('without records the address\'s choices; without any child, no sheet', async () => {
  const none = await openView('#kiroku');
  assert.equal(await none.locator('.pm-k-sheet').isDisabled(), true);

  const page = await openView('#kiroku&child=' + encodeURIComponent('たろう') + '&kind=sub&range=100&carry=with');
  await openSheet(page);
  const answers = await problemsOf(page, 1);
  assert.equal(answers.length, 12);
  for (const p of answers) {
    const what = `${p.upper} − ${p.lower}`;
    assert.equal(p.sign, '−', what);
    assert.equal(p.answer, p.upper - p.lower, what);
    assert.ok(p.upper <= 100, what);
  }
  assert.ok((await textsOf(page, 1)).includes('もんだい：ひきざん・100まで・くりさがりあり'));
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#pm-sheet').count(), 0);
  assert.deepEqual(page.errors, []);
});
