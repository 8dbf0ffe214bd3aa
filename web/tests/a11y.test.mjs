// axe-core over the drill in the states a child meets: no serious or
// critical violation but the score's own red (the drill's colour, kept).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { launch, openPage, ready, ctl, poseUntil, centre } from './helpers.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// What stays: the score's red text on white (3.99:1).
const KEPT = [{ rule: 'color-contrast', target: ctl('Edit18') }];

async function violations(page) {
  await page.addScriptTag({ content: AXE });
  const found = await page.evaluate(async (kept) => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    const out = [];
    for (const v of r.violations) {
      if (v.impact !== 'serious' && v.impact !== 'critical') continue;
      for (const n of v.nodes) {
        const el = document.querySelector(n.target.join(' '));
        if (kept.some((k) => k.rule === v.id && el && el.matches(k.target))) continue;
        out.push(`${v.id} (${v.impact}): ${n.target.join(' ')} ${n.html.slice(0, 80)}`);
      }
    }
    return out;
  }, KEPT);
  return found;
}

test('axe finds no serious or critical violation on the start screen, a judged subtraction with a struck digit, and the model answer', async () => {
  const page = await openPage(browser);
  await ready(page);
  const found = { start: await violations(page) };
  await poseUntil(page, { range: 2, mode: 0, kind: 1 }, (q) => q.upper[2] !== null);
  const digit = await centre(page, 'Image3');
  await page.mouse.click(digit.x, digit.y);  // shows the "10" over the ones
  assert.equal(await page.locator(ctl('Label6')).textContent(), '10');
  await page.click(ctl('SpeedButton1'));
  found.judged = await violations(page);
  await page.click(ctl('Button14'));
  assert.equal(await page.locator('.pm-dialog').isVisible(), true);
  found.answer = await violations(page);
  assert.deepEqual(found, { start: [], judged: [], answer: [] });
});

test('the "10" over a struck digit keeps its name for screen readers, and its text', async () => {
  const page = await openPage(browser);
  await ready(page);
  await poseUntil(page, { range: 2, mode: 0, kind: 1 }, (q) => q.upper[2] !== null);
  const digit = await centre(page, 'Image3');
  await page.mouse.click(digit.x, digit.y);
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const named = nodes.filter((n) => /^かりた１０/.test(n.name?.value || '') && !n.ignored);
  assert.deepEqual(named.map((n) => n.name.value),
    ['かりた１０　百のくらい', 'かりた１０　十のくらい', 'かりた１０　一のくらい']);
  const ones = named[2];
  const texts = nodes.filter((n) => n.parentId === ones.nodeId).map((n) => n.name?.value);
  assert.deepEqual(texts, ['10']);
});
