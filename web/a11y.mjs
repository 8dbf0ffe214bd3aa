// Figures of the page's quality (prints them; asserts nothing; the tests
// hold the page to them in web/tests/a11y.test.mjs):
//  - Lighthouse's category scores, mobile and desktop, of the page served
//    from 127.0.0.1 (and of build-web/site/ when the build made it), with
//    the audits that lost points;
//  - whether Chromium finds the page installable, and why not;
//  - axe-core's serious and critical violations on the start screen and on
//    a judged problem.
// Run web/build.sh first.   node web/a11y.mjs
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse, { desktopConfig } from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { chromium } from 'playwright-core';

const web = dirname(fileURLToPath(import.meta.url));
const out = join(web, '..', 'build-web');
if (!existsSync(join(out, 'pomurako.html'))) throw new Error('build-web/pomurako.html is missing: run web/build.sh first');

// build-web/ over http, as a static server would serve it.
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };
const server = createServer((req, res) => {
  let path = normalize(join(out, decodeURIComponent(new URL(req.url, 'http://x').pathname)));
  if (path.startsWith(out) && existsSync(path) && statSync(path).isDirectory()) path = join(path, 'index.html');
  if (!path.startsWith(out) || !existsSync(path)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream' });
  res.end(readFileSync(path));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const pages = [`${base}/pomurako.html`];
if (existsSync(join(out, 'site', 'index.html'))) pages.push(`${base}/site/`);

// ---- Lighthouse
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  for (const url of pages) {
    for (const [form, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
      const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
      const { categories, audits } = result.lhr;
      const scores = Object.values(categories).map((c) => `${c.id} ${Math.round(100 * c.score)}`).join(', ');
      console.log(`lighthouse ${result.lhr.lighthouseVersion} ${form} ${url.replace(base, '')}: ${scores}`);
      for (const c of Object.values(categories)) {
        if (c.id === 'performance') continue;
        for (const ref of c.auditRefs) {
          const a = audits[ref.id];
          if (ref.weight > 0 && a.score !== null && a.score < 1)
            console.log(`  ${c.id}: ${a.id} (${a.title})${a.displayValue ? ': ' + a.displayValue : ''}`);
        }
      }
      if (form === 'mobile') {
        const m = (id) => audits[id]?.displayValue || '-';
        console.log(`  performance: first contentful paint ${m('first-contentful-paint')}, largest ${m('largest-contentful-paint')}, ` +
          `blocking ${m('total-blocking-time')}, speed index ${m('speed-index')}`);
      }
    }
  }
} finally {
  await chrome.kill();
}

// ---- installability and axe, in Chromium driven as the tests drive it
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// A profile of its own on the disk: an incognito window installs nothing.
const profile = mkdtempSync(join(tmpdir(), 'pomurako-a11y-'));
const browser = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu'], viewport: { width: 707, height: 582 } });
try {
  for (const url of pages) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector('html[data-ready="1"]', { timeout: 20000 });
    const cdp = await page.context().newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    console.log(`installable ${url.replace(base, '')}: ` +
      (installabilityErrors.length ? `no (${installabilityErrors.map((e) => e.errorId).join(', ')})` : 'yes'));
    const axe = async (state) => {
      await page.addScriptTag({ content: AXE });
      const r = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      const bad = r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
      console.log(`axe ${r.testEngine.version} ${url.replace(base, '')}, ${state}: ` +
        `${bad.length ? bad.map((v) => `${v.id} (${v.impact}) on ${v.nodes.length}`).join(', ') : 'no serious or critical violation'}`);
    };
    await axe('start screen');
    const big = '.pm-window [data-ctl][data-name="SpeedButton1"]';
    await page.click(big);
    await page.click(big);
    await axe('a problem judged');
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  server.close();
}
