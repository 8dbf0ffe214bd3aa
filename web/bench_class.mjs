// Figures for the class view in the browser page (prints them; asserts
// nothing): 40 children's CSV files of 2,000 records each, picked at once
// on #kiroku, from handing them to the file input to the table drawn (and
// the part of it until every file's bytes are in the program), and a
// click on a column's header to the table drawn again. Medians of several
// runs in headless Chromium. Run web/build.sh first.
//   node web/bench_class.mjs [runs]
import { existsSync, mkdtempSync, writeFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const web = dirname(fileURLToPath(import.meta.url));
const file = join(web, '..', 'build-web', 'pomurako.html');
if (!existsSync(file)) throw new Error(`${file} is missing: run web/build.sh first`);
const url = pathToFileURL(file).href;
const runs = Number(process.argv[2] || 5);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const ms = (x) => `${x.toFixed(1)} ms`;

// The export's own form: byte-order mark, header, CRLF; a mistake in every
// fourth problem, each put right on a second try.
const HEADER = 'time,child,kind,upper,lower,answer,entered,result,marks_right,first_try,seconds,mistake,column,note';
const KINDS = ['borrow-no-decrement', 'smaller-from-larger', 'fact-slip', 'carry-dropped', 'borrow-across-zero'];
function csvOf(child, rows) {
  const lines = ['\uFEFF' + HEADER];
  const start = Date.UTC(2026, 8, 1);
  for (let i = 0; lines.length <= rows; ++i) {
    const t = new Date(start + i * 300000).toISOString().slice(0, 19) + '+09:00';
    if (i % 4 === 1) {
      const kind = KINDS[i % KINDS.length];
      lines.push(`${t},${child},sub,503,128,375,485,wrong,0,1,${20 + i % 30}.0,${kind},tens,十のくらいを1へらしていません。`);
      if (lines.length <= rows) lines.push(`${t},${child},sub,503,128,375,375,right,1,0,${40 + i % 30}.0,,,`);
    } else {
      lines.push(`${t},${child},add,38,47,85,85,right,1,1,${10 + i % 40}.0,,,`);
    }
  }
  return lines.join('\r\n') + '\r\n';
}

const dir = mkdtempSync(join(tmpdir(), 'pomurako-class-'));
const paths = [];
for (let c = 1; c <= 40; ++c) {
  const path = join(dir, `こども${c}.csv`);
  writeFileSync(path, csvOf(`こども${c}`, 2000));
  paths.push(path);
}
const bytes = paths.reduce((n, p) => n + statSync(p).size, 0);

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});

const open = [], read = [], sort = [];
for (let r = 0; r < runs; ++r) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, timezoneId: 'Asia/Tokyo' });
  const page = await context.newPage();
  await page.goto(url + '#kiroku');
  await page.waitForSelector('html[data-kiroku]');
  const drawnAfter = async (act) => {
    const n = Number(await page.evaluate(() => document.documentElement.dataset.classView || 0));
    const t0 = await page.evaluate(() => performance.now());
    await act();
    await page.waitForFunction((n) => Number(document.documentElement.dataset.classView || 0) > n, n, { timeout: 120000 });
    return (await page.evaluate(() => window.pomurakoClassDrawnAt)) - t0;
  };
  const t0 = await page.evaluate(() => performance.now());
  open.push(await drawnAfter(() => page.setInputFiles('.pm-c-input', paths)));
  read.push(await page.evaluate((t0) => performance.getEntriesByName('pomurako-class-read')[0].startTime - t0, t0));
  const rows = await page.locator('.pm-c-table tbody tr').count();
  if (rows !== 40) throw new Error(`${rows} rows drawn, not 40`);
  const columns = await page.locator('.pm-c-table thead button').count();
  const times = [];
  for (let c = 0; c < columns; ++c)
    times.push(await drawnAfter(() => page.click(`.pm-c-table th button[data-column="${c}"]`)));
  sort.push(times.reduce((a, b) => a + b, 0) / times.length);
  await context.close();
}
await browser.close();
rmSync(dir, { recursive: true });

console.log(`class view in the page, 40 files of 2,000 records (${(bytes / 1e6).toFixed(1)} MB), medians of ${runs} runs:`);
console.log(`  files picked to the table drawn:      ${ms(median(open))}`);
console.log(`  of which the files read and handed over: ${ms(median(read))} (then merged, the table made and drawn)`);
console.log(`  a header clicked to the table drawn:  ${ms(median(sort))} (mean over the columns)`);
