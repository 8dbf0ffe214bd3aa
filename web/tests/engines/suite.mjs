// The scenario table as node:test tests in one engine, each named with the
// engine, how the page was loaded and the viewport.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { ENGINES } from './drivers.mjs';
import { SCENARIOS, runs } from './scenarios.mjs';

const PAGE_FILE = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'build-web', 'pomurako.html');

export function engineSuite(name) {
  describe(`engine ${name}`, () => {
    let engine, server, versionSaid = false;
    const address = {};
    before(async () => {
      if (!existsSync(PAGE_FILE)) throw new Error(`${PAGE_FILE} is missing: run web/build.sh first`);
      engine = await ENGINES[name]();
      const html = readFileSync(PAGE_FILE);
      server = createServer((req, res) => {
        if (req.url === '/pomurako.html') {
          res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
          res.end(html);
        } else {
          res.writeHead(404);
          res.end();
        }
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
      address.file = pathToFileURL(PAGE_FILE).href;
      address.http = `http://127.0.0.1:${server.address().port}/pomurako.html`;
    });
    after(async () => {
      await engine?.close();
      await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
    });

    for (const scenario of SCENARIOS) {
      for (const { load, size } of runs(scenario)) {
        test(`[${name}] ${scenario.name} (${load === 'file' ? 'file://' : 'http'}, ${size.width}x${size.height})`, async (t) => {
          const tab = await engine.newTab({ ...size, touch: !!scenario.touch });
          try {
            await tab.goto(address[load]);
            await tab.ready();
            const inner = await tab.evaluate(() => [innerWidth, innerHeight]);
            assert.deepEqual(inner, [size.width, size.height], 'the viewport');
            if (!versionSaid) t.diagnostic(`engine ${name}: ${engine.version}`);
            versionSaid = true;
            await scenario.run(tab, { engine, size, note: (text) => t.diagnostic(text) });
            assert.deepEqual(tab.errors, [], 'errors on the page');
          } finally {
            await tab.close();
          }
        });
      }
    }
  });
}
