// Zinnia compiled from Debian's source with the digits model, in
// WebAssembly: the smoke program (web/handwriting_smoke.cpp, built by
// build.sh) reads its drawn digits right, quickly. Not yet in the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

test('the recogniser in WebAssembly reads drawn digits', () => {
  const smoke = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web', 'handwriting_smoke.js');
  const out = execFileSync('node', [smoke], { encoding: 'utf8' });
  assert.match(out, /^read: 0 1 1 4 7$/m);
  // The digits alone, not the 26 MB model.
  const bytes = Number(/^model: (\d+) bytes$/m.exec(out)[1]);
  assert.ok(bytes > 20000 && bytes < 30000, `${bytes} bytes`);
  const ms = Number(/^ms per reading: ([\d.]+)$/m.exec(out)[1]);
  console.log(`one reading in WebAssembly: ${ms} ms`);
  assert.match(out, /^ok$/m);
});
