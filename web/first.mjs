// The picture of the start screen that the page shows from its first bytes:
// the page's own first screen, drawn by headless Chromium at 1:1 (one CSS
// pixel a pixel) and cut to the practice window, its colours reduced to a
// palette where the window has few (flat colours and anti-aliased text),
// written as PNG and made smaller by Debian's zopflipng.
//   node first.mjs PAGE.html OUT.png
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import pngjs from 'pngjs';

const [page, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node first.mjs PAGE.html OUT.png');
  process.exit(2);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--hide-scrollbars', '--font-render-hinting=none'],
});
let shot, size;
try {
  // A viewport larger than the window: the page fits it at 1:1 only when the
  // viewport is the window's size, so that size is asked for first.
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: 1 });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForSelector('html[data-ready="1"]', { timeout: 20000 });
  size = await tab.evaluate(() => {
    const w = window.pomurakoLayout.find((s) => s.id === 0);
    return { width: w.width, height: w.height };
  });
  await tab.setViewportSize(size);
  await tab.reload();
  await tab.waitForSelector('html[data-ready="1"]', { timeout: 20000 });
  const box = await tab.evaluate(() => {
    const r = document.querySelector('.pm-window').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  if (box.x !== 0 || box.y !== 0 || box.width !== size.width || box.height !== size.height)
    throw new Error(`the window is not at 1:1: ${JSON.stringify(box)}`);
  // No caret, no focus ring, no hover: what a child sees before touching it.
  await tab.mouse.move(size.width - 1, size.height - 1);
  shot = await tab.screenshot({ clip: box, animations: 'disabled', caret: 'hide' });
  await context.close();
} finally {
  await browser.close();
}

// A palette of distinct colours, the most used first: a colour joins it
// when it covers at least WIDE pixels (each step of a gradient does), or
// when it is used by at least RARE pixels and is no nearer than STEP (per
// channel, on average) to one already in it. Every pixel takes its nearest
// colour of the palette: the steps of anti-aliased edges merge, a colour of
// its own (the choices' blue, the rabbit's pink) stays.
const WIDE = 150, RARE = 4, STEP = 8;
const COLOURS = 256;
const png = pngjs.PNG.sync.read(shot);
const { data } = png;
const counts = new Map();
for (let i = 0; i < data.length; i += 4) {
  const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
  counts.set(key, (counts.get(key) || 0) + 1);
}
const channels = (key) => [key >> 16, (key >> 8) & 255, key & 255];
const distance = (a, b) => {
  const [ar, ag, ab] = channels(a), [br, bg, bb] = channels(b);
  return (ar - br) ** 2 + (ag - bg) ** 2 + (ab - bb) ** 2;
};
const kept = [];
for (const [key, count] of [...counts].sort((a, b) => b[1] - a[1])) {
  if (kept.length === COLOURS) break;
  const near = count < WIDE && Math.min(...kept.map((k) => distance(k, key))) < 3 * STEP * STEP;
  if (kept.length && (count < RARE || near)) continue;
  kept.push(key);
}
const keptSet = new Set(kept);
const nearest = new Map();
for (let i = 0; i < data.length; i += 4) {
  const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
  let to = key;
  if (!keptSet.has(key)) {
    if (!nearest.has(key)) nearest.set(key, kept.reduce((best, k) => (distance(k, key) < distance(best, key) ? k : best)));
    to = nearest.get(key);
  }
  [data[i], data[i + 1], data[i + 2]] = channels(to);
  data[i + 3] = 255;
}
writeFileSync(out, pngjs.PNG.sync.write(png, { colorType: 2 }));
const run = spawnSync('zopflipng', ['-y', '--filters=0me', out, out], { stdio: 'ignore' });
if (run.error || run.status !== 0) throw new Error('zopflipng failed: is Debian\'s zopfli installed?');
console.log(`${out}: ${size.width}x${size.height}, ${kept.length} colours, ${readFileSync(out).length} bytes`);
