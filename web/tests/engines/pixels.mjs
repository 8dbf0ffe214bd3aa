// Screenshots against the desktop window's first screen: PNGs decoded to
// RGBA, the reference magnified to the scale the page chose, and the share
// of pixels that differ by more than a channel threshold.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import pngjs from 'pngjs';

const here = dirname(fileURLToPath(import.meta.url));
export const DESKTOP_START = join(here, 'desktop-start.png');

// A channel off by more than this is a different pixel: it passes the
// shading of gradients, grey rims and how dark an anti-aliased edge is drawn
// (each engine and Qt rasterise text their own way), and catches text,
// frames and pictures out of place or in another font.
export const CHANNEL_THRESHOLD = 64;
// The choices' panel (window pixels: left, top, width, height) is drawn in
// each toolkit's own look: the radio circles, the group boxes' frames and
// captions; it is held to a looser share than the rest of the window.
export const CHOICES = [6, 6, 187, 387];
// Measured: the rest of the window differs from the desktop's in 0.9 to
// 1.5 % of its pixels in the three engines, at 1:1 and at 1024 x 768; the
// choices in 6.5 to 7.3 %. Text in a serif face or a panel two pixels
// off passes 1.6 %.
export const MAX_DIFFERING = { rest: 0.016, choices: 0.08 };
// The rabbit at start-up, in window pixels: the same picture as the
// desktop's, so at 1:1 the same pixels.
export const RABBIT = [559, 16, 81, 81];

export function decodePng(buffer) {
  const png = pngjs.PNG.sync.read(buffer);
  return { width: png.width, height: png.height, data: png.data };
}

export function desktopStart() {
  return decodePng(readFileSync(DESKTOP_START));
}

// The picture magnified by `scale` to width x height, bilinear, as a
// browser draws a scaled layer.
export function magnified(img, scale, width, height) {
  const out = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const sy = Math.min(Math.max((y + 0.5) / scale - 0.5, 0), img.height - 1);
    const y0 = Math.floor(sy), y1 = Math.min(y0 + 1, img.height - 1), fy = sy - y0;
    for (let x = 0; x < width; ++x) {
      const sx = Math.min(Math.max((x + 0.5) / scale - 0.5, 0), img.width - 1);
      const x0 = Math.floor(sx), x1 = Math.min(x0 + 1, img.width - 1), fx = sx - x0;
      for (let c = 0; c < 4; ++c) {
        const at = (xx, yy) => img.data[(yy * img.width + xx) * 4 + c];
        const top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        const bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        out[(y * width + x) * 4 + c] = Math.round(top * (1 - fy) + bottom * fy);
      }
    }
  }
  return { width, height, data: out };
}

// The first screen in the shot, the window at `left`, `top` magnified by
// `scale`, against the desktop's: the share of differing pixels in the
// choices' panel and in the rest, and the rabbit's differing pixels (at
// any channel difference) when unscaled.
export function againstDesktop(pngBuffer, { left, top, scale }) {
  const shot = decodePng(pngBuffer);
  const unscaled = Math.abs(scale - 1) < 1e-6;
  let reference = desktopStart();
  if (!unscaled) reference = magnified(reference, scale, Math.round(707 * scale), Math.round(582 * scale));
  const inside = ([l, t, w, h], x, y) => x >= l && y >= t && x < l + w && y < t + h;
  const count = { choices: [0, 0], rest: [0, 0] };
  let rabbit = 0;
  for (let y = 0; y < reference.height && top + y < shot.height; ++y) {
    for (let x = 0; x < reference.width && left + x < shot.width; ++x) {
      const i = ((top + y) * shot.width + left + x) * 4, j = (y * reference.width + x) * 4;
      let most = 0;
      for (let c = 0; c < 3; ++c) most = Math.max(most, Math.abs(shot.data[i + c] - reference.data[j + c]));
      const at = [x / scale, y / scale];
      const part = count[inside(CHOICES, ...at) ? 'choices' : 'rest'];
      part[0] += most > CHANNEL_THRESHOLD;
      part[1] += 1;
      if (unscaled && inside(RABBIT, ...at) && most > 0) ++rabbit;
    }
  }
  return { choices: count.choices[0] / count.choices[1], rest: count.rest[0] / count.rest[1], rabbit: unscaled ? rabbit : null };
}
