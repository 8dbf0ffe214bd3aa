// The model-answer window: a panel over the page with a title bar to move
// it by and a close box that hides it. `view` holds the practice window's
// entry of the table (byId[0]) and the stage's scale now.
function answerPanel(s, view) {
  const box = document.createElement('div');
  box.className = 'pm-dialog';
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-label', s.caption);
  box.hidden = true;
  box.tabIndex = -1;
  const title = document.createElement('div');
  title.className = 'pm-title';
  title.textContent = s.caption;
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'pm-close';
  close.textContent = '×';
  close.setAttribute('aria-label', 'とじる');
  close.addEventListener('click', () => { box.hidden = true; });
  title.appendChild(close);
  const client = document.createElement('div');
  client.className = 'pm-client';
  client.dataset.ctl = s.id;
  box.append(title, client);
  const panel = { box, client };
  placePanel(panel, s, view.byId[0]);
  movable(box, title, close, view);
  return panel;
}

// Sized as the table says and put in the middle of the practice window
// `area`: first shown there, then where it was left, until the arrangement
// changes.
function placePanel({ box, client }, s, area) {
  box.style.width = s.width + 2 + 'px';
  client.style.width = s.width + 'px';
  client.style.height = s.height + 'px';
  client.style.font = font(s);
  box.style.left = Math.max(0, Math.floor((area.width - s.width) / 2)) + 'px';
  box.style.top = Math.max(0, Math.floor((area.height - s.height - 28) / 2)) + 'px';
}

// Dragged by its title bar with any pointer; the title bar stays within
// the practice window's area.
function movable(box, handle, close, view) {
  let drag = null;
  handle.addEventListener('pointerdown', (e) => {
    if (e.target === close || e.button !== 0) return;
    e.stopPropagation();
    e.preventDefault();
    handle.setPointerCapture(e.pointerId);
    drag = { id: e.pointerId, x: e.clientX, y: e.clientY, left: box.offsetLeft, top: box.offsetTop };
    raisePanel(box);
  });
  handle.addEventListener('pointermove', (e) => {
    if (!drag || e.pointerId !== drag.id) return;
    e.stopPropagation();
    const area = view.byId[0], scale = view.scale();
    const left = Math.min(Math.max(drag.left + (e.clientX - drag.x) / scale, 40 - box.offsetWidth), area.width - 40);
    const top = Math.min(Math.max(drag.top + (e.clientY - drag.y) / scale, 0), area.height - 26);
    box.style.left = Math.round(left) + 'px';
    box.style.top = Math.round(top) + 'px';
  });
  const end = (e) => { if (drag && e.pointerId === drag.id) { e.stopPropagation(); drag = null; } };
  handle.addEventListener('pointerup', end);
  handle.addEventListener('pointercancel', end);
}

// The panel stands above the practice window (z-index), like a window in
// front; focusing it is what brings it forward for the keyboard.
function raisePanel(box) {
  if (!box.contains(document.activeElement)) box.focus({ preventScroll: true });
}
