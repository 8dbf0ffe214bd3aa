// Each kind of raw input the page forwards reaches the program and does
// what the program makes of it: mouse presses and moves, finger touches
// (down, move, up), the long-press timer, clicks with their count, and
// finger positions in the window's own pixels at any scale.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, poseUntil, value, picture, centre } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

function finger(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (p) => send('touchStart', [p]),
    move: (p) => send('touchMove', [p]),
    up: () => send('touchEnd', []),
  };
}

// A subtraction with a tens digit above, so that it can be struck.
const twoDigitSubtraction = { range: 2, mode: 0, kind: 1 };

// `act` works on the posed page; `want` gives what the named controls then
// show (a square's text, a picture's file), from the problem.
const CASES = [
  {
    what: 'a mouse press on a tile, then a move over a square, drops the digit',
    act: async (page) => {
      const tile = await centre(page, 'Button4'), square = await centre(page, 'Edit12');
      await page.mouse.move(tile.x, tile.y);
      await page.mouse.down();
      await page.mouse.up();
      await page.mouse.move(square.x, square.y);
    },
    want: () => ({ Edit12: '４' }),
  },
  {
    what: 'a finger down on a tile, moved and lifted over a square, drops the digit',
    act: async (page, touch) => {
      const tile = await centre(page, 'Button6'), square = await centre(page, 'Edit12');
      await touch.down(tile);
      for (let i = 1; i <= 4; ++i)
        await touch.move({ x: tile.x + ((square.x - tile.x) * i) / 4, y: tile.y + ((square.y - tile.y) * i) / 4 });
      await touch.up();
    },
    want: () => ({ Edit12: '６' }),
  },
  {
    what: 'a finger held still on a square past the long press steps it down',
    act: async (page, touch) => {
      await touch.down(await centre(page, 'Edit12'));
      await page.waitForTimeout(700);
      await touch.up();
    },
    want: () => ({ Edit12: '９' }),
  },
  {
    what: 'a finger that slid on a square before the long press, then held, leaves it',
    act: async (page, touch) => {
      const p = await centre(page, 'Edit12');
      await touch.down(p);
      await touch.move({ x: p.x + 12, y: p.y });
      await page.waitForTimeout(700);
      await touch.up();
    },
    want: () => ({ Edit12: '' }),
  },
  {
    what: 'a click on a digit above strikes it',
    act: async (page) => { const p = await centre(page, 'Image3'); await page.mouse.click(p.x, p.y); },
    want: (p) => ({ Image3: `b${p.upper[2]}.bmp` }),
  },
  {
    what: 'a double click on a digit above strikes it once',
    act: async (page) => { const p = await centre(page, 'Image3'); await page.mouse.dblclick(p.x, p.y); },
    want: (p) => ({ Image3: `b${p.upper[2]}.bmp` }),
  },
  // The slide distance is in the window's pixels: 10 of them, whatever the
  // scale. A finger that stays nearer taps the square (a step up); one that
  // goes further slides, and a slide with nothing carried does nothing.
  ...[[707, 582, 8, '０'], [600, 500, 9, ''], [1414, 1164, 14, '０']].map(([width, height, by, digit]) => ({
    what: `at ${width} x ${height} a finger moved ${by} CSS pixels on a square ${digit ? 'taps' : 'slides'}`,
    viewport: { width, height },
    act: async (page, touch) => {
      const p = await centre(page, 'Edit12');
      await touch.down(p);
      await touch.move({ x: p.x + by, y: p.y });
      await touch.up();
    },
    want: () => ({ Edit12: digit }),
  })),
];

for (const c of CASES) {
  test(c.what, async () => {
    const page = await openPage(browser, { hasTouch: true, ...c.viewport });
    await ready(page);
    const p = await poseUntil(page, twoDigitSubtraction, (q) => q.upper[2] !== null);
    await c.act(page, finger(await page.context().newCDPSession(page)));
    const wanted = c.want(p);
    const shown = {};
    for (const name of Object.keys(wanted))
      shown[name] = name.startsWith('Edit') ? await value(page, name) : await picture(page, name);
    assert.deepEqual(shown, wanted);
    assert.deepEqual(page.errors, []);
  });
}
