// Raw input to the program, untranslated: the mouse as the desktop's mouse,
// a finger or a pen as what it is (in the window's own pixels, every sample
// the browser coalesced), clicks with their count, and the keys with the
// control that has the focus. What each one does is the program's to decide.
function forwardInput(stage, view, Module, sound, scale) {
  const { byId, els } = view;
  // The digits offered (page/ink.js) are no control: their tap is a pick.
  const ctlOf = (node) => {
    const el = node && node.closest && !node.closest('.pm-offer') ? node.closest('[data-ctl]') : null;
    return el ? Number(el.dataset.ctl) : -1;
  };
  // A point of the page in the window's own pixels, whatever its scale.
  const windowPoint = (e) => {
    const box = stage.getBoundingClientRect();
    return [(e.clientX - box.left) / scale(), (e.clientY - box.top) / scale()];
  };
  let lastPointerType = 'mouse';
  // The control with the focus: the model-answer window for anything on
  // its panel, -1 for none.
  const focusedCtl = () => {
    const el = document.activeElement;
    if (el && view.panel.box.contains(el)) return Number(view.panel.client.dataset.ctl);
    return ctlOf(el);
  };

  // Audio may start only inside a gesture, and engines count different ones:
  // a finger's lift on an iPad, a key for a child who plays without a pointer.
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'])
    document.addEventListener(type, () => sound.unlock(), true);
  // One call for every pointer event on a control, as PointerPhase numbers
  // them. The program answers whether it took a touch and whether the
  // control keeps the pointer until its button is released.
  const DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3, CLICK = 4;
  const KEEPS_POINTER = 2;
  // What made it, as Pointing numbers it; any other kind of pointer is a finger.
  const MOUSE = 0, FINGER = 1, PEN = 2;
  const kindOf = (type) => (type === 'mouse' ? MOUSE : type === 'pen' ? PEN : FINGER);
  // `e`: the pointer event, for its button and, of a finger or a pen, its id and place.
  const pointer = (phase, by, id, clicks, e = null, over = -1) => {
    const [x, y] = e && by !== MOUSE ? windowPoint(e) : [0, 0];
    const finger = e && by !== MOUSE ? e.pointerId : 0;
    return Module._pm_pointer_event(phase, by, id, e ? e.button : 0, clicks, finger, x, y, over);
  };
  stage.addEventListener('pointerdown', (e) => {
    lastPointerType = e.pointerType;
    const id = ctlOf(e.target);
    if (id < 0) return;
    // A tap kept from the start screen's picture comes again as untrusted
    // events: its pointer has long been lifted, so there is none to capture.
    if (pointer(DOWN, kindOf(e.pointerType), id, e.detail, e) & KEEPS_POINTER && e.isTrusted) els[id].setPointerCapture(e.pointerId);
  });
  stage.addEventListener('pointermove', (e) => {
    const id = ctlOf(e.target);
    if (id < 0) return;
    const by = kindOf(e.pointerType);
    // A finger's or a pen's every sample since the last event, for smooth ink.
    const samples = by !== MOUSE && e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    if (samples.length > 1) for (const sample of samples) pointer(MOVE, by, id, 0, sample);
    else pointer(MOVE, by, id, 0, e);
  });
  stage.addEventListener('pointerup', (e) => {
    const by = kindOf(e.pointerType);
    if (by === MOUSE) return;
    const over = ctlOf(document.elementFromPoint(e.clientX, e.clientY));
    pointer(UP, by, ctlOf(e.target), 0, e, over);
  });
  stage.addEventListener('pointercancel', (e) => {
    const by = kindOf(e.pointerType);
    if (by !== MOUSE) pointer(CANCEL, by, ctlOf(e.target), 0, e);
  });
  // A click made by a key or a script has no pointer of its own: it takes
  // the kind of the one that went down last.
  stage.addEventListener('click', (e) => {
    const id = ctlOf(e.target);
    if (id >= 0) pointer(CLICK, kindOf(lastPointerType), id, e.detail);
  });

  // Keys as the program numbers them; Shift+Tab is 1. The ones it takes are
  // not the browser's. The error box is modal: its keys are its own.
  const KEYS = { Tab: 0, ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5, Enter: 6, ' ': 7, Escape: 8 };
  const errorBox = document.getElementById('pm-error');
  let takenKey = null;
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing || errorBox.open) return;
    // The goodbye's keys are its button's.
    if (document.documentElement.classList.contains('pm-bye')) return;
    const key = e.key === 'Tab' && e.shiftKey ? 1 : KEYS[e.key];
    if (key === undefined) return;
    if (Module._pm_key(key, focusedCtl(), e.repeat ? 1 : 0)) {
      e.preventDefault();
      takenKey = e.key;
    }
  });
  // A button acts on the release of the space bar, unless its press was taken.
  document.addEventListener('keyup', (e) => {
    if (e.key !== takenKey) return;
    e.preventDefault();
    takenKey = null;
  });
  document.addEventListener('focusin', () => Module._pm_focus(focusedCtl()));
  document.addEventListener('focusout', (e) => { if (!e.relatedTarget) Module._pm_focus(-1); });
  // A press on an offered digit is its pick, which must find the offer still there.
  document.addEventListener('pointerdown', (e) => {
    if (!(e.target && e.target.closest && e.target.closest('.pm-offer'))) Module._pm_pointer();
  }, true);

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
