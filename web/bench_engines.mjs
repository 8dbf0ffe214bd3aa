// Figures (prints them; asserts nothing): time from navigation to the
// painted start screen (the page's picture of it) and to the program ready
// to play (its window painted) in Chromium, Firefox ESR and WebKitGTK,
// against a blank page that shows one picture, in the same run, the two
// alternated; medians and their ratios per engine. The drivers are the engine suite's.
// Run web/build.sh first.   node web/bench_engines.mjs [runs] [engine...]
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { ENGINES } from './tests/engines/drivers.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, '..');
const out = join(root, 'build-web');
// POMURAKO_PAGE: another build of the page, to compare.
const page = process.env.POMURAKO_PAGE || join(out, 'pomurako.html');
if (!existsSync(page)) throw new Error(`${page} is missing: run web/build.sh first`);
const runs = Number(process.argv[2] || 9);
const names = process.argv.length > 3 ? process.argv.slice(3) : Object.keys(ENGINES);

// The blank page: one picture of the program's, decoded, then two frames,
// as the page marks its start screen painted.
const blank = join(out, 'bench-blank.html');
const picture = ['mascot.png', 'mascot.bmp'].map((f) => join(root, 'build', 'bin', f)).find(existsSync);
const img = picture ? `<img id="p" src="data:image/${picture.endsWith('png') ? 'png' : 'bmp'};base64,` +
  `${readFileSync(picture).toString('base64')}" width="81" height="81">` : '<img id="p" alt="">';
writeFileSync(blank, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>blank</title></head><body>
${img}
<script>Promise.resolve(document.getElementById('p').decode && document.getElementById('p').decode()).catch(() => {}).then(() =>
  requestAnimationFrame(() => requestAnimationFrame(() => { window.pomurakoPaintedAt = performance.now(); })));</script>
</body></html>`);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Milliseconds from the navigation's start to the paint mark and to the
// ready mark (the blank page: its paint mark, both), in a fresh tab.
async function paintedAt(engine, file) {
  const tab = await engine.newTab({ width: 707, height: 582 });
  try {
    await tab.goto(pathToFileURL(file).href);
    for (let i = 0; i < 300; ++i) {
      const t = await tab.evaluate(() => (window.pomurakoPaintedAt &&
        (document.documentElement.dataset.ready || !document.getElementById('stage'))
        ? { painted: window.pomurakoPaintedAt, ready: window.pomurakoReadyAt || window.pomurakoPaintedAt } : null));
      if (t) return t;
      await sleep(50);
    }
    throw new Error(`${file} never painted in ${engine.name}`);
  } finally {
    await tab.close();
  }
}

console.log(`start screen painted and ready to play against a blank page with one picture, ${runs} runs each, alternated`);
for (const name of names) {
  const engine = await ENGINES[name]();
  try {
    await paintedAt(engine, page);  // warms the engine's caches for both
    await paintedAt(engine, blank);
    const pageTimes = [], blankTimes = [];
    for (let i = 0; i < runs; ++i) {
      pageTimes.push(await paintedAt(engine, page));
      blankTimes.push(await paintedAt(engine, blank));
    }
    const b = median(blankTimes.map((t) => t.painted));
    const p = median(pageTimes.map((t) => t.painted)), r = median(pageTimes.map((t) => t.ready));
    console.log(`${name.padEnd(8)} (${engine.version}): painted ${p.toFixed(1)} ms, ready ${r.toFixed(1)} ms, ` +
      `blank ${b.toFixed(1)} ms; ratios ${(p / b).toFixed(2)} painted, ${(r / b).toFixed(2)} ready`);
  } finally {
    await engine.close();
  }
}
