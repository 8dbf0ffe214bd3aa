// Runs from the page's first bytes, before the program is even read: the
// picture of the start screen fitted as the window will be, the moment it
// is painted, and every tap made on it kept until the program takes them;
// then it starts the program. With fit.js before it, in a function of its
// own; the page's script finds it as window.pomurakoFirst.
const box = document.getElementById('pm-first');
const picture = box && box.querySelector('img');
const kept = [];
const held = new Map();
let taker = null;

// The program's JavaScript and the page's script are text in the file, run
// once the picture is painted and the file read to its end: compiled while
// the file is parsed, they would hold the picture back.
let painted = !picture, parsed = document.readyState !== 'loading', started = false;
function startProgram() {
  // A tab opened in the background paints nothing until shown: no waiting.
  if (!(painted || document.visibilityState === 'hidden') || !parsed || started) return;
  started = true;
  for (const id of ['pm-module', 'pm-page']) {
    const text = document.getElementById(id);
    const script = document.createElement('script');
    script.textContent = text.textContent;
    text.replaceWith(script);
  }
}
if (!parsed) document.addEventListener('DOMContentLoaded', () => { parsed = true; startProgram(); });
else setTimeout(startProgram);

// A point of the viewport in the window's own pixels.
function windowPoint(e) {
  const r = box.getBoundingClientRect();
  const scale = r.width / picture.width;
  return { x: (e.clientX - r.left) / scale, y: (e.clientY - r.top) / scale };
}

if (picture) {
  const fit = () => placeScaled(box, picture.width, picture.height);
  fit();
  window.addEventListener('resize', fit);
  // Painted: the picture decoded, then a frame, as the window is marked.
  const shown = picture.decode ? picture.decode().catch(() => {}) : Promise.resolve();
  shown.then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
    if (!window.pomurakoPaintedAt) window.pomurakoPaintedAt = performance.now();
    painted = true;
    setTimeout(startProgram);
  })));
  // A tap is a press on the picture and its lift anywhere; it is kept where
  // it was pressed. A lift after the program took over is handed to it at
  // once and goes no further, so the window never sees half of it.
  box.addEventListener('pointerdown', (e) => {
    if (e.button === 0) held.set(e.pointerId, { ...windowPoint(e), pointerType: e.pointerType, pointerId: e.pointerId });
  });
  document.addEventListener('pointerup', (e) => {
    const tap = held.get(e.pointerId);
    if (!tap) return;
    held.delete(e.pointerId);
    if (taker) {
      // The lift and the click the browser makes of it after it are the tap's.
      e.stopPropagation();
      taker([tap]);
      const swallow = (c) => c.stopPropagation();
      document.addEventListener('click', swallow, true);
      setTimeout(() => document.removeEventListener('click', swallow, true));
    } else {
      kept.push(tap);
    }
  }, true);
  document.addEventListener('pointercancel', (e) => held.delete(e.pointerId), true);
  box.addEventListener('contextmenu', (e) => e.preventDefault());
}

window.pomurakoFirst = {
  // The program runs: the taps kept so far, in order, then each one as it
  // is made; null to drop them (another view than the drill's).
  take(act) {
    taker = act || (() => {});
    const taps = kept.splice(0);
    if (act && taps.length) act(taps);
  },
  // The window is painted over the picture: the picture goes.
  remove() {
    if (box) box.remove();
  },
};
