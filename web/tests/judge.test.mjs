// Posing and judging with the mouse: answers entered by clicks on the
// squares, the verdict's message, picture, sound and counters.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, pose, clickDigit, value, picture, bigButton, centre, answerDigits,
  ANSWER_SQUARES, GLYPH } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Counts the sounds started, by the length of their buffers.
const recordSounds = () => {
  window.soundsStarted = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    window.soundsStarted.push(this.buffer ? this.buffer.length : 0);
    return start.apply(this, a);
  };
};

test('the start screen shows the window title, the rabbit and the start button', async () => {
  const page = await openPage(browser);
  await ready(page);
  assert.equal(await page.title(), 'ぽむらこ　Ver.2.00');
  assert.equal(await bigButton(page), 'はじめる');
  assert.equal(await picture(page, 'Image10'), 'startup.bmp');
  for (const name of [...ANSWER_SQUARES, 'Image1', 'Image5', 'Image9', 'Edit14'])
    assert.equal(await page.locator(ctl(name)).isVisible(), false, name);
  assert.deepEqual(page.errors, []);
});

for (const [kind, label] of [[0, 'addition'], [1, 'subtraction']]) {
  test(`a right ${label} answer entered by clicks is judged right`, async () => {
    const page = await openPage(browser, { init: recordSounds });
    await ready(page);
    const p = await pose(page, { range: 2, mode: 0, kind });
    assert.equal(p.sign, kind === 0 ? 'plus.bmp' : 'minus.bmp');
    assert.equal(await bigButton(page), 'はんてい');
    assert.equal(await picture(page, 'Image10'), 'mascot.bmp');
    const digits = answerDigits(p.result);
    for (let k = 0; k < 4; ++k) if (digits[k] !== null) await clickDigit(page, ANSWER_SQUARES[k], digits[k]);
    for (let k = 0; k < 4; ++k) assert.equal(await value(page, ANSWER_SQUARES[k]), digits[k] === null ? '' : GLYPH[digits[k]]);

    await page.click(ctl('SpeedButton1'));
    assert.equal(await value(page, 'Edit8'), 'せいかい！');
    assert.equal(await value(page, 'Edit13'), '');
    assert.equal(await picture(page, 'Image10'), 'maru1.bmp');
    assert.equal(await page.locator(ctl('Image10')).getAttribute('aria-label'), 'けっか　せいかい');
    assert.equal(await bigButton(page), 'つぎをやる');
    assert.equal(await value(page, 'Edit17'), '1');
    assert.equal(await value(page, 'Edit18'), '100');
    await page.waitForFunction(() => document.getElementById('pm-live').textContent === 'せいかい！');
    await page.waitForFunction(() => window.soundsStarted.length === 1);
    assert.deepEqual(page.errors, []);
  });
}

test('an untouched problem is judged wrong, with the zero filled in and the cross', async () => {
  const page = await openPage(browser, { init: recordSounds });
  await ready(page);
  await pose(page, { range: 1 });
  await page.click(ctl('SpeedButton1'));
  assert.equal(await value(page, 'Edit8'), 'こたえがちがうよ。');
  assert.equal(await value(page, 'Edit12'), '０');
  assert.equal(await picture(page, 'Image10'), 'batu1.bmp');
  assert.equal(await bigButton(page), 'はんてい');
  await page.waitForFunction(() => document.getElementById('pm-live').textContent === 'こたえがちがうよ。');
  // A second judgement cuts off the first sound and starts its own.
  await page.waitForFunction(() => window.soundsStarted.length === 1);
  await page.click(ctl('SpeedButton1'));
  await page.waitForFunction(() => window.soundsStarted.length === 2);
});

test('the buttons step a square: left up, right and middle down, double clicks twice', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page);
  const p = await centre(page, 'Edit12');
  await page.mouse.click(p.x, p.y, { button: 'right' });
  assert.equal(await value(page, 'Edit12'), '９');
  await page.mouse.click(p.x, p.y, { button: 'middle' });
  assert.equal(await value(page, 'Edit12'), '８');
  await page.mouse.dblclick(p.x, p.y);
  assert.equal(await value(page, 'Edit12'), '');  // ８ → ９ → empty
  // A mark square starts at 0 untouched: two steps up show ２.
  const q = await centre(page, 'Edit15');
  await page.mouse.dblclick(q.x, q.y);
  assert.equal(await value(page, 'Edit15'), '２');
  assert.equal(await page.evaluate(() => String(window.getSelection())), '');
  // No menu of the browser's own on a square.
  const prevented = await page.evaluate(() => {
    const el = document.querySelector('.pm-window [data-name="Edit12"]');
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    return !el.dispatchEvent(e);
  });
  assert.equal(prevented, true);
});

test('typing in a square changes only its text; the zero fill reads the text', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page);
  await page.locator(ctl('Edit12')).fill('５');
  await page.click(ctl('SpeedButton1'));
  // Typed, not entered: the verdict is wrong, and the typed text stays.
  assert.equal(await value(page, 'Edit8'), 'こたえがちがうよ。');
  assert.equal(await value(page, 'Edit12'), '５');
});

test('restart empties the counters and poses a new problem', async () => {
  const page = await openPage(browser);
  await ready(page);
  await pose(page);
  await page.click(ctl('SpeedButton1'));
  await page.click(ctl('Button14'));
  assert.equal(await value(page, 'Edit17'), '1');
  await page.click(ctl('Button12'));
  assert.equal(await value(page, 'Edit17'), '');
  assert.equal(await value(page, 'Edit18'), '');
  assert.equal(await bigButton(page), 'はんてい');
  assert.equal(await picture(page, 'Image10'), 'mascot.bmp');
  assert.equal(await page.locator(ctl('Edit12')).isVisible(), true);
  assert.equal(await value(page, 'Edit8'), '');
});
