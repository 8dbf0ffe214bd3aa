// Figures for the browser page (prints them; asserts nothing):
//  - the size of build-web/pomurako.html (web/sizes.mjs prints all sizes);
//  - time from navigation to the painted start screen (the page's picture
//    of it) and to the program ready to play (its window painted) in
//    headless Chromium, against a blank page that shows one picture, median
//    of several runs alternating the two: the single file from file://, the
//    same with the CPU slowed 4x (like a cheap Chromebook), and the site's
//    page served over http on a first visit;
//  - problems per second of the engine's slowest draw (addition, range 4,
//    mode 0) in WebAssembly under node against the same loop built natively.
// Run web/build.sh first.   node web/bench.mjs [runs] [--start-only]
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, '..');
const out = join(root, 'build-web');
// POMURAKO_PAGE: another build of the page, to compare.
const page = process.env.POMURAKO_PAGE || join(out, 'pomurako.html');
const runs = Number(process.argv[2] || 9);
if (!existsSync(page)) throw new Error(`${page} is missing: run web/build.sh first`);

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

// ---- size
const bytes = statSync(page).size;
console.log(`page size: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB)`);

// ---- start-up
const blank = join(out, 'bench-blank.html');
const mascot = readFileSync(join(root, 'build', 'bin', 'mascot.bmp')).toString('base64');
writeFileSync(blank, `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>blank</title></head><body>
<img id="p" src="data:image/bmp;base64,${mascot}" width="81" height="81">
<script>document.getElementById('p').decode().catch(() => {}).then(() =>
  requestAnimationFrame(() => requestAnimationFrame(() => { window.pomurakoPaintedAt = performance.now(); })));</script>
</body></html>`);

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});
// The site folder and the blank page over http from 127.0.0.1.
const site = join(out, 'site');
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const server = createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname.slice(1) || 'index.html';
  const file = name === 'blank.html' ? blank : join(site, name);
  if (name.includes('/') || !existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const served = (name) => `http://127.0.0.1:${server.address().port}/${name}`;

// Milliseconds from the navigation's start to the start screen painted and
// to the program ready (the blank page: its picture painted, both).
async function startAt(file, slowdown = 1) {
  const context = await browser.newContext({ viewport: { width: 707, height: 582 } });
  const tab = await context.newPage();
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  }
  await tab.goto(file.startsWith('http') ? file : pathToFileURL(file).href);
  await tab.waitForFunction(() => window.pomurakoPaintedAt && (document.documentElement.dataset.ready || !document.getElementById('stage')),
    null, { timeout: 30000 });
  const times = await tab.evaluate(() => ({ painted: window.pomurakoPaintedAt, ready: window.pomurakoReadyAt || window.pomurakoPaintedAt }));
  await context.close();
  return times;
}

// The page against the blank page, alternated; medians and ratios printed.
async function compare(label, pageFile, blankFile, slowdown = 1) {
  await startAt(pageFile, slowdown);  // warms the browser's caches for both
  await startAt(blankFile, slowdown);
  const pageTimes = [], blankTimes = [];
  for (let i = 0; i < runs; ++i) {
    pageTimes.push(await startAt(pageFile, slowdown));
    blankTimes.push(await startAt(blankFile, slowdown));
  }
  const b = median(blankTimes.map((t) => t.painted));
  const p = median(pageTimes.map((t) => t.painted)), r = median(pageTimes.map((t) => t.ready));
  console.log(`${label}: start screen painted ${p.toFixed(1)} ms, ready to play ${r.toFixed(1)} ms, median of ${runs}; ` +
    `blank page with one picture ${b.toFixed(1)} ms; ratios ${(p / b).toFixed(2)} painted, ${(r / b).toFixed(2)} ready`);
}
await compare('single file', page, blank);
await compare('single file, CPU slowed 4x', page, blank, 4);
if (existsSync(join(site, 'index.html'))) await compare('site over http, first visit', served('index.html'), served('blank.html'));
await browser.close();
server.close();

// ---- engine: WebAssembly under node against native, the same loop and -O2
if (process.argv.includes('--start-only')) process.exit(0);
const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' };
const build = (dir, configure) => {
  execFileSync(configure[0], [...configure.slice(1), '-S', web, '-B', dir, '-DCMAKE_BUILD_TYPE=Release',
    '-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG'], { env, stdio: 'ignore' });
  execFileSync('cmake', ['--build', dir, '--target', 'engine_loop_bench', '-j2'], { env, stdio: 'ignore' });
};
const rate = (text) => Number(/problems_per_second (\d+)/.exec(text)[1]);
const wasmDir = join(out, 'bench-wasm'), nativeDir = join(out, 'bench-native');
build(wasmDir, ['emcmake', 'cmake']);
build(nativeDir, ['cmake']);
const wasm = rate(execFileSync('node', [join(wasmDir, 'engine_loop_bench.js')], { encoding: 'utf8' }));
const native = rate(execFileSync(join(nativeDir, 'engine_loop_bench'), { encoding: 'utf8' }));
console.log(`engine, addition range 4 mode 0: WebAssembly ${wasm} problems/s, native ${native} problems/s; ` +
  `WebAssembly at ${((100 * wasm) / native).toFixed(0)}% of native`);
