// Puts the page together: the template, the program (JavaScript with the
// WebAssembly inside), the page's scripts and every picture and sound as
// base64, into one file that fetches nothing.
//
//   node inline.mjs [--icon ICON.png]... --script PAGE.js... TEMPLATE PROGRAM.js OUT.html FILE...
// The scripts become one, in the order given, inside one function: what
// they declare is shared among them and hidden from the page. Each FILE is
// embedded under its bare name; each icon becomes a link in the page's head,
// so that the browser asks for no /favicon.ico.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const args = process.argv.slice(2);
const option = (name) => {
  const values = [];
  for (let at; (at = args.indexOf(name)) >= 0;) values.push(...args.splice(at, 2).slice(1));
  return values;
};
const icons = option('--icon');
const scripts = option('--script');
const [template, program, out, ...paths] = args;
if (!out || paths.length === 0 || scripts.length === 0 || [...icons, ...scripts].includes(undefined)) {
  console.error('usage: node inline.mjs [--icon ICON.png]... --script PAGE.js... TEMPLATE PROGRAM.js OUT.html FILE...');
  process.exit(2);
}

// A link to the icon, its size read from the PNG header.
function iconLink(path) {
  const png = readFileSync(path);
  if (png.length < 24 || png.toString('latin1', 1, 4) !== 'PNG' || png.toString('latin1', 12, 16) !== 'IHDR')
    throw new Error(`${path} is no PNG`);
  const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
  return `<link rel="icon" type="image/png" sizes="${size}" href="data:image/png;base64,${png.toString('base64')}">`;
}

const files = {};
for (const path of paths) files[basename(path)] = readFileSync(path).toString('base64');

// Nothing inside a script element may close it early.
const script = (text) => text.replace(/<\/script/gi, '<\\/script');

// The page's scripts as one, each under its file's name.
function pageScript() {
  const parts = scripts.map((path) => `// ---- ${basename(path)}\n${readFileSync(path, 'utf8')}`);
  return ["(function () {\n'use strict';", ...parts, '})();\n'].join('\n');
}

const parts = {
  '@ICONS@': icons.map(iconLink).join('\n'),
  '@FILES@': script(JSON.stringify(files)),
  '@MODULE@': script(readFileSync(program, 'utf8')),
  '@PAGE@': script(pageScript()),
};
let html = readFileSync(template, 'utf8');
for (const [key, value] of Object.entries(parts)) {
  const at = html.indexOf(key);
  if (at < 0) throw new Error(`${template} has no ${key}`);
  html = html.slice(0, at) + value + html.slice(at + key.length);
}
writeFileSync(out, html);
console.log(`${out}: ${Buffer.byteLength(html)} bytes, ${paths.length} files embedded`);
