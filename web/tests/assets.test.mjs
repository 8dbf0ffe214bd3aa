// The page's pictures and sounds are the desktop's: every embedded picture
// decodes in the browser to exactly the pixels of the BMP art/ draws, and
// the sounds the page plays are the samples of the desktop's WAV files.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, openPage, ready, ctl, pose, clickDigit, answerDigits, value, bigButton, ANSWER_SQUARES, PAGE_FILE,
  decodedPixels } from './helpers.mjs';

const root = join(PAGE_FILE, '..', '..');
// Where the build leaves the desktop's files: beside the program, and the
// start-up rabbit the program draws for itself.
const desktopFile = (name) => readFileSync(name === 'startup.bmp' ? join(root, 'build-web', name) : join(root, 'build', 'bin', name));

function embedded() {
  const html = readFileSync(PAGE_FILE, 'utf8');
  const open = html.indexOf('>', html.indexOf('<script type="application/json" id="pm-files">')) + 1;
  return JSON.parse(html.slice(open, html.indexOf('</script>', open)));
}

// The 16-bit samples of a PCM WAV file.
function wavSamples(bytes) {
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (id === 'data') return Array.from({ length: size / 2 }, (_, i) => bytes.readInt16LE(at + 8 + 2 * i));
    at += 8 + size + (size & 1);
  }
  throw new Error('no data chunk');
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

test('every picture the page embeds shows the same pixels as the BMP the desktop shows', async () => {
  const files = embedded();
  const names = Object.keys(files);
  const listed = readFileSync(join(root, 'art', 'asset_files.txt'), 'utf8').split('\n').filter((l) => /\.bmp$/.test(l));
  assert.deepEqual([...names].sort(), [...listed, 'startup.bmp'].sort());
  const pairs = names.map((name) => [name, files[name], desktopFile(name).toString('base64')]);
  const page = await openPage(browser);
  await ready(page);
  const differing = [];
  for (const [name, shown, bmp] of pairs) {
    const type = shown.startsWith('iVBOR') ? 'png' : 'bmp';
    const a = await decodedPixels(page, `data:image/${type};base64,${shown}`);
    const b = await decodedPixels(page, `data:image/bmp;base64,${bmp}`);
    const same = a.width === b.width && a.height === b.height && a.data.every((v, i) => v === b.data[i]);
    if (!same) differing.push(`${name}: ${a.width}x${a.height} against ${b.width}x${b.height}`);
  }
  assert.deepEqual(differing, []);
  await page.context().close();
});

// The buffers the page plays, as 16-bit samples.
const recordBuffers = () => {
  window.played = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    const b = this.buffer;
    window.played.push({ rate: b.sampleRate, channels: b.numberOfChannels,
      samples: Array.from(b.getChannelData(0), (v) => Math.round(v * 32768)) });
    return start.apply(this, a);
  };
};

test('the page plays the samples of the desktop\'s WAV files, for a right and a wrong answer', async () => {
  const page = await openPage(browser, { init: recordBuffers });
  await ready(page);
  const p = await pose(page, { range: 2 });
  const digits = answerDigits(p.result);
  for (let k = 0; k < 4; ++k) if (digits[k] !== null) await clickDigit(page, ANSWER_SQUARES[k], digits[k]);
  await page.click(ctl('SpeedButton1'));
  assert.equal(await value(page, 'Edit8'), 'せいかい！');
  // The next problem, judged untouched.
  await page.click(ctl('SpeedButton1'));
  assert.equal(await bigButton(page), 'はんてい');
  await page.click(ctl('SpeedButton1'));
  assert.equal(await value(page, 'Edit8'), 'こたえがちがうよ。');
  await page.waitForFunction(() => window.played.length === 2);
  const played = await page.evaluate(() => window.played);
  for (const [sound, name] of [[played[0], 'maru1.wav'], [played[1], 'batu1.wav']]) {
    const wav = desktopFile(name);
    assert.equal(sound.rate, wav.readUInt32LE(24), name);
    assert.equal(sound.channels, 1, name);
    const expected = wavSamples(wav);
    assert.equal(sound.samples.length, expected.length, name);
    const first = sound.samples.findIndex((v, i) => v !== expected[i]);
    assert.equal(first, -1, `${name} differs from sample ${first}`);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
