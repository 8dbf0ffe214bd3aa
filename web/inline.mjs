// Puts the page together: the template, the program's JavaScript, its
// WebAssembly (gzip in base64), the page's scripts and every picture (PNG in
// base64), into one file that fetches nothing.
//
//   node inline.mjs [--icon ICON.png]... [--early EARLY.js]... [--first FIRST.png] \
//       --script PAGE.js... [--site MANIFEST] TEMPLATE PROGRAM.js PROGRAM.wasm OUT.html FILE...
// The scripts become one, in the order given, inside one function: what
// they declare is shared among them and hidden from the page; they and the
// program's JavaScript are minified. Each FILE is embedded under its bare
// name, a BMP re-encoded as PNG of the same pixels; each icon becomes a link
// in the page's head, so that the browser asks for no /favicon.ico.
// With --first the picture of the start screen comes first in the body,
// before everything else, so that the browser paints it from the first
// bytes; the --early scripts (one function, minified) come right after it.
// With --site the page is the one of the site folder: it links the web app
// manifest (and takes its theme colour) and leaves the WebAssembly to be
// fetched from beside it, under the same name.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { spawnSync } from 'node:child_process';
import { minify } from 'terser';
import { readBmp, encodePng } from './png.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const values = [];
  for (let at; (at = args.indexOf(name)) >= 0;) values.push(...args.splice(at, 2).slice(1));
  return values;
};
const icons = option('--icon');
const scripts = option('--script');
const early = option('--early');
const [first, ...firsts] = option('--first');
const [manifest, ...extra] = option('--site');
const [template, program, wasm, out, ...paths] = args;
if (!out || paths.length === 0 || scripts.length === 0 || extra.length || firsts.length ||
    [...icons, ...scripts, ...early].includes(undefined)) {
  console.error('usage: node inline.mjs [--icon ICON.png]... [--early EARLY.js]... [--first FIRST.png] ' +
    '--script PAGE.js... [--site MANIFEST] TEMPLATE PROGRAM.js PROGRAM.wasm OUT.html FILE...');
  process.exit(2);
}

// A PNG and its size, read from its header.
function readPng(path) {
  const png = readFileSync(path);
  if (png.length < 24 || png.toString('latin1', 1, 4) !== 'PNG' || png.toString('latin1', 12, 16) !== 'IHDR')
    throw new Error(`${path} is no PNG`);
  return { png, width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}
const dataUrl = (png) => `data:image/png;base64,${png.toString('base64')}`;

// A link to the icon.
function iconLink(path) {
  const { png, width, height } = readPng(path);
  return `<link rel="icon" type="image/png" sizes="${width}x${height}" href="${dataUrl(png)}">`;
}

// The start screen's picture at the window's size; nothing without one.
function firstPicture() {
  if (!first) return '';
  const { png, width, height } = readPng(first);
  return `<img src="${dataUrl(png)}" width="${width}" height="${height}" alt="" draggable="false">`;
}

// The manifest's link and theme colour, for the site's page.
function manifestLinks(path) {
  const { theme_color: theme } = JSON.parse(readFileSync(path, 'utf8'));
  return `<link rel="manifest" href="${basename(path)}">\n<meta name="theme-color" content="${theme}">`;
}

const files = {};
for (const path of paths) {
  const bytes = readFileSync(path);
  files[basename(path)] = (/\.bmp$/i.test(path) ? encodePng(readBmp(bytes)) : bytes).toString('base64');
}

// Minified, names inside the functions shortened; what the page and the
// program share goes by property names, which stay.
async function minified(text) {
  const result = await minify(text, { ecma: 2020, compress: { passes: 2 }, mangle: true, format: { comments: false } });
  return result.code;
}

// Nothing inside a script element may close it early.
const script = (text) => text.replace(/<\/script/gi, '<\\/script');

// The page's scripts as one, each under its file's name.
function pageScript(list = scripts) {
  const parts = list.map((path) => `// ---- ${basename(path)}\n${readFileSync(path, 'utf8')}`);
  return ["(function () {\n'use strict';", ...parts, '})();\n'].join('\n');
}

// Debian's zopfli writes the same gzip stream about 5 % smaller than zlib.
function gzipped(path) {
  const run = spawnSync('zopfli', ['-c', path], { maxBuffer: 64 << 20 });
  if (run.error || run.status !== 0) throw new Error('zopfli failed: is Debian\'s zopfli installed?');
  return run.stdout;
}
const embeddedWasm = () =>
  `<script type="application/octet-stream" id="pm-wasm">${gzipped(wasm).toString('base64')}</script>`;
const parts = {
  '@ICONS@': [...icons.map(iconLink), ...(manifest ? [manifestLinks(manifest)] : [])].join('\n'),
  '@FIRST@': firstPicture(),
  '@EARLY@': early.length ? script(await minified(pageScript(early))) : '',
  '@FILES@': script(JSON.stringify(files)),
  '@WASM@': manifest ? '' : embeddedWasm(),
  '@MODULE@': script(await minified(readFileSync(program, 'utf8'))),
  '@PAGE@': script(await minified(pageScript())),
};
let html = readFileSync(template, 'utf8');
for (const [key, value] of Object.entries(parts)) {
  const at = html.indexOf(key);
  if (at < 0) throw new Error(`${template} has no ${key}`);
  html = html.slice(0, at) + value + html.slice(at + key.length);
}
writeFileSync(out, html);
console.log(`${out}: ${Buffer.byteLength(html)} bytes, ${paths.length} files embedded`);
