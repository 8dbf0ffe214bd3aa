// A tap right after a quick finger swipe must act: children swipe fast, and
// the browser must not take the swipe for a scroll and spend the next tap on
// stopping it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, answerCtl, value, GLYPH } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const ROUNDS = 6;
const TAP_AFTER_MS = 120;

async function centreOf(page, selector) {
  const b = await page.locator(selector).boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

function fingers(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    async tap(p) {
      await send('touchStart', [p]);
      await send('touchEnd', []);
    },
    // Down, a few moves with no pause between them, up.
    async swipe(from, to, steps = 5) {
      await send('touchStart', [from]);
      for (let i = 1; i <= steps; ++i)
        await send('touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }]);
      await send('touchEnd', []);
    },
  };
}

const mascotShown = () => document.querySelector('.pm-window [data-name="Image10"]').dataset.picture === 'mascot.bmp';

// Poses a problem by a tap: the verdict picture turns to the mascot.
const posed = async (page, finger) => {
  await finger.tap(await centreOf(page, ctl('SpeedButton1')));
  await page.waitForFunction(mascotShown);
};

// Each round a different tile is slid onto the ones square (or the panel is
// swiped across), then the target is tapped; `acted` tells whether the tap
// did what it does, `reset` undoes it for the next round.
const CASES = [
  {
    what: 'the big button judges',
    setup: posed,
    tile: true,
    target: ctl('SpeedButton1'),
    acted: () => document.querySelector('.pm-window [data-name="Image10"]').dataset.picture !== 'mascot.bmp',
    // A new problem by the restart button.
    reset: async (page, finger) => {
      await finger.tap(await centreOf(page, ctl('Button12')));
      await page.waitForFunction(mascotShown);
    },
  },
  {
    what: 'a choice is taken',
    setup: posed,
    tile: true,
    target: `${ctl('RadioGroup3')} label:nth-of-type(2)`,
    acted: () => document.querySelectorAll('.pm-window [data-name="RadioGroup3"] input')[1].checked,
    // The first choice again.
    reset: async (page, finger) => {
      await finger.tap(await centreOf(page, `${ctl('RadioGroup3')} label:nth-of-type(1)`));
      await page.waitForFunction(() => document.querySelectorAll('.pm-window [data-name="RadioGroup3"] input')[0].checked);
    },
  },
  {
    what: 'the model-answer panel closes by its button',
    setup: posed,
    // Shown, then swiped across.
    before: async (page, finger) => {
      await finger.tap(await centreOf(page, ctl('Button14')));
      await page.waitForSelector('.pm-dialog', { state: 'visible' });
    },
    swipe: [answerCtl('Image5'), answerCtl('Edit7')],
    target: answerCtl('Button1'),
    acted: () => document.querySelector('.pm-dialog').hidden,
  },
];

for (const c of CASES) {
  test(`after a quick swipe a tap lands and acts: ${c.what}`, async () => {
    const page = await openPage(browser, { hasTouch: true });
    await ready(page);
    const finger = fingers(await page.context().newCDPSession(page));
    await c.setup(page, finger);
    let lost = 0;
    for (let round = 0; round < ROUNDS; ++round) {
      if (c.before) await c.before(page, finger);
      if (c.tile) {
        const digit = 3 + round;
        await finger.swipe(await centreOf(page, ctl(`Button${digit}`)), await centreOf(page, ctl('Edit12')));
        assert.equal(await value(page, 'Edit12'), GLYPH[digit]);
      } else {
        await finger.swipe(await centreOf(page, c.swipe[0]), await centreOf(page, c.swipe[1]));
      }
      assert.equal(await page.evaluate(c.acted), false);
      await page.waitForTimeout(TAP_AFTER_MS);
      await finger.tap(await centreOf(page, c.target));
      const acted = await page.waitForFunction(c.acted, null, { timeout: 1000 }).then(() => true, () => false);
      if (!acted) ++lost;
      if (c.reset) await c.reset(page, finger);
    }
    assert.equal(lost, 0, `${lost} of ${ROUNDS} taps after a swipe did nothing`);
    assert.deepEqual(page.errors, []);
  });
}
