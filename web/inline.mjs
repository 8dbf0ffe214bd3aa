// Puts the page together: the template, the program (JavaScript with the
// WebAssembly inside), the page's script and every picture and sound as
// base64, into one file that fetches nothing.
//
//   node inline.mjs TEMPLATE PROGRAM.js PAGE.js OUT.html FILE...
// Each FILE is embedded under its bare name.
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [template, program, page, out, ...paths] = process.argv.slice(2);
if (!out || paths.length === 0) {
  console.error('usage: node inline.mjs TEMPLATE PROGRAM.js PAGE.js OUT.html FILE...');
  process.exit(2);
}

const files = {};
for (const path of paths) files[basename(path)] = readFileSync(path).toString('base64');

// Nothing inside a script element may close it early.
const script = (text) => text.replace(/<\/script/gi, '<\\/script');
const parts = {
  '@FILES@': script(JSON.stringify(files)),
  '@MODULE@': script(readFileSync(program, 'utf8')),
  '@PAGE@': script(readFileSync(page, 'utf8')),
};
let html = readFileSync(template, 'utf8');
for (const [key, value] of Object.entries(parts)) {
  const at = html.indexOf(key);
  if (at < 0) throw new Error(`${template} has no ${key}`);
  html = html.slice(0, at) + value + html.slice(at + key.length);
}
writeFileSync(out, html);
console.log(`${out}: ${Buffer.byteLength(html)} bytes, ${paths.length} files embedded`);
