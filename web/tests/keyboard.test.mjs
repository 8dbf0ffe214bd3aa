// The page played by the keyboard alone: a subtraction with a borrow to a
// right verdict, the model answer put away with Escape, a ring that only
// the keyboard brings, and the tab chain as the elements' own order.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, problem, value, picture, answerDigits, GLYPH } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The control with the focus, by name; '' for none.
const focused = (page) => page.evaluate(() => {
  const el = document.activeElement && document.activeElement.closest('[data-ctl]');
  return el ? el.dataset.name : '';
});
const ringed = (page) => page.evaluate(() => Array.from(document.querySelectorAll('.pm-ring'), (el) => el.dataset.name));
// Every element of the windows drawn with an outline: the ring, or the browser's own focus ring.
const outlined = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#stage *'))
  .filter((el) => getComputedStyle(el).outlineStyle !== 'none')
  .map((el) => el.dataset.name || el.className || el.tagName));

async function press(page, keys) {
  const seen = [];
  for (const key of keys.split(' ')) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  return seen.join(' ');
}

// Tab until the control has the focus.
async function tabTo(page, name) {
  for (let i = 0; i < 40; ++i) {
    if ((await focused(page)) === name) return;
    await page.keyboard.press('Tab');
  }
  throw new Error(`Tab never reached ${name}`);
}

async function carry(page, digit, square) {
  await tabTo(page, digit === 0 ? 'Button10' : `Button${digit}`);
  await page.keyboard.press('Space');
  await tabTo(page, square);
  await page.keyboard.press('Enter');
  assert.equal(await value(page, square), GLYPH[digit], square);
}

test('a subtraction with a borrow, posed, struck, written and judged by keys alone', async () => {
  const page = await openPage(browser);
  await ready(page);
  assert.deepEqual(await ringed(page), []);
  // The choices: up to 100, with a borrow, subtraction; their arrows are the browser's.
  assert.equal(await press(page, 'Tab Shift+Tab Shift+Tab'), 'SpeedButton1 Button14 RadioGroup3');
  assert.equal(await press(page, 'ArrowDown Shift+Tab ArrowDown Shift+Tab ArrowDown ArrowDown'),
    'RadioGroup3 RadioGroup2 RadioGroup2 RadioGroup1 RadioGroup1 RadioGroup1');
  const checked = await page.evaluate(() => Array.from(document.querySelectorAll('.pm-window input[type=radio]:checked'),
    (input) => Number(input.value)));
  assert.deepEqual(checked, [2, 1, 1]);
  assert.equal(await press(page, 'Tab Tab Tab Tab Enter'), 'RadioGroup2 RadioGroup3 Button14 SpeedButton1 SpeedButton1');

  // Two digits, the ones borrowing from the tens (a 100 is posed again).
  let p = await problem(page);
  for (let i = 0; i < 30 && !(p.upper[0] === null && p.upper[1] === null && p.upper[3] < p.lower[3]); ++i) {
    await tabTo(page, 'Button12');
    await page.keyboard.press('Enter');
    p = await problem(page);
  }
  assert.equal(p.sign, 'minus.bmp');
  assert.ok(p.upper[3] < p.lower[3], JSON.stringify(p));

  await tabTo(page, 'Image3');
  // What a screen reader names: the digit's place and what it shows.
  assert.match(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), /^上のかず　十のくらい/);
  await page.keyboard.press('Enter');
  assert.equal(await picture(page, 'Image3'), `b${p.upper[2]}.bmp`);
  await carry(page, p.upper[2] - 1, 'Edit16');
  const digits = answerDigits(p.result);
  for (const [k, square] of [[2, 'Edit11'], [3, 'Edit12']])
    if (digits[k] !== null) await carry(page, digits[k], square);

  await tabTo(page, 'SpeedButton1');
  await page.keyboard.press('Enter');
  assert.equal(await value(page, 'Edit8'), 'せいかい！');
  assert.equal(await value(page, 'Edit13'), '');
  assert.equal(await page.locator(ctl('SpeedButton1')).textContent(), 'つぎをやる');
  assert.deepEqual(page.errors, []);
});

test('Escape puts the model answer away and the focus comes back', async () => {
  const page = await openPage(browser);
  await ready(page);
  assert.equal(await press(page, 'Tab Enter Shift+Tab'), 'SpeedButton1 SpeedButton1 Button14');
  await page.keyboard.press('Enter');
  const box = page.locator('.pm-dialog');
  assert.equal(await box.isVisible(), true);
  assert.equal(await page.evaluate(() => document.querySelector('.pm-dialog').contains(document.activeElement)), true);
  assert.deepEqual(await ringed(page), []);
  await page.keyboard.press('Escape');
  assert.equal(await box.isVisible(), false);
  assert.equal(await focused(page), 'Button14');
  assert.deepEqual(await ringed(page), ['Button14']);
});

test('only the keyboard brings the ring: a mouse user sees the page as before', async () => {
  const page = await openPage(browser);
  await ready(page);
  const untouched = await page.screenshot();
  // A mouse user's play draws no ring.
  const tile = await page.locator(ctl('Button5')).boundingBox();
  await page.mouse.click(tile.x + 10, tile.y + 10);
  assert.deepEqual(await outlined(page), []);
  // Tab goes on from the tile clicked, with the ring; the arrows move it too.
  assert.equal(await press(page, 'Tab Tab ArrowLeft'), 'Button6 Button7 Button6');
  assert.deepEqual(await ringed(page), ['Button6']);
  assert.deepEqual(await outlined(page), ['Button6']);
  assert.notDeepEqual(await page.screenshot(), untouched);
  // A click on the bare tile row takes it away; without it a key on a tile
  // is the browser's, which clicks, and a tile hears only its button going down.
  const row = await page.locator(ctl('Panel2')).boundingBox();
  await page.mouse.click(row.x + 680, row.y + 70);
  assert.deepEqual(await ringed(page), []);
  assert.deepEqual(await outlined(page), []);
  await page.locator(ctl('Button3')).focus();
  await page.keyboard.press('Space');
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains('pm-drag')), false);
  assert.deepEqual(await ringed(page), []);
});

test('the tab chain is the order of the elements, with no positive tabindex', async () => {
  const page = await openPage(browser);
  await ready(page);
  const { chain, inPage, positive } = await page.evaluate(() => {
    const stops = window.pomurakoLayout.filter((s) => s.tabOrder >= 0).sort((a, b) => a.tabOrder - b.tabOrder);
    const names = new Set(stops.map((s) => s.name));
    return {
      chain: stops.map((s) => s.name),
      inPage: Array.from(document.querySelectorAll('.pm-window [data-ctl]'), (el) => el.dataset.name)
        .filter((name) => names.has(name)),
      positive: Array.from(document.querySelectorAll('[tabindex]')).filter((el) => el.tabIndex > 0).length,
    };
  });
  assert.ok(chain.includes('SpeedButton1') && chain.includes('Image3'), chain.join(' '));
  assert.deepEqual(inPage, chain);
  assert.equal(positive, 0);
});
