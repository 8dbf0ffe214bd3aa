// What writing by hand draws over the practice window, as the program tells
// it (Module.page's showInk, offerDigits and withdrawDigits, from shell.cpp):
// the ink of the drawing under way, a soft pencil-grey line on a canvas the
// pointer goes through, and the two digits offered as big buttons where the
// program places them; a tap on one is the program's pick. Neither exists
// until a finger or a pen first writes.
function inkCalls(view, Module) {
  let ink = null, offer = null, fading = null;
  const PENCIL = 'rgba(96, 96, 104, 0.82)';
  const inkCanvas = () => {
    if (!ink) {
      ink = document.createElement('canvas');
      ink.className = 'pm-ink';
      ink.setAttribute('aria-hidden', 'true');
      view.form1.appendChild(ink);
    }
    return ink;
  };
  return {
    // xy: x, y pairs in window pixels, stroke after stroke; lengths: the
    // points of each stroke. None fades the last ink out over fadeMs (at
    // once where the reader asks for reduced motion).
    showInk(xy, lengths, fadeMs) {
      if (!lengths.length) {
        if (!ink || ink.hidden || fading) return;
        const still = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
        const gone = () => {
          fading = null;
          ink.hidden = true;
          ink.classList.remove('pm-fading');
          ink.style.transition = ink.style.opacity = '';
        };
        if (still || !fadeMs) return gone();
        ink.classList.add('pm-fading');
        ink.style.transition = `opacity ${fadeMs}ms ease-out`;
        ink.style.opacity = '0';
        fading = setTimeout(gone, fadeMs);
        return;
      }
      if (fading) {
        clearTimeout(fading);
        fading = null;
        ink.classList.remove('pm-fading');
        ink.style.transition = ink.style.opacity = '';
      }
      const canvas = inkCanvas();
      const { width, height } = view.byId[0];
      // As sharp as the screen shows the window.
      const k = view.scale() * (window.devicePixelRatio || 1);
      const w = Math.ceil(width * k), h = Math.ceil(height * k);
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.hidden = false;
      const g = canvas.getContext('2d');
      g.setTransform(1, 0, 0, 1, 0, 0);
      g.clearRect(0, 0, w, h);
      g.setTransform(k, 0, 0, k, 0, 0);
      g.strokeStyle = g.fillStyle = PENCIL;
      g.lineWidth = 5;
      g.lineCap = g.lineJoin = 'round';
      let at = 0;
      for (const n of lengths) {
        g.beginPath();
        if (n === 1) g.arc(xy[at], xy[at + 1], 2.5, 0, 2 * Math.PI);
        else for (let i = 0; i < n; ++i) g[i ? 'lineTo' : 'moveTo'](xy[at + 2 * i], xy[at + 2 * i + 1]);
        if (n === 1) g.fill(); else g.stroke();
        at += 2 * n;
      }
    },
    // buttons: [{digit, glyph, left, top}], the best first, each side × side.
    offerDigits(buttons, side) {
      if (!offer) {
        offer = buttons.map(() => {
          const b = document.createElement('button');
          b.type = 'button';
          b.className = 'pm-button pm-offer';
          b.tabIndex = -1;
          b.addEventListener('click', () => Module._pm_pick_digit(Number(b.dataset.digit)));
          view.form1.appendChild(b);
          return b;
        });
      }
      buttons.forEach((o, i) => {
        const b = offer[i];
        b.dataset.digit = o.digit;
        b.textContent = o.glyph;
        b.setAttribute('aria-label', String(o.digit));
        Object.assign(b.style, { left: o.left + 'px', top: o.top + 'px', width: side + 'px', height: side + 'px',
          fontSize: Math.floor((side * 3) / 5) + 'px' });
        b.hidden = false;
      });
    },
    withdrawDigits() {
      if (offer) for (const b of offer) b.hidden = true;
    },
  };
}
