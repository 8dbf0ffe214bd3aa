// The pictures art/ draws as BMP, re-encoded as PNG for the page: the same
// pixels in a fraction of the bytes. Reads the uncompressed BMPs Qt writes
// (24 or 32 bits, or 8 with a palette); pngjs writes an opaque PNG with no
// colour chunks, so that a browser shows exactly the BMP's pixels, and
// Debian's zopflipng makes it as small as it can (colour type, palette,
// row filters, deflate), from the pixels alone.
import { PNG } from 'pngjs';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// { width, height, rgb } with rgb top row first, 3 bytes a pixel.
export function readBmp(buf) {
  if (buf.length < 54 || buf.toString('latin1', 0, 2) !== 'BM') throw new Error('no BMP');
  const offset = buf.readUInt32LE(10), header = buf.readUInt32LE(14);
  const width = buf.readInt32LE(18), rawHeight = buf.readInt32LE(22);
  const bpp = buf.readUInt16LE(28), compression = buf.readUInt32LE(30);
  const height = Math.abs(rawHeight);
  if (width <= 0 || height === 0 || compression !== 0 || ![8, 24, 32].includes(bpp))
    throw new Error(`unsupported BMP: ${bpp} bits, compression ${compression}`);
  let palette = null;
  if (bpp === 8) {
    const colours = buf.readUInt32LE(46) || 256;
    palette = [];
    for (let i = 0; i < colours; ++i) {
      const at = 14 + header + 4 * i;
      palette.push([buf[at + 2], buf[at + 1], buf[at]]);
    }
  }
  const stride = Math.ceil((width * bpp) / 32) * 4;
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = offset + stride * (rawHeight > 0 ? height - 1 - y : y);
    for (let x = 0; x < width; ++x) {
      const out = 3 * (y * width + x);
      if (palette) {
        const c = palette[buf[row + x]];
        if (!c) throw new Error('BMP pixel outside its palette');
        rgb.set(c, out);
      } else {
        const at = row + x * (bpp / 8);
        rgb[out] = buf[at + 2]; rgb[out + 1] = buf[at + 1]; rgb[out + 2] = buf[at];
      }
    }
  }
  return { width, height, rgb };
}

// The smallest PNG of the image's exact pixels.
export function encodePng({ width, height, rgb }) {
  const image = new PNG({ width, height, colorType: 2, inputColorType: 2, inputHasAlpha: false });
  image.data = Buffer.from(rgb.buffer, rgb.byteOffset, rgb.length);
  return zopfli(PNG.sync.write(image, { colorType: 2, inputColorType: 2, inputHasAlpha: false }));
}

function zopfli(png) {
  const dir = mkdtempSync(join(tmpdir(), 'pomurako-png-'));
  try {
    writeFileSync(join(dir, 'in.png'), png);
    const run = spawnSync('zopflipng', ['-y', join(dir, 'in.png'), join(dir, 'out.png')], { stdio: 'ignore' });
    if (run.error || run.status !== 0) throw new Error('zopflipng failed: is Debian\'s zopfli installed?');
    return readFileSync(join(dir, 'out.png'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
