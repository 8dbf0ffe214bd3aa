// Finishes the site folder: writes its service worker (web/sw.js) with the
// list of the folder's files, each with its SHA-256 as a subresource
// integrity string, and a version that is the hash of them all, so that any
// change served is a new version.
//   node site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const TEMPLATE = join(dirname(fileURLToPath(import.meta.url)), 'sw.js');

export function writeServiceWorker(dir) {
  const files = readdirSync(dir).filter((name) => name !== 'sw.js').sort();
  const template = readFileSync(TEMPLATE, 'utf8');
  const hash = createHash('sha256').update(template);
  const integrity = {};
  for (const name of files) {
    const bytes = readFileSync(join(dir, name));
    hash.update(`${name}\0`).update(bytes);
    integrity[name] = `sha256-${createHash('sha256').update(bytes).digest('base64')}`;
  }
  const version = hash.digest('hex').slice(0, 16);
  const text = template.replace('@VERSION@', version).replace('@FILES@', JSON.stringify(integrity));
  writeFileSync(join(dir, 'sw.js'), text);
  return { version, files };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node site.mjs SITE_DIR');
    process.exit(2);
  }
  const { version, files } = writeServiceWorker(dir);
  console.log(`${join(dir, 'sw.js')}: version ${version}, ${files.length} files`);
}
