// The records: each judgement kept in the browser's storage under the child
// the address names, the きろく view drawn from them by the program, the
// export, deleting, and a store that cannot be written.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { launch, openPage, ready, ctl, poseUntil, clickDigit, value, picture, PAGE_URL, ANSWER_SQUARES, seedRecords,
  storedRecords }
  from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const ZONE = 'Asia/Tokyo';
// A date in the page's zone, n days before today.
const dateBefore = (n) => new Intl.DateTimeFormat('sv-SE', { timeZone: ZONE })
  .format(new Date(Date.now() - n * 86400000));

// The Monday of a date's week.
const mondayOf = (date) => {
  const day = new Date(date + 'T00:00:00Z');
  return new Date(day - ((day.getUTCDay() + 6) % 7) * 86400000).toISOString().slice(0, 10);
};

const row = (child, time, more = {}) => ({
  time, child, kind: 'sub', upper: 503, lower: 128, answer: 375, entered: 485, result: 'wrong',
  marks_right: false, first_try: true, seconds: 30, mistake: 'borrow-no-decrement', column: 'tens',
  note: '十のくらいを1へらしていません。', ...more,
});

async function openView(hash = '#kiroku', options = {}) {
  const page = await openPage(browser, { url: PAGE_URL + hash, timezoneId: ZONE, ...options });
  await page.waitForSelector('html[data-kiroku]', { timeout: 15000 });
  return page;
}

// The view drawn again after something on it was pressed.
async function redrawn(page, press) {
  const before = Number(await page.evaluate(() => document.documentElement.dataset.kiroku));
  await press();
  await page.waitForFunction((n) => Number(document.documentElement.dataset.kiroku) > n, before);
}

// The file is named after its child when it holds one child's rows only.
async function exportCsv(page, child = '') {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('.pm-k-csv')]);
  const name = child ? `${child}-` : '';
  assert.match(download.suggestedFilename(), new RegExp(`^pomurako-kiroku-${name}\\d{4}-\\d\\d-\\d\\d\\.csv$`));
  return readFileSync(await download.path(), 'utf8');
}

// A two-digit subtraction with a borrow from the tens, answered with ten
// added to the ones and the tens never reduced.
async function answerWithoutDecrement(page) {
  const p = await poseUntil(page, { range: 2, mode: 1, kind: 1 },
    (q) => q.upper[3] < q.lower[3] && q.upper[2] > (q.lower[2] ?? 0));
  const tens = p.upper[2] - (p.lower[2] ?? 0), ones = p.upper[3] + 10 - p.lower[3];
  await clickDigit(page, ANSWER_SQUARES[2], tens);
  await clickDigit(page, ANSWER_SQUARES[3], ones);
  return { upper: p.upper[2] * 10 + p.upper[3], entered: tens * 10 + ones };
}

test('a wrong subtraction played on the page is kept under the child, survives a reload and is exported', async () => {
  const page = await openPage(browser, { url: PAGE_URL + '#child=%E3%83%86%E3%82%B9%E3%83%88', timezoneId: 'Asia/Kolkata' });
  await ready(page);
  const played = await answerWithoutDecrement(page);
  await page.click(ctl('SpeedButton1'));
  assert.equal(await picture(page, 'Image10'), 'batu1.bmp');
  await page.reload();
  await ready(page);
  await page.goto(PAGE_URL + '#kiroku');
  await page.waitForSelector('html[data-kiroku]');
  assert.deepEqual(await page.locator('.pm-k-child option').allTextContents(), ['テスト']);
  const csv = await exportCsv(page, 'テスト');
  assert.ok(csv.startsWith('\uFEFFtime,child,kind,upper,lower,answer,entered,result,marks_right,first_try,'));
  const lines = csv.trim().split('\r\n');
  assert.equal(lines.length, 2);
  const f = lines[1].split(',');
  assert.equal(f[1], 'テスト');
  assert.equal(f[2], 'sub');
  assert.equal(Number(f[3]), played.upper);
  assert.equal(Number(f[6]), played.entered);
  assert.equal(f[7], 'wrong');
  assert.equal(f[9], '1');
  assert.equal(f[11], 'borrow-no-decrement');
  assert.equal(f[12], 'tens');
  // The local time with the offset of the browser's zone, half hours too.
  assert.match(f[0], /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+05:30$/);
  assert.equal(f[0].slice(0, 10), new Intl.DateTimeFormat('sv-SE', { timeZone: 'Asia/Kolkata' }).format(new Date()));
  assert.deepEqual(page.errors, []);
});

