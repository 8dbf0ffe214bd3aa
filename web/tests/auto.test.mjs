// おまかせ on the page: the child's rows read from the page's store before
// the drill starts; with addition without carrying and subtraction without
// borrowing mastered, carrying and borrowing problems come, the choices
// showing each pick, locked.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, ready, ctl, answerCtl, problem, PAGE_URL, seedRecords } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const CHILD = 'はな';

// Four right first tries, answer and marks, at each step without carrying.
function masteredWithoutCarrying() {
  const rows = [];
  const pairs = [['add', 3, 4], ['add', 12, 5], ['add', 23, 45], ['sub', 7, 3], ['sub', 17, 5], ['sub', 58, 23]];
  for (const [kind, upper, lower] of pairs) {
    for (let i = 0; i < 4; ++i) {
      const answer = kind === 'add' ? upper + lower : upper - lower;
      const minute = String(rows.length).padStart(2, '0');
      rows.push({ time: `2026-12-16T09:${minute}:00+09:00`, child: CHILD, kind, upper, lower, answer, entered: answer,
        result: 'right', marks_right: true, first_try: true, seconds: 6, mistake: '', column: '', note: '' });
    }
  }
  return rows;
}


const choices = (page) => page.evaluate(() => ['RadioGroup3', 'RadioGroup1', 'RadioGroup2'].map((name) => {
  const inputs = [...document.querySelectorAll(`.pm-window [data-ctl][data-name="${name}"] input[type=radio]`)];
  return { checked: inputs.findIndex((i) => i.checked), disabled: inputs.every((i) => i.disabled) };
}));

const digitSum = (n) => String(n).split('').reduce((s, d) => s + Number(d), 0);
const number = (digits) => Number(digits.map((d) => (d === null ? '' : String(d))).join('') || '0');

test('#auto: the records in the store choose carrying problems, the choices locked', async () => {
  const page = await openPage(browser, { url: PAGE_URL + '#auto&child=' + encodeURIComponent(CHILD) });
  await ready(page);
  await seedRecords(page, masteredWithoutCarrying());
  await page.reload();
  await ready(page);
  assert.deepEqual(await choices(page), [{ checked: 0, disabled: true }, { checked: 1, disabled: true },
    { checked: 1, disabled: true }]);

  for (let i = 0; i < 6; ++i) {
    await page.click(ctl('SpeedButton1'));
    const p = await problem(page);
    const a = number(p.upper), b = number(p.lower);
    const addition = i % 2 === 0;  // the kinds take turns
    assert.equal(p.sign, addition ? 'plus.bmp' : 'minus.bmp');
    // Each carry takes nine from the digit sum; each borrow adds nine.
    if (addition) assert.ok(digitSum(a) + digitSum(b) !== digitSum(a + b) && a + b <= 20, `${a} + ${b}`);
    else assert.ok(digitSum(a - b) + digitSum(b) !== digitSum(a) && a <= 20, `${a} - ${b}`);
    assert.deepEqual(await choices(page), [{ checked: addition ? 0 : 1, disabled: true },
      { checked: 1, disabled: true }, { checked: 1, disabled: true }]);
    await page.click(ctl('Button14'));
    await page.click(answerCtl('Button1'));
  }
  assert.deepEqual(page.errors, []);
});
