// Prints the sizes of what web/build.sh makes (asserts nothing): the single
// file raw, gzip -9 and brotli, with what it is made of; and every file of
// the site folder raw and gzip, with the total a first visit transfers.
//   node web/sizes.mjs [build-web]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const out = process.argv[2] || join(dirname(fileURLToPath(import.meta.url)), '..', 'build-web');
const gzip = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
const brotli = (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const row = (name, raw, packed) => console.log(`  ${name.padEnd(28)} ${String(raw).padStart(8)} ${String(packed).padStart(8)}`);

// The contents of one <script> element of the page, by what opens it.
function element(html, opening) {
  const at = html.indexOf(opening);
  if (at < 0) return '';
  const open = at + opening.length;
  return html.slice(open, html.indexOf('</script>', open));
}

const single = readFileSync(join(out, 'pomurako.html'));
const html = single.toString('utf8');
console.log(`single file pomurako.html: ${single.length} bytes raw (${kib(single.length)}), ` +
  `${gzip(single)} gzip, ${brotli(single)} brotli (budget: 200,000 bytes raw)`);
const pictures = element(html, '<script type="application/json" id="pm-files">');
const wasm = element(html, '<script type="application/octet-stream" id="pm-wasm">');
// The start screen's picture and the script that shows it come first.
const first = /<div id="pm-first">(.*?)<\/div>/s.exec(html)?.[1] || '';
const parts = [
  ['start screen (PNG, base64)', first],
  ['its script', element(html, '<script>')],
  ['pictures (PNG in base64)', pictures],
  ['WebAssembly (gzip, base64)', wasm],
  ['program JavaScript', element(html, '<script type="text/plain" id="pm-module">')],
  ['page script', element(html, '<script type="text/plain" id="pm-page">')],
];
const rest = single.length - parts.reduce((sum, [, text]) => sum + Buffer.byteLength(text), 0);
console.log(`  ${'part'.padEnd(28)} ${'raw'.padStart(8)} ${'gzip'.padStart(8)}`);
for (const [name, text] of parts) row(name, Buffer.byteLength(text), gzip(Buffer.from(text)));
row('template, style, icons', rest, '');

const site = join(out, 'site');
let raw = 0, packed = 0;
console.log(`site ${site}:`);
console.log(`  ${'file'.padEnd(28)} ${'raw'.padStart(8)} ${'gzip'.padStart(8)}`);
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  // A server compresses text and WebAssembly; PNG it sends as it is.
  const sent = /\.png$/.test(name) ? bytes.length : Math.min(bytes.length, gzip(bytes));
  raw += statSync(join(site, name)).size;
  packed += sent;
  row(name, bytes.length, sent);
}
row('total', raw, packed);
console.log(`site: ${raw} bytes raw, ${packed} transferred with gzip (${kib(packed)}; budget: 150,000 bytes)`);
