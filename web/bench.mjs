// Figures for the browser page (prints them; asserts nothing):
//  - the size of build-web/pomurako.html (web/sizes.mjs prints all sizes);
//  - time from navigation to the painted start screen in headless Chromium,
//    against a blank page that shows one picture, median of several runs
//    alternating the two: the single file from file://, and the site's
//    page served over http on a first visit;
//  - problems per second of the engine's slowest draw (addition, range 4,
//    mode 0) in WebAssembly under node against the same loop built natively.
// Run web/build.sh first.   node web/bench.mjs [runs]
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, '..');
const out = join(root, 'build-web');
const page = join(out, 'pomurako.html');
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

async function paintedAt(file) {
  const context = await browser.newContext({ viewport: { width: 707, height: 582 } });
  const tab = await context.newPage();
  await tab.goto(file.startsWith('http') ? file : pathToFileURL(file).href);
  const t = await tab.waitForFunction(() => window.pomurakoPaintedAt, null, { timeout: 15000 });
  const ms = await t.jsonValue();
  await context.close();
  return ms;
}
await paintedAt(page);  // warms the browser's caches for both
await paintedAt(blank);
const pageTimes = [], blankTimes = [];
for (let i = 0; i < runs; ++i) {
  pageTimes.push(await paintedAt(page));
  blankTimes.push(await paintedAt(blank));
}
const p = median(pageTimes), b = median(blankTimes);
console.log(`start screen painted: ${p.toFixed(1)} ms median of ${runs}; blank page with one picture: ` +
  `${b.toFixed(1)} ms; ratio ${(p / b).toFixed(2)}`);
if (existsSync(join(site, 'index.html'))) {
  await paintedAt(served('index.html'));
  await paintedAt(served('blank.html'));
  const siteTimes = [], servedBlank = [];
  for (let i = 0; i < runs; ++i) {
    siteTimes.push(await paintedAt(served('index.html')));
    servedBlank.push(await paintedAt(served('blank.html')));
  }
  const s = median(siteTimes), sb = median(servedBlank);
  console.log(`site over http, first visit: ${s.toFixed(1)} ms median of ${runs}; blank page over http: ` +
    `${sb.toFixed(1)} ms; ratio ${(s / sb).toFixed(2)}`);
}
await browser.close();
server.close();

// ---- engine: WebAssembly under node against native, the same loop and -O2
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