// The page's warnings from its first moment on.
const recordWarnings = () => {
  window.warnings = [];
  const warn = console.warn;
  console.warn = (...words) => { window.warnings.push(words.join(' ')); warn.apply(console, words); };
};

for (const [how, init] of [
  ['the store cannot be opened', () => {
    IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); };
  }],
  ['opening the store fails later', () => {
    IDBFactory.prototype.open = function () {
      const request = { error: new DOMException('broken', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror());
      return request;
    };
  }],
  ['every write is refused', () => {
    IDBObjectStore.prototype.add = function () { throw new DOMException('full', 'QuotaExceededError'); };
  }],
]) {
  test(`when ${how} the drill still judges, and it is said once outside the window`, async () => {
    const page = await openPage(browser, { url: PAGE_URL + '#child=a', timezoneId: ZONE,
      init: `(${recordWarnings})(); (${init})();` });
    await ready(page);
    for (let i = 0; i < 2; ++i) {
      await answerWithoutDecrement(page);
      await page.click(ctl('SpeedButton1'));
      assert.equal(await picture(page, 'Image10'), 'batu1.bmp');
      assert.equal(await value(page, 'Edit8'), 'こたえがちがうよ。');
    }
    const warnings = await page.evaluate(() => window.warnings);
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /きろくを保存できませんでした/);
    assert.equal(await page.locator('.pm-window').isVisible(), true);
    assert.equal(await page.getByText('きろくを保存できませんでした').count(), 0);

    await page.goto(PAGE_URL + '#kiroku');
    await page.waitForSelector('html[data-kiroku]');
    const notice = page.getByText('きろくを保存できませんでした');
    assert.equal(await notice.count(), 1);
    assert.equal(await notice.isVisible(), true);
    assert.deepEqual(page.errors, []);
  });
}

test('an empty store: a friendly line, and nothing to export or delete', async () => {
  const page = await openView();
  assert.equal(await page.title(), 'ぽむらこ きろく');
  assert.equal(await page.locator('h1').textContent(), 'ぽむらこ きろく');
  assert.equal(await page.locator('.pm-k-empty').textContent(), 'まだきろくがありません。');
  assert.equal(await page.locator('.pm-window').count(), 0);
  assert.equal(await page.locator('.pm-k-csv').isDisabled(), true);
  assert.equal(await page.locator('.pm-k-remove').isDisabled(), true);
  assert.equal(await page.locator('.pm-k-notice').isVisible(), false);
  assert.deepEqual(page.errors, []);
});

