// The start screen from the page's first bytes: its picture, placed where
// the window will be and looking like it, the taps made on it before the
// program runs acted on once it does; and the audio resumed at a gesture
// from whatever state the browser left it in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { launch, openPage, ready, ctl, value, bigButton, PAGE_FILE, PAGE_URL } from './helpers.mjs';
import { againstDesktop, MAX_DIFFERING } from './engines/pixels.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const HELD = PAGE_URL + '?pm-hold';

// The picture's place and scale before the program runs.
async function painted(page) {
  await page.waitForFunction(() => window.pomurakoPaintedAt, null, { timeout: 15000 });
  assert.equal(await page.locator('.pm-window').count(), 0, 'no window before the program runs');
  return page.evaluate(() => {
    const img = document.querySelector('#pm-first img');
    const r = img.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / img.width, width: img.width, height: img.height };
  });
}

// A control's centre in window pixels, from a page already running.
async function windowCentre(page, name) {
  return page.evaluate((sel) => {
    const w = document.querySelector('.pm-window').getBoundingClientRect();
    const b = document.querySelector(sel).getBoundingClientRect();
    const scale = w.width / 707;
    return { x: (b.left + b.width / 2 - w.left) / scale, y: (b.top + b.height / 2 - w.top) / scale };
  }, ctl(name));
}

const onPicture = (p, at) => ({ x: p.left + at.x * p.scale, y: p.top + at.y * p.scale });
const release = (page) => page.evaluate(() => window.pomurakoRelease());

test('the picture comes before the program in the file and is the desktop window\'s first screen', () => {
  const html = readFileSync(PAGE_FILE, 'utf8');
  const picture = html.indexOf('<div id="pm-first"><img src="data:image/png;base64,');
  assert.ok(picture > 0, 'the picture is in the page');
  for (const later of ['id="pm-files"', 'id="pm-wasm"', 'id="stage"'])
    assert.ok(html.indexOf(later) > picture, `${later} after the picture`);
  const base64 = /<div id="pm-first"><img src="data:image\/png;base64,([^"]+)"/.exec(html)[1];
  const got = againstDesktop(Buffer.from(base64, 'base64'), { left: 0, top: 0, scale: 1 });
  assert.ok(got.rest <= MAX_DIFFERING.rest, `${(100 * got.rest).toFixed(2)} % of the window differ`);
  assert.ok(got.choices <= MAX_DIFFERING.choices, `${(100 * got.choices).toFixed(2)} % of the choices differ`);
});

test('the picture is placed and scaled as the window then is, and goes when it is drawn', async () => {
  for (const size of [{ width: 707, height: 582 }, { width: 1024, height: 768 }, { width: 900, height: 500 }]) {
    const page = await openPage(browser, { ...size, url: HELD });
    const picture = await painted(page);
    await release(page);
    await ready(page);
    const window = await page.evaluate(() => {
      const r = document.querySelector('.pm-window').getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / 707 };
    });
    assert.deepEqual({ left: picture.left, top: picture.top, scale: picture.scale }, window, `${size.width}x${size.height}`);
    await page.waitForFunction(() => !document.getElementById('pm-first'));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('taps made before the program runs are acted on, in order and once, when it does', async () => {
  // Where the controls are, from the page running at the same size.
  const running = await openPage(browser);
  await ready(running);
  const places = {};
  places.SpeedButton1 = await windowCentre(running, 'SpeedButton1');
  // The squares show once a problem is posed.
  await running.click(ctl('SpeedButton1'));
  places.Edit12 = await windowCentre(running, 'Edit12');
  places.range100 = await running.evaluate((sel) => {
    const w = document.querySelector('.pm-window').getBoundingClientRect();
    const r = document.querySelectorAll(`${sel} .pm-item`)[2].getBoundingClientRect();
    return { x: r.left + r.width / 2 - w.left, y: r.top + r.height / 2 - w.top };
  }, ctl('RadioGroup1'));
  await running.context().close();

  const cases = [
    {
      name: 'a finger\'s tap on the big button',
      touch: true,
      async before(page, p) { await page.touchscreen.tap(onPicture(p, places.SpeedButton1).x, onPicture(p, places.SpeedButton1).y); },
      async check(page) { assert.equal(await bigButton(page), 'はんてい'); },
    },
    {
      name: 'a choice, then the big button, then a square, by the mouse',
      async before(page, p) {
        for (const at of [places.range100, places.SpeedButton1, places.Edit12]) {
          const q = onPicture(p, at);
          await page.mouse.click(q.x, q.y);
        }
      },
      async check(page) {
        const checked = await page.locator(`${ctl('RadioGroup1')} input[type=radio]`)
          .evaluateAll((inputs) => inputs.findIndex((i) => i.checked));
        assert.equal(checked, 2, 'the range chosen before the problem');
        assert.equal(await bigButton(page), 'はんてい');
        assert.equal(await value(page, 'Edit12'), '０', 'the square clicked once');
      },
    },
    {
      name: 'a press on the picture lifted once the window is there',
      async before(page, p) {
        const q = onPicture(p, places.SpeedButton1);
        await page.mouse.move(q.x, q.y);
        await page.mouse.down();
      },
      async after(page) { await page.mouse.up(); },
      async check(page) { assert.equal(await bigButton(page), 'はんてい'); },
    },
  ];
  for (const c of cases) {
    const page = await openPage(browser, { url: HELD, hasTouch: !!c.touch });
    const p = await painted(page);
    await c.before(page, p);
    await page.waitForTimeout(100);
    assert.equal(await page.locator('.pm-window').count(), 0, `${c.name}: held`);
    await release(page);
    await ready(page);
    if (c.after) await c.after(page);
    await page.waitForTimeout(300);
    await c.check(page);
    // Never twice: a second press of the big button would have judged.
    assert.equal(await value(page, 'Edit8'), '', `${c.name}: no verdict`);
    assert.deepEqual(page.errors, [], c.name);
    await page.context().close();
  }
});

test('a gesture resumes audio the browser left suspended or interrupted, and leaves it running', async () => {
  // The engine's AudioContext, its state set from the test.
  const fake = () => {
    window.__pmResumes = [];
    window.AudioContext = class {
      constructor() { this.state = window.__pmAudioState; window.__pmContext = this; }
      resume() { window.__pmResumes.push(this.state); this.state = 'running'; return Promise.resolve(); }
      createBuffer() { return { getChannelData: () => new Float32Array(1) }; }
      createBufferSource() { return { connect() {}, start() {}, stop() {} }; }
      get destination() { return {}; }
    };
  };
  for (const state of ['suspended', 'interrupted', 'running']) {
    const page = await openPage(browser, { init: `window.__pmAudioState = '${state}'; (${fake})();` });
    await ready(page);
    await page.click(ctl('SpeedButton1'));
    assert.deepEqual(await page.evaluate(() => window.__pmResumes), state === 'running' ? [] : [state], state);
    // Taken away again (an app switch on an iPad): the next gesture resumes it.
    await page.evaluate(() => { window.__pmContext.state = 'interrupted'; });
    await page.click(ctl('SpeedButton1'));
    assert.equal(await page.evaluate(() => window.__pmContext.state), 'running', state);
    await page.context().close();
  }
});
