// Figures for the records in the browser page (prints them; asserts nothing):
//  - the きろく view with 100,000 records of one child, over a year and all
//    of today: from opening the page at #kiroku to the view drawn (it opens
//    on this week), and from pressing each span (4週間, 今学期 and ぜんぶ
//    drawn by weeks) to the view drawn again; the
//    store's own read of the 100,000 rows, for comparison;
//  - the big button's press to verdict, with each judgement written to the
//    store against the store unavailable (the row made, nothing written).
// Medians of several runs in headless Chromium. Run web/build.sh first.
//   node web/bench_kiroku.mjs [runs]
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const web = dirname(fileURLToPath(import.meta.url));
const file = join(web, '..', 'build-web', 'pomurako.html');
if (!existsSync(file)) throw new Error(`${file} is missing: run web/build.sh first`);
const url = pathToFileURL(file).href;
const runs = Number(process.argv[2] || 7);
const ZONE = 'Asia/Tokyo';
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const ms = (x) => `${x.toFixed(1)} ms`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});

// 100,000 rows of one child: over the last `days` days, or all today.
async function seeded(days) {
  const context = await browser.newContext({ viewport: { width: 800, height: 900 }, timezoneId: ZONE });
  const page = await context.newPage();
  await page.goto(url + '#kiroku');
  await page.waitForSelector('html[data-kiroku]');
  const dates = Array.from({ length: days }, (_, i) => new Intl.DateTimeFormat('sv-SE', { timeZone: ZONE })
    .format(new Date(Date.now() - (days - 1 - i) * 86400000)));
  await page.evaluate((dates) => new Promise((resolve, reject) => {
    const open = indexedDB.open('pomurako');
    open.onsuccess = () => {
      const tx = open.result.transaction('records', 'readwrite');
      const store = tx.objectStore('records');
      const perDay = Math.ceil(100000 / dates.length);
      for (let i = 0; i < 100000; ++i) {
        const s = i % perDay, kind = i % 4;
        const time = `${dates[Math.floor(i / perDay)]}T${String(Math.floor(s / 3600) % 24).padStart(2, '0')}:` +
          `${String(Math.floor(s / 60) % 60).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}+09:00`;
        store.add({ time, child: 'たくさん', kind: 'sub', upper: 503, lower: 128, answer: 375,
          entered: kind === 0 ? 375 : 485, result: kind === 0 ? 'right' : 'wrong', marks_right: kind === 0,
          first_try: kind !== 3, seconds: 20 + (i % 30),
          mistake: ['', 'borrow-no-decrement', 'smaller-from-larger', 'fact-slip'][kind],
          column: kind === 0 ? '' : 'tens', note: '十のくらいを1へらしていません。' });
      }
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), dates);
  return { context, page };
}

// The time drawn, and when each step before it ended.
async function openedAt(page) {
  await page.reload();
  await page.waitForFunction(() => window.pomurakoKirokuDrawnAt, null, { timeout: 60000 });
  return page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
    return { drawn: window.pomurakoKirokuDrawnAt, wasm: at('pomurako-wasm'), children: at('pomurako-kiroku-children'),
      rows: at('pomurako-kiroku-rows'), summary: at('pomurako-kiroku-summary') };
  });
}

