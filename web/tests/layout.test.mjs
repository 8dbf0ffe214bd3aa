// The page at the window's own size puts every control where the desktop
// window has it and draws every picture unscaled; other sizes scale the
// whole window, keeping its shape.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pose, problem, clickDigit, value } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Each practice-window control of the layout table, at its place in the
// window (its panel's place plus its own), with its size unless it fits
// its content.
async function expectedPlaces(page) {
  return page.evaluate(() => {
    const controls = window.pomurakoLayout;
    const byId = new Map(controls.map((s) => [s.id, s]));
    const out = [];
    const inPracticeWindow = (s) => s.parent === 0 || byId.get(s.parent).parent === 0;
    for (const s of controls) {
      if (s.kind === 'window' || !inPracticeWindow(s)) continue;
      const parent = byId.get(s.parent);
      const left = s.left + (parent.kind === 'window' ? 0 : parent.left);
      const top = s.top + (parent.kind === 'window' ? 0 : parent.top);
      out.push({ name: s.name, left, top, width: s.width, height: s.height, sized: !s.autoSize });
    }
    return out;
  });
}

async function rects(page) {
  return page.evaluate(() => {
    const out = {};
    for (const el of document.querySelectorAll('.pm-window [data-ctl]')) {
      if (el.hidden) continue;
      const r = el.getBoundingClientRect();
      out[el.dataset.name] = { left: r.left, top: r.top, width: r.width, height: r.height };
    }
    return out;
  });
}

test('at 707 x 582 every control stands at the desktop window\'s pixel place', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page, { range: 4, mode: 2 });  // shows the four-digit rows
  const expected = await expectedPlaces(page);
  assert.ok(expected.length >= 50, `${expected.length} controls`);
  const got = await rects(page);
  let checked = 0;
  for (const e of expected) {
    const r = got[e.name];
    if (!r) continue;  // hidden (a digit place the problem leaves blank)
    assert.deepEqual([r.left, r.top], [e.left, e.top], e.name);
    if (e.sized) assert.deepEqual([r.width, r.height], [e.width, e.height], e.name);
    ++checked;
  }
  assert.ok(checked >= 45, `${checked} controls checked`);
  // A few places as the desktop window has them, independent of the table.
  for (const [name, left, top, width, height] of [
    ['Edit12', 463, 316, 57, 61], ['Image10', 559, 16, 81, 81], ['Button10', 16, 422, 49, 51],
    ['SpeedButton1', 551, 288, 97, 79], ['Edit17', 47, 525, 65, 33], ['RadioGroup3', 16, 299, 175, 86]])
    assert.deepEqual(Object.values(got[name]), [left, top, width, height], name);
});

test('every picture shown is drawn unscaled and unsmoothed at 707 x 582', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page, { range: 4, mode: 2 });
  const images = await page.evaluate(() => Array.from(document.querySelectorAll('.pm-window .pm-image:not([hidden]) img'))
    .map((img) => {
      const r = img.getBoundingClientRect();
      return { name: img.parentElement.dataset.name, w: r.width, h: r.height, nw: img.naturalWidth,
        nh: img.naturalHeight, x: r.left, y: r.top, rendering: getComputedStyle(img).imageRendering };
    }));
  assert.ok(images.length >= 5);
  for (const i of images) {
    assert.deepEqual([i.w, i.h], [i.nw, i.nh], i.name);
    assert.ok(Number.isInteger(i.x) && Number.isInteger(i.y), `${i.name} on whole pixels`);
    assert.equal(i.rendering, 'pixelated', i.name);
  }
});

for (const [width, height, scale] of [[1414, 1164, 2], [1414, 700, 700 / 582], [600, 800, 600 / 707]]) {
  test(`at ${width} x ${height} the window is scaled by ${scale.toFixed(3)}, keeping its shape`, async () => {
    const page = await openPage(browser, { width, height });
    await ready(page);
    const r = await page.locator('.pm-window').boundingBox();
    assert.ok(Math.abs(r.width - 707 * scale) < 0.5 && Math.abs(r.height - 582 * scale) < 0.5, JSON.stringify(r));
    assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= width + 0.5 && r.y + r.height <= height + 0.5);
    const rabbit = await page.locator(`${ctl('Image10')} img`).boundingBox();
    assert.ok(Math.abs(rabbit.width - 81 * scale) < 0.5);
  });
}

// A phone turned, and the page made a tablet's size: the program chooses
// the arrangement, the page places every control again from that table,
// and whatever the drill shows stays.
test('turned between a phone\'s two ways and to a tablet\'s size, every control is placed again and the problem kept', async () => {
  const page = await openPage(browser, { width: 390, height: 844, hasTouch: true });
  await ready(page);
  const posed = await pose(page, { range: 4, mode: 2 });
  await clickDigit(page, 'Edit12', 3);
  for (const [width, height, phone, windowWidth] of [[844, 390, true, 844], [390, 844, true, 390], [1024, 768, false, 707]]) {
    await page.setViewportSize({ width, height });
    await page.waitForFunction((w) => window.pomurakoLayout[0].width === w, windowWidth);
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('pm-phone')), phone, `${width} x ${height}`);
    const stage = await page.locator('.pm-window').boundingBox();
    const scale = stage.width / windowWidth;
    const expected = await expectedPlaces(page);
    const got = await rects(page);
    let checked = 0;
    for (const e of expected) {
      const r = got[e.name];
      if (!r) continue;
      const near = (a, b) => Math.abs(a - b) < 0.5;
      assert.ok(near(r.left, stage.x + e.left * scale) && near(r.top, stage.y + e.top * scale),
        `${e.name} at ${width} x ${height}: ${JSON.stringify(r)}, want ${JSON.stringify(e)}`);
      if (e.sized) assert.ok(near(r.width, e.width * scale) && near(r.height, e.height * scale), `${e.name} size`);
      ++checked;
    }
    assert.ok(checked >= 45, `${checked} controls checked`);
    assert.ok(stage.x >= 0 && stage.y >= 0 && stage.x + stage.width <= width + 0.5 && stage.y + stage.height <= height + 0.5);
    assert.deepEqual(await problem(page), posed, 'the problem kept');
    assert.equal(await value(page, 'Edit12'), '３', 'the square kept');
  }
  assert.deepEqual(page.errors, []);
});
