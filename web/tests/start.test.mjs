// The page started from an address with options: the choices selected and
// locked, a set that ends, and a wrong address told above the drill.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, answerCtl, value, picture, bigButton, PAGE_URL } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const radios = (page, group) => page.locator(`${ctl(group)} input[type=radio]`);

async function groupState(page, group) {
  return radios(page, group).evaluateAll((inputs) => ({
    checked: inputs.findIndex((i) => i.checked),
    disabled: inputs.map((i) => i.disabled),
  }));
}

test('the options in the address select and lock the choices, and the set ends after its count', async () => {
  const page = await openPage(browser, { url: PAGE_URL + '#kind=sub&range=100&carry=with&count=2&lock&mute' });
  await ready(page);
  for (const [group, checked] of [['RadioGroup3', 1], ['RadioGroup1', 2], ['RadioGroup2', 1]]) {
    const s = await groupState(page, group);
    assert.equal(s.checked, checked, group);
    assert.ok(s.disabled.every((d) => d), group);
  }
  // Greyed, still readable: a dark text on the face.
  const colour = await page.locator(`${ctl('RadioGroup3')} .pm-item`).first()
    .evaluate((el) => getComputedStyle(el).color);
  assert.equal(colour, 'rgb(90, 90, 90)');
  await radios(page, 'RadioGroup3').nth(0).click({ force: true });
  assert.equal((await groupState(page, 'RadioGroup3')).checked, 1);

  for (let i = 0; i < 2; ++i) {
    assert.notEqual(await bigButton(page), 'おわり');
    await page.click(ctl('SpeedButton1'));
    assert.equal(await picture(page, 'Image5'), 'minus.bmp');
    await page.click(ctl('Button14'));
    await page.click(answerCtl('Button1'));
  }
  assert.equal(await bigButton(page), 'おわり');
  assert.equal(await picture(page, 'Image10'), 'hanamaru.bmp');
  assert.equal(await value(page, 'Edit8'), 'おわり！');
  assert.equal(await value(page, 'Edit13'), 'よくがんばったね。');
  assert.equal(await value(page, 'Edit17'), '2');

  await page.click(ctl('SpeedButton1'));
  assert.equal(await bigButton(page), 'おわり');
  assert.equal(await value(page, 'Edit17'), '2');
  assert.equal(await page.locator('.pm-address-notice').count(), 0);

  await page.click(ctl('Button12'));
  assert.equal(await bigButton(page), 'はんてい');
  assert.equal(await picture(page, 'Image10'), 'mascot.bmp');
  assert.deepEqual(page.errors, []);
});

test('a wrong address is told above the drill, which starts as with none', async () => {
  const page = await openPage(browser, { url: PAGE_URL + '#kind=mul&count=2&lock' });
  await ready(page);
  const notice = page.locator('.pm-address-notice');
  assert.equal(await notice.count(), 1);
  const text = await notice.textContent();
  assert.ok(text.startsWith('アドレスの設定がまちがっています（'), text);
  assert.ok(text.endsWith('）。ふつうの設定ではじめます。'), text);
  for (const group of ['RadioGroup1', 'RadioGroup2', 'RadioGroup3']) {
    const s = await groupState(page, group);
    assert.equal(s.checked, 0, group);
    assert.ok(s.disabled.every((d) => !d), group);
  }
  assert.equal(await bigButton(page), 'はじめる');
  await notice.click();
  assert.equal(await page.locator('.pm-address-notice').count(), 0);
  assert.deepEqual(page.errors, []);
});