async function kiroku(days, label) {
  const { context, page } = await seeded(days);
  await openedAt(page);  // warms the caches
  const week = await page.evaluate(() => document.querySelector('.pm-k-figures dd').textContent);
  const open = [], read = [];
  const spans = { '4週間': [], '今学期': [], 'ぜんぶ': [] };
  const press = (span) => page.evaluate((span) => new Promise((resolve) => {
    const before = document.documentElement.dataset.kiroku;
    const t0 = performance.now();
    new MutationObserver((_, observer) => {
      if (document.documentElement.dataset.kiroku === before) return;
      observer.disconnect();
      const last = (name) => performance.getEntriesByName(name).at(-1).startTime;
      resolve([performance.now() - t0, last('pomurako-kiroku-rows') - t0,
        last('pomurako-kiroku-summary') - last('pomurako-kiroku-rows')]);
    }).observe(document.documentElement, { attributes: true });
    [...document.querySelectorAll('.pm-k-span')].find((b) => b.textContent === span).click();
  }), span);
  for (let i = 0; i < runs; ++i) {
    open.push(await openedAt(page));
    for (const span of Object.keys(spans)) spans[span].push(await press(span));
  }
  const all = spans['ぜんぶ'].map((t) => t[0]);
  for (let i = 0; i < runs; ++i) {
    read.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      const open = indexedDB.open('pomurako');
      open.onsuccess = () => {
        const q = open.result.transaction('records').objectStore('records').index('child_time').getAll();
        q.onsuccess = () => { const n = JSON.stringify(q.result).length; open.result.close(); resolve([performance.now() - t0, n]); };
      };
    })));
  }
  await context.close();
  const step = (key) => ms(median(open.map((o) => o[key])));
  console.log(`きろく view, 100,000 records ${label}: opened at #kiroku to drawn ${step('drawn')}` +
    ` (今週: ${week}); ぜんぶ pressed to drawn ${ms(median(all))}; median of ${runs}`);
  console.log(`  each span pressed to drawn (of which the store's read / the program's figuring): ${Object.entries(spans)
    .map(([k, v]) => `${k} ${ms(median(v.map((t) => t[0])))} (${ms(median(v.map((t) => t[1])))} / ` +
      `${ms(median(v.map((t) => t[2])))})`).join(', ')}`);
  console.log(`  opening, each step's end from navigation: program started ${step('wasm')}, children listed ` +
    `${step('children')}, rows read ${step('rows')}, figured by the program ${step('summary')}, drawn ${step('drawn')}`);
  console.log(`  the store's read of all 100,000 rows with JSON.stringify: ${ms(median(read.map((r) => r[0])))}` +
    ` (${(read[0][1] / 1e6).toFixed(1)} MB of JSON)`);
}

await kiroku(365, 'over a year');
await kiroku(1, 'all today');

// ---- press to verdict: the judgement of an untouched problem, from the
// click's event to the verdict picture set, and to the next frame.
const VERDICT_PROBE = () => {
  window.verdicts = [];
  window.addEventListener('click', (e) => {
    const el = e.target.closest && e.target.closest('[data-name="SpeedButton1"]');
    if (!el || el.textContent !== 'はんてい') return;
    const t0 = e.timeStamp;
    const picture = document.querySelector('.pm-window [data-name="Image10"]');
    new MutationObserver((_, observer) => {
      if (!/^batu/.test(picture.dataset.picture || '')) return;
      observer.disconnect();
      const set = performance.now() - t0;
      requestAnimationFrame(() => requestAnimationFrame(() => window.verdicts.push([set, performance.now() - t0])));
    }).observe(picture, { attributes: true, attributeFilter: ['data-picture'] });
  }, true);
};
const NO_STORE = () => { IDBFactory.prototype.open = function () { throw new DOMException('off', 'SecurityError'); }; };

async function verdicts(noStore) {
  const context = await browser.newContext({ viewport: { width: 707, height: 582 }, timezoneId: ZONE });
  const page = await context.newPage();
  await page.addInitScript(noStore ? `(${VERDICT_PROBE})(); (${NO_STORE})();` : `(${VERDICT_PROBE})();`);
  await page.goto(url + '#child=bench');
  await page.waitForSelector('html[data-ready="1"]');
  const button = page.locator('.pm-window [data-name="SpeedButton1"]');
  const restart = page.locator('.pm-window [data-name="Button12"]');
  await button.click();
  const n = runs * 5;
  for (let i = 0; i < n + 3; ++i) {
    await button.click();
    await page.waitForFunction((k) => window.verdicts.length >= k, i + 1);
    await restart.click();
  }
  const times = (await page.evaluate(() => window.verdicts)).slice(3);  // the first ones warm up
  const stored = await page.evaluate(() => new Promise((resolve) => {
    try {
      const open = indexedDB.open('pomurako');
      open.onsuccess = () => {
        const q = open.result.transaction('records').objectStore('records').count();
        q.onsuccess = () => resolve(q.result);
      };
    } catch (e) { resolve(0); }
  }));
  await context.close();
  return { set: median(times.map((t) => t[0])), frame: median(times.map((t) => t[1])), n: times.length, stored };
}

const withStore = await verdicts(false);
const withoutStore = await verdicts(true);
console.log(`press to verdict, written to the store: picture set ${ms(withStore.set)}, next frame ${ms(withStore.frame)}` +
  ` (median of ${withStore.n}; ${withStore.stored} rows stored)`);
console.log(`press to verdict, store unavailable: picture set ${ms(withoutStore.set)}, next frame ${ms(withoutStore.frame)}` +
  ` (median of ${withoutStore.n})`);
console.log(`difference of the medians: picture set ${ms(withStore.set - withoutStore.set)}, ` +
  `next frame ${ms(withStore.frame - withoutStore.frame)}`);
await browser.close();
