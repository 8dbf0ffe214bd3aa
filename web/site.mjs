// Finishes the site folder: writes its service worker (web/sw.js) with the
// list of the folder's files and a version that is the hash of them all, so
// that any change served is a new version.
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
  for (const name of files) hash.update(`${name}\0`).update(readFileSync(join(dir, name)));
  const version = hash.digest('hex').slice(0, 16);
  const text = template.replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files));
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
