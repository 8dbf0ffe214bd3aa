// Raw input to the program, untranslated: the mouse as the desktop's mouse,
// a finger or a pen as a touch (in the window's own pixels), and clicks
// with their count. What each one does is the program's to decide.
function forwardInput(stage, view, Module, sound, scale) {
  const { byId, els } = view;
  const ctlOf = (node) => {
    const el = node && node.closest ? node.closest('[data-ctl]') : null;
    return el ? Number(el.dataset.ctl) : -1;
  };
  // A point of the page in the window's own pixels, whatever its scale.
  const windowPoint = (e) => {
    const box = stage.getBoundingClientRect();
    return [(e.clientX - box.left) / scale(), (e.clientY - box.top) / scale()];
  };
  let lastPointerType = 'mouse';

  stage.addEventListener('pointerdown', (e) => {
    sound.unlock();
    lastPointerType = e.pointerType;
    const id = ctlOf(e.target);
    if (id < 0) return;
    if (e.pointerType !== 'mouse') Module._pm_touch_down(e.pointerId, id, ...windowPoint(e));
    else if (Module._pm_mouse_down(id, e.button)) els[id].setPointerCapture(e.pointerId);
  });
  stage.addEventListener('pointermove', (e) => {
    const id = ctlOf(e.target);
    if (id < 0) return;
    if (e.pointerType === 'mouse') Module._pm_mouse_move(id);
    else Module._pm_touch_move(e.pointerId, id, ...windowPoint(e));
  });
  stage.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'mouse') return;
    const over = ctlOf(document.elementFromPoint(e.clientX, e.clientY));
    Module._pm_touch_up(e.pointerId, ctlOf(e.target), ...windowPoint(e), over);
  });
  stage.addEventListener('pointercancel', (e) => {
    if (e.pointerType !== 'mouse') Module._pm_touch_cancel(e.pointerId);
  });
  stage.addEventListener('click', (e) => {
    const id = ctlOf(e.target);
    if (id >= 0) Module._pm_click(id, e.detail, lastPointerType === 'mouse' ? 1 : 0);
  });

  // What the browser would do of its own: a finger moving over the windows
  // never scrolls. touch-action alone does not keep Chromium from taking a
  // quick swipe for a fling, which then eats the next tap; a consumed
  // touchmove does. Pointer events are untouched.
  stage.addEventListener('touchmove', (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  // Right and middle buttons step squares: no menu, no scrolling, no paste.
  stage.addEventListener('contextmenu', (e) => e.preventDefault());
  stage.addEventListener('mousedown', (e) => {
    if (e.button === 1) e.preventDefault();
    // Quick presses on a square must not select its digit.
    const id = ctlOf(e.target);
    if (id >= 0 && byId[id].square && e.detail >= 2) e.preventDefault();
  });
  stage.addEventListener('auxclick', (e) => e.preventDefault());
  stage.addEventListener('dragstart', (e) => e.preventDefault());
}
