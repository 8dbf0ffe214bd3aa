// The pictures art/ draws as BMP, re-encoded as PNG for the page: the same
// pixels in a fraction of the bytes. Reads the uncompressed BMPs Qt writes
// (24 or 32 bits, or 8 with a palette); writes an opaque PNG with no colour
// chunks, so that a browser shows exactly the BMP's pixels. Of a few
// encodings (palette or RGB, row filters, zlib strategies) the smallest wins.
import zlib from 'node:zlib';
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

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The rows filtered: one filter for all, or per row the one with the
// smallest sum of absolute values (-1).
function filterRows(rows, bytesPerPixel, filter) {
  const out = [];
  let previous = new Uint8Array(rows[0].length);
  for (const row of rows) {
    const candidates = (filter >= 0 ? [filter] : [0, 1, 2, 3, 4]).map((type) => {
      const f = new Uint8Array(row.length + 1);
      f[0] = type;
      for (let i = 0; i < row.length; ++i) {
        const a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        const b = previous[i];
        const c = i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
        let predicted = 0;
        if (type === 1) predicted = a;
        else if (type === 2) predicted = b;
        else if (type === 3) predicted = (a + b) >> 1;
        else if (type === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        }
        f[i + 1] = (row[i] - predicted) & 0xff;
      }
      return f;
    });
    const cost = (f) => f.reduce((sum, v, i) => sum + (i ? Math.min(v, 256 - v) : 0), 0);
    out.push(candidates.reduce((best, f) => (cost(f) < cost(best) ? f : best)));
    previous = row;
  }
  return Buffer.concat(out);
}

function smallestDeflate(data) {
  let best = null;
  for (const strategy of [zlib.constants.Z_DEFAULT_STRATEGY, zlib.constants.Z_FILTERED]) {
    const z = zlib.deflateSync(data, { level: 9, memLevel: 9, strategy });
    if (!best || z.length < best.length) best = z;
  }
  return best;
}

function png(width, height, colourType, bitDepth, palette, rows, bytesPerPixel) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = bitDepth;
  ihdr[9] = colourType;
  let best = null;
  for (const filter of [0, 1, 2, 3, 4, -1]) {
    const idat = smallestDeflate(filterRows(rows, bytesPerPixel, filter));
    if (!best || idat.length < best.length) best = idat;
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    ...(palette ? [chunk('PLTE', Buffer.from(palette.flat()))] : []),
    chunk('IDAT', best),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function paletteRows(image, palette, depth) {
  const index = new Map(palette.map((c, i) => [c.join(','), i]));
  const rows = [];
  const perByte = 8 / depth;
  for (let y = 0; y < image.height; ++y) {
    const row = new Uint8Array(Math.ceil(image.width / perByte));
    for (let x = 0; x < image.width; ++x) {
      const at = 3 * (y * image.width + x);
      const i = index.get(`${image.rgb[at]},${image.rgb[at + 1]},${image.rgb[at + 2]}`);
      row[Math.floor(x / perByte)] |= i << (8 - depth * (1 + (x % perByte)));
    }
    rows.push(row);
  }
  return rows;
}

// The smallest PNG of the image's exact pixels.
export function encodePng(image) {
  const { width, height, rgb } = image;
  const counts = new Map();
  for (let i = 0; i < rgb.length; i += 3) {
    const key = `${rgb[i]},${rgb[i + 1]},${rgb[i + 2]}`;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const candidates = [];
  const rgbRows = [];
  for (let y = 0; y < height; ++y) rgbRows.push(rgb.subarray(3 * y * width, 3 * (y + 1) * width));
  candidates.push(png(width, height, 2, 8, null, rgbRows, 3));
  if (counts.size <= 256) {
    const depth = [1, 2, 4, 8].find((d) => counts.size <= 1 << d);
    const colours = [...counts.keys()].map((k) => k.split(',').map(Number));
    const orders = [
      colours,
      [...colours].sort((a, b) => counts.get(b.join(',')) - counts.get(a.join(','))),
      [...colours].sort((a, b) => a[0] + a[1] + a[2] - (b[0] + b[1] + b[2])),
    ];
    for (const palette of orders) candidates.push(png(width, height, 3, depth, palette, paletteRows(image, palette, depth), 1));
  }
  return zopfli(candidates.reduce((best, p) => (p.length < best.length ? p : best)));
}

// Debian's zopflipng deflates the same pixels a few per cent smaller than
// zlib; the smaller of the two is kept.
function zopfli(png) {
  const dir = mkdtempSync(join(tmpdir(), 'pomurako-png-'));
  try {
    writeFileSync(join(dir, 'in.png'), png);
    const run = spawnSync('zopflipng', ['-y', join(dir, 'in.png'), join(dir, 'out.png')], { stdio: 'ignore' });
    if (run.error || run.status !== 0) throw new Error('zopflipng failed: is Debian\'s zopfli installed?');
    const out = readFileSync(join(dir, 'out.png'));
    return out.length < png.length ? out : png;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