test('100,000 records: the chart and the mistakes of all of them, figured by the program', async () => {
  const page = await openView();
  const dates = Array.from({ length: 60 }, (_, i) => dateBefore(59 - i));
  // Of each four problems: one right, two borrows without decrement, one fact slip.
  await page.evaluate(({ dates, base }) => new Promise((resolve, reject) => {
    const open = indexedDB.open('pomurako');
    open.onsuccess = () => {
      const tx = open.result.transaction('records', 'readwrite');
      const store = tx.objectStore('records');
      for (let i = 0; i < 100000; ++i) {
        const s = i % 1600, kind = i % 4;
        const time = `${dates[Math.floor(i / 1700) % 60]}T${String(6 + Math.floor(s / 100)).padStart(2, '0')}:` +
          `${String(Math.floor((s % 100) / 2)).padStart(2, '0')}:${String((s % 2) * 30).padStart(2, '0')}+09:00`;
        store.add({ ...base, time, child: 'たくさん', result: kind === 0 ? 'right' : 'wrong',
          mistake: ['', 'borrow-no-decrement', 'borrow-no-decrement', 'fact-slip'][kind],
          column: kind === 0 ? '' : 'tens', marks_right: kind === 0, entered: kind === 0 ? 375 : 485 });
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), { dates, base: row('', '') });
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
  await redrawn(page, () => page.click('.pm-k-span >> text=ぜんぶ'));
  assert.match(await page.locator('.pm-k-heading').textContent(), /^たくさん　ぜんぶ（\d{4}年\d+月\d+日〜(\d{4}年)?\d+月\d+日）$/);
  assert.deepEqual(await page.locator('.pm-k-figures dd').allTextContents(), ['100000もん', '25000もん（25%）', '50000分']);
  // Sixty days are drawn by weeks, Monday to Sunday, the week of today included.
  const weeks = (from, to) => (Date.parse(mondayOf(to)) - Date.parse(mondayOf(from))) / (7 * 86400000) + 1;
  assert.equal(await page.locator('.pm-k-chart').getAttribute('data-weekly'), 'true');
  assert.equal(await page.locator('.pm-k-chart .pm-k-bar').count(), weeks(dates[0], dateBefore(0)));
  assert.equal(await page.locator('.pm-k-chart .pm-k-dot').count(), new Set(dates.slice(0, 59).map(mondayOf)).size);
  assert.deepEqual(await page.locator('.pm-k-mistake').evaluateAll((els) => els.map((e) => e.dataset.code)),
    ['borrow-no-decrement', 'fact-slip']);
  const first = page.locator('.pm-k-mistake').first();
  assert.equal(await first.locator('.pm-k-mistake-title').textContent(), 'くり下がりで、かりた位を1へらしていない');
  assert.equal(await first.locator('.pm-k-count').textContent(), '50000回');
  // The example as on paper, the tens column marked, beside the right
  // answer with its marks (the record does not say which marks the child wrote).
  const rowsOf = (side) => first.locator(`${side} .pm-k-sum tr`).evaluateAll((trs) => trs.map((tr) => tr.textContent));
  assert.deepEqual(await rowsOf('.pm-k-child-side'), ['', '503', '−128', '485']);
  assert.deepEqual(await rowsOf('.pm-k-right-side'), ['49', '503', '−128', '375']);
  assert.deepEqual(await first.locator('.pm-k-child-side .pm-k-sum-answer td').evaluateAll(
    (tds) => tds.map((td) => td.classList.contains('pm-k-wrong'))), [false, false, true, false]);
  assert.equal(await first.locator('.pm-k-child-side .pm-k-mark').count(), 2);  // where the marks go, empty
  assert.deepEqual(await first.locator('.pm-k-right-side .pm-k-struck').allTextContents(), ['5', '0']);
  assert.deepEqual(page.errors, []);
});

test('deleting asks first: cancel keeps everything, OK removes only that child', async () => {
  const page = await openView('#kiroku&child=%E3%81%82');
  const today = dateBefore(0);
  await seedRecords(page, [row('あ', `${today}T09:00:00+09:00`), row('あ', `${today}T09:01:00+09:00`),
    row('い', `${today}T09:02:00+09:00`), row('', `${today}T09:03:00+09:00`)]);
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
  assert.deepEqual(await page.locator('.pm-k-child option').allTextContents(), ['（なまえなし）', 'あ', 'い']);
  assert.equal(await page.locator('.pm-k-child').inputValue(), 'あ');

  let asked = '';
  page.once('dialog', (d) => { asked = d.message(); d.dismiss(); });
  await page.click('.pm-k-remove');
  assert.match(asked, /^「あ」のきろくを、すべてけします。/);
  assert.equal((await storedRecords(page)).length, 4);

  page.once('dialog', (d) => d.accept());
  await redrawn(page, () => page.click('.pm-k-remove'));
  assert.deepEqual((await storedRecords(page)).map((r) => r.child).sort(), ['', 'い']);
  assert.deepEqual(await page.locator('.pm-k-child option').allTextContents(), ['（なまえなし）', 'い']);
  assert.deepEqual(page.errors, []);
});

test('a stored row the program cannot read leaves out that row alone, never the whole view', async () => {
  const page = await openView('#kiroku&child=' + encodeURIComponent('はな'));
  const today = dateBefore(0);
  // A later version's nested value and an unknown time are read; a number
  // that is text cannot be a problem, so only that row is left out.
  await seedRecords(page, [row('はな', `${today}T09:00:00+09:00`),
    row('はな', `${today}T09:01:00+09:00`, { extra: { a: [1, 2], b: { c: null } } }),
    row('はな', `${today}T09:02:00+09:00`, { seconds: null }),
    row('はな', `${today}T09:03:00+09:00`, { upper: 'x' })]);
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
  assert.equal(await page.locator('.pm-k-empty').isVisible(), false);
  assert.match(await page.locator('.pm-k-heading').textContent(), /^はな　今週（/);
  assert.equal(await page.locator('.pm-k-figures dd').first().textContent(), '3もん');
  const csv = await exportCsv(page, 'はな');
  assert.equal(csv.trim().split('\r\n').length, 4, csv);
  assert.deepEqual(page.errors, []);
});

const HOSTILE = ['"quoted"', 'a,b', '<script>window.injected=1</script>', '<img src=x onerror="window.injected=1">',
  'はな🌸', "O'Neil & co"];

test('children\'s names are shown as text, never as markup', async () => {
  const page = await openView();
  const today = dateBefore(0);
  await seedRecords(page, HOSTILE.map((name, i) => row(name, `${today}T10:0${i}:00+09:00`)));
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
  const options = await page.locator('.pm-k-child option').allTextContents();
  assert.deepEqual([...options].sort(), [...HOSTILE].sort());
  for (const name of HOSTILE) {
    await redrawn(page, () => page.selectOption('.pm-k-child', name));
    assert.ok((await page.locator('.pm-k-heading').textContent()).startsWith(`${name}　今週（`));
  }
  assert.equal(await page.locator('#pm-kiroku script, #pm-kiroku img').count(), 0);
  assert.equal(await page.evaluate(() => window.injected), undefined);
  const csv = await exportCsv(page);
  assert.ok(csv.includes('+09:00,"""quoted""",sub,'));
  assert.ok(csv.includes('+09:00,"a,b",sub,'));
  assert.deepEqual(page.errors, []);
});

test('a hostile name in the address is the child\'s name, kept as it was', async () => {
  const name = '"a,b"<script>window.injected=1</script>';
  const page = await openPage(browser, { url: PAGE_URL + '#child=' + encodeURIComponent(name), timezoneId: ZONE });
  await ready(page);
  await answerWithoutDecrement(page);
  await page.click(ctl('SpeedButton1'));
  assert.deepEqual((await storedRecords(page)).map((r) => r.child), [name]);
  assert.equal(await page.evaluate(() => window.injected), undefined);
});

// What the program reads from the address: the view shows the child it names.
for (const [hash, child] of [
  ['#kiroku&child=%E3%81%AF%E3%81%AA', 'はな'],
  ['#kiroku&child=はな&kind=sub&range=100', 'はな'],
  ['#kind=sub&kiroku&child=a%2', 'a%2'],
  ['#kiroku&child=%22%2C%3Cb%3E%26', '",<b>&'],
  ['#kiroku&child=' + 'x'.repeat(41), null],
  ['#kiroku&child=a%0Ab', null],
  ['#kiroku', null],
]) {
  test(`the address ${hash.slice(0, 40)} names ${child === null ? 'no child' : child}`, async () => {
    const page = await openView(hash);
    if (child === null) {
      assert.equal(await page.locator('.pm-k-child option').count(), 0);
      assert.equal(await page.locator('.pm-k-empty').textContent(), 'まだきろくがありません。');
    } else {
      assert.equal(await page.locator('.pm-k-child').inputValue(), child);
      assert.ok((await page.locator('.pm-k-heading').textContent()).startsWith(`${child}　今週（`));
    }
  });
}

// Six kinds over several weeks with a gap, one of them a right answer with
// an extra carried 1.
const KINDS = [
  { mistake: 'fact-slip', kind: 'add', upper: 256, lower: 131, answer: 387, entered: 386, column: 'ones', marks_right: true },
  { mistake: 'carry-dropped', kind: 'add', upper: 38, lower: 47, answer: 85, entered: 75, column: 'tens' },
  { mistake: 'smaller-from-larger', kind: 'sub', upper: 52, lower: 17, answer: 35, entered: 45, column: 'ones' },
  { mistake: 'borrow-no-decrement' },
  { mistake: 'marks-missing', kind: 'add', upper: 32, lower: 41, answer: 73, entered: 73, column: 'tens', result: 'right',
    note: '答えは正しいです。十のくらいの上の小さなマスに、いらない数字が書いてあります。' },
  { mistake: 'unknown', kind: 'sub', upper: 700, lower: 258, answer: 442, entered: 111, column: 'hundreds' },
];

function weeksOfRows() {
  const rows = [];
  // Practice 20 to 27 days ago and in the last 6 days; nothing between.
  for (const [n, daysAgo] of [[3, 27], [2, 25], [2, 20], [1, 6], [1, 2], [1, 0]]) {
    KINDS.forEach((k, i) => {
      for (let j = 0; j < (i === 0 ? n * 2 : n); ++j)
        rows.push(row('はな', `${dateBefore(daysAgo)}T1${i}:0${j}:00+09:00`, k));
    });
  }
  return rows.sort((a, b) => a.time.localeCompare(b.time));
}

test('four weeks with a gap: days on the calendar, every kind with its weeks, the extra mark said', async () => {
  const page = await openView('#kiroku&child=%E3%81%AF%E3%81%AA', { width: 1024, height: 900 });
  await seedRecords(page, weeksOfRows());
  await page.reload();
  await page.waitForSelector('html[data-kiroku]');
  await redrawn(page, () => page.click('.pm-k-span >> text=4週間'));
  const days = (Date.parse(dateBefore(0)) - Date.parse(mondayOf(dateBefore(21)))) / 86400000 + 1;
  assert.equal(await page.locator('.pm-k-chart .pm-k-bar').count(), days);
  assert.equal(await page.locator('.pm-k-chart').getAttribute('data-weekly'), 'false');
  // The days between stay empty: no dot, a bar of no height.
  const dots = await page.locator('.pm-k-chart .pm-k-dot').count();
  assert.ok(dots >= 3 && dots <= 6, `${dots} days with problems`);
  // The same percent axis as the desktop's: every 20 %.
  assert.deepEqual(await page.locator('.pm-k-chart text.pm-k-percent-label').allTextContents(),
    ['0%', '20%', '40%', '60%', '80%', '100%', '1回目で正かい（%）']);

  const codes = await page.locator('.pm-k-mistake').evaluateAll((els) => els.map((e) => e.dataset.code));
  assert.equal(codes.length, KINDS.length);
  assert.equal(codes[0], 'fact-slip');  // the most frequent first
  assert.ok(codes.includes('marks-extra'));
  const extra = page.locator('.pm-k-mistake[data-code="marks-extra"]');
  assert.match(await extra.locator('.pm-k-mistake-title').textContent(), /よけいな/);
  assert.equal(await extra.locator('.pm-k-child-side .pm-k-mark-extra').count(), 1);
  assert.equal(await extra.locator('.pm-k-wrong').count(), 0);  // the right answer is not marked wrong
  // Each kind's count in each of the four weeks.
  const weeks = await page.locator('.pm-k-mistake[data-code="carry-dropped"] .pm-k-weeks').textContent();
  assert.match(weeks, /^週ごと: \d+・\d+・\d+・\d+$/);
  assert.equal(await page.locator('.pm-k-mistake[data-code="carry-dropped"] .pm-k-trend rect').count(), 4);
  if (process.env.KIROKU_SHOTS) await page.screenshot({ path: `${process.env.KIROKU_SHOTS}/page-weeks.png`, fullPage: true });

  // Printed: one A4 page.
  await page.emulateMedia({ media: 'print' });
  const pdf = await page.pdf({ format: 'A4', printBackground: true });
  const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.equal(pages, 1);
  if (process.env.KIROKU_SHOTS) await page.screenshot({ path: `${process.env.KIROKU_SHOTS}/page-print.png`, fullPage: true });
  assert.deepEqual(page.errors, []);
});

test('a record judged in another tab shows in the open view, on the same child and span', async () => {
  const view = await openView('#kiroku&child=%E3%81%82');
  const today = dateBefore(0);
  await seedRecords(view, [row('あ', `${today}T09:00:00+09:00`), row('い', `${today}T09:01:00+09:00`)]);
  await view.reload();
  await view.waitForSelector('html[data-kiroku]');
  await redrawn(view, () => view.click('.pm-k-span >> text=今学期'));
  assert.equal(await view.locator('.pm-k-figures dd').first().textContent(), '1もん');

  const drill = await view.context().newPage();
  await drill.goto(PAGE_URL + '#child=%E3%81%82');
  await ready(drill);
  await answerWithoutDecrement(drill);
  await drill.click(ctl('SpeedButton1'));
  await view.waitForFunction(() => document.querySelector('.pm-k-figures dd')?.textContent === '2もん',
    null, { timeout: 10000 });
  assert.equal(await view.locator('.pm-k-child').inputValue(), 'あ');
  assert.equal(await view.locator('.pm-k-span[aria-pressed="true"]').textContent(), '今学期');
  assert.deepEqual(view.errors, []);
});
