// The scenario table as node:test tests in one engine, each named with the
// engine, how the page was loaded and the viewport.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { PAGE_FILE, servePage } from '../helpers.mjs';
import { ENGINES } from './drivers.mjs';
import { SCENARIOS, runs } from './scenarios.mjs';

export function engineSuite(name) {
  describe(`engine ${name}`, () => {
    let engine, server, versionSaid = false;
    const address = {};
    before(async () => {
      if (!existsSync(PAGE_FILE)) throw new Error(`${PAGE_FILE} is missing: run web/build.sh first`);
      engine = await ENGINES[name]();
      server = await servePage();
      address.file = pathToFileURL(PAGE_FILE).href;
      address.http = server.pageUrl;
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
            await scenario.run(tab, { engine, size, address: address[load], note: (text) => t.diagnostic(text) });
            assert.deepEqual(tab.errors, [], 'errors on the page');
          } finally {
            await tab.close();
          }
        });
      }
    }
  });
}
