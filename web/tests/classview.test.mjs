// The class view on #kiroku: the three files a teacher collected (はな's
// from a tablet and a desktop, sharing a day's rows, and たろう's with a
// line cut short), picked and dropped, drawn from the program's answer,
// sorted, downloaded as one file and printed on one A4 page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openPage, PAGE_URL } from './helpers.mjs';

const FILES = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'kiroku', 'tests', 'class_files');
const NAMES = ['hana-tablet.csv', 'hana-desktop.csv', 'taro.csv'];
const PATHS = NAMES.map((n) => join(FILES, n));

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function openView() {
  const page = await openPage(browser, { url: PAGE_URL + '#kiroku', timezoneId: 'Asia/Tokyo', width: 1024, height: 768 });
  await page.waitForSelector('html[data-kiroku]', { timeout: 15000 });
  return page;
}

// The view drawn again after something was done on it.
async function drawn(page, act) {
  const before = Number(await page.evaluate(() => document.documentElement.dataset.classView || 0));
  await act();
  await page.waitForFunction((n) => Number(document.documentElement.dataset.classView || 0) > n, before);
}

const column = (page, i) => page.locator(`.pm-c-table tbody tr > :nth-child(${i + 1})`).allTextContents();

test('three picked files make one table, sorted by a header, with who needs help and what was skipped', async () => {
  const page = await openView();
  await drawn(page, () => page.setInputFiles('.pm-c-input', PATHS));
  assert.deepEqual(await page.locator('.pm-c-table thead button').allTextContents(),
    ['なまえ', 'もんだい', '1回目で正かい', '時間', 'くり上がりの1', 'かりた位をへらさない', 'うっかりミス']);
  assert.deepEqual(await column(page, 0), ['+ken', 'たろう', 'はな']);
  assert.deepEqual(await column(page, 1), ['2もん', '3もん', '7もん']);
  assert.deepEqual(await column(page, 2), ['50%', '33%', '43%']);
  assert.equal(await page.locator('.pm-c-summary').textContent(), '3人・12もん（3このファイル）');
  const notice = await page.locator('.pm-c-notice li').allTextContents();
  assert.deepEqual(notice, ['ほかのファイルと同じ 3 行は、1回だけ数えました。',
    '「taro.csv」の 5 行目を読みとばしました（らんの数が 4 こです（14 こ のはず））。']);
  assert.deepEqual(await page.locator('.pm-c-help li').allTextContents(),
    ['くり上がりの1たろう（2）', 'かりた位をへらさないはな（3）', 'うっかりミス+ken（1）、はな（1）']);

  await drawn(page, () => page.click('.pm-c-table th button[data-column="2"]'));
  assert.deepEqual(await column(page, 0), ['+ken', 'はな', 'たろう']);
  assert.equal(await page.locator('.pm-c-table th[aria-sort]').getAttribute('aria-sort'), 'descending');
  await drawn(page, () => page.click('.pm-c-table th button[data-column="2"]'));
  assert.deepEqual(await column(page, 0), ['たろう', 'はな', '+ken']);

  // The merged file: the same header, each row once, the guarded name still guarded.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('.pm-c-csv')]);
  assert.match(download.suggestedFilename(), /^pomurako-kiroku-class-\d{4}-\d\d-\d\d\.csv$/);
  const csv = readFileSync(await download.path(), 'utf8');
  const header = readFileSync(PATHS[0], 'utf8').split('\r\n')[0];
  assert.ok(csv.startsWith(header + '\r\n'));
  assert.equal(csv.split('\r\n').filter(Boolean).length, 1 + 15);
  assert.ok(csv.includes(',"\'+ken",add,'));

  // Printed under a name a saved PDF keeps: the class's, or the child's report's.
  const printing = (button) => page.evaluate((button) => {
    let seen;
    window.print = () => {
      seen = [document.title, document.documentElement.classList.contains('pm-class-printing')];
      window.dispatchEvent(new Event('afterprint'));
    };
    document.querySelector(button).click();
    return [...seen, document.title, document.documentElement.classList.contains('pm-class-printing')];
  }, button);
  const [title, alone, after, still] = await printing('.pm-c-print');
  assert.match(title, /^pomurako-kiroku-class-\d{4}-\d\d-\d\d$/);
  assert.deepEqual([alone, after, still], [true, 'ぽむらこ きろく', false]);
  assert.match((await printing('.pm-k-print'))[0], /^pomurako-kiroku-\d{4}-\d\d-\d\d$/);  // no child in this store

  // Printed: the class alone, on one A4 page.
  await page.evaluate(() => document.documentElement.classList.add('pm-class-printing'));
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.locator('.pm-k-report').isVisible(), false);
  assert.equal(await page.locator('.pm-c-drop').isVisible(), false);
  assert.equal(await page.locator('.pm-c-table').isVisible(), true);
  const pdf = (await page.pdf({ format: 'A4', margin: { top: '12mm', bottom: '12mm', left: '12mm', right: '12mm' } }))
    .toString('latin1');
  assert.equal(pdf.match(/\/Type\s*\/Page[^s]/g).length, 1);
  assert.deepEqual(page.errors, []);
});

test('files dropped on the zone are read the same; a file that is no export is named', async () => {
  const page = await openView();
  const texts = PATHS.map((p) => readFileSync(p, 'latin1'));
  await drawn(page, () => page.evaluate(([texts, names]) => {
    const data = new DataTransfer();
    texts.forEach((t, i) => data.items.add(new File([Uint8Array.from(t, (c) => c.charCodeAt(0))], names[i])));
    data.items.add(new File(['<script>window.injected = 1</script>'], 'page.csv'));
    document.querySelector('.pm-c-drop').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
  }, [texts, NAMES]));
  assert.deepEqual(await column(page, 0), ['+ken', 'たろう', 'はな']);
  assert.ok((await page.locator('.pm-c-notice').textContent())
    .includes('「page.csv」の 1 行目を読みとばしました（ぽむらこのきろくのCSVではありません'));
  assert.equal(await page.evaluate(() => window.injected), undefined);
  assert.equal(await page.locator('#pm-class script').count(), 0);
  assert.deepEqual(page.errors, []);
});
