// One element per control of the layout table, placed, styled and labelled
// as the table says. Each carries its control's id (data-ctl) and name.
const PROPORTIONAL = '"MS PGothic", "ＭＳ Ｐゴシック", "Hiragino Kaku Gothic ProN", "Hiragino Sans", ' +
  '"Noto Sans JP", "Noto Sans CJK JP", "IPAPGothic", "IPAGothic", sans-serif';
const MONOSPACED = '"MS Gothic", "ＭＳ ゴシック", "Osaka-Mono", "Noto Sans Mono CJK JP", "IPAGothic", monospace';

function font(s) {
  return (s.bold ? 'bold ' : '') + s.px + 'px ' + (s.mono ? MONOSPACED : PROPORTIONAL);
}

function place(el, s, sized) {
  el.style.left = s.left + 'px';
  el.style.top = s.top + 'px';
  if (sized) {
    el.style.width = s.width + 'px';
    el.style.height = s.height + 'px';
  }
}

// A stop of the tab chain is focusable in the DOM's order (a picture too);
// the order itself is the elements' order in the page (build.js).
function label(el, s) {
  if (s.accessibleName) el.setAttribute('aria-label', s.accessibleName);
  if (s.hint) el.title = s.hint;
  if (!s.focusable) el.tabIndex = -1;
  else if (s.tabOrder >= 0) el.tabIndex = 0;
}

function element(tag, className, s) {
  const el = document.createElement(tag);
  el.className = className;
  place(el, s, true);
  return el;
}

// Places a built control again, from the entry of another arrangement's
// table: its place, size and font, and the items of a radio group. A
// picture that sizes itself keeps the size of the picture it shows.
function rearrange(el, s) {
  if (s.kind === 'image') {
    place(el, s, !(s.autoSize && el.dataset.picture));
    return;
  }
  place(el, s, !(s.kind === 'label' && s.autoSize));
  if (s.kind === 'panel' || s.kind === 'bar') return;
  el.style.font = font(s);
  if (s.kind === 'label') el.classList.toggle('pm-wraps', s.wraps);
  if (s.kind === 'radiogroup') placeItems(el, s);
}

const MAKERS = {
  panel(s) {
    const el = element('div', 'pm-panel', s);
    el.setAttribute('role', 'group');
    if (s.accessibleName) el.setAttribute('aria-label', s.accessibleName);
    return el;
  },
  label(s) {
    const el = document.createElement('div');
    el.className = 'pm-label';
    el.style.font = font(s);
    el.style.color = s.color;
    place(el, s, !s.autoSize);
    if (s.wraps) el.classList.add('pm-wraps');
    el.textContent = s.caption;
    // A named label (the "10" over a struck digit) is a group around its
    // text: a plain text block may not carry a name.
    if (s.accessibleName) {
      el.setAttribute('role', 'group');
      el.setAttribute('aria-label', s.accessibleName);
    }
    return el;
  },
  edit(s) {
    const el = element('input', 'pm-edit', s);
    el.type = 'text';
    el.style.font = font(s);
    el.style.color = s.color;
    el.autocomplete = 'off';
    el.spellcheck = false;
    el.setAttribute('autocapitalize', 'off');
    el.readOnly = s.readOnly;
    // A square takes taps, never typing: no on-screen keyboard.
    if (s.square) el.setAttribute('inputmode', 'none');
    el.value = s.caption;
    label(el, s);
    return el;
  },
  // The <img> inside is hidden until a picture is shown.
  image(s) {
    const el = element('div', 'pm-image', s);
    el.setAttribute('role', 'img');
    const img = document.createElement('img');
    img.alt = '';
    img.draggable = false;
    img.hidden = true;
    el.appendChild(img);
    label(el, s);
    return el;
  },
  bar(s) {
    const el = element('div', 'pm-bar', s);
    el.setAttribute('aria-hidden', 'true');
    return el;
  },
  button(s) { return button(s, 'pm-button'); },
  speedbutton(s) { return button(s, 'pm-speed'); },
  radiogroup: radioGroup,
};

function button(s, className) {
  const el = element('button', className, s);
  el.type = 'button';
  el.style.font = font(s);
  if (s.color !== 'rgb(0,0,0)') el.style.color = s.color;
  el.textContent = s.caption;
  label(el, s);
  return el;
}

// One column of choices under a caption, the items where the program places them.
function radioGroup(s) {
  const el = document.createElement('div');
  place(el, s, true);
  el.setAttribute('role', 'radiogroup');
  el.setAttribute('aria-label', s.caption);
  el.style.font = font(s);
  const frame = document.createElement('div');
  frame.className = 'pm-group-frame';
  const caption = document.createElement('div');
  caption.className = 'pm-group-caption';
  caption.textContent = s.caption;
  caption.setAttribute('aria-hidden', 'true');
  el.append(frame, caption);
  s.items.forEach((text, i) => {
    const item = document.createElement('label');
    item.className = 'pm-item';
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'pm-' + s.name;
    input.value = String(i);
    input.checked = i === 0;
    item.append(input, document.createTextNode(text));
    el.appendChild(item);
  });
  placeItems(el, s);
  return el;
}

// The frame under the caption's middle; the items where the program places them.
function placeItems(el, s) {
  el.querySelector('.pm-group-frame').style.top = Math.floor(s.captionHeight / 2) + 'px';
  el.querySelectorAll('.pm-item').forEach((item, i) => {
    const [left, top, width, height] = s.itemPlaces[i];
    place(item, { left, top, width, height }, true);
  });
}

// The element of a control other than a window; null for a kind the page
// does not draw.
function controlElement(s) {
  const make = MAKERS[s.kind];
  if (!make) return null;
  const el = make(s);
  el.dataset.ctl = s.id;
  el.dataset.name = s.name;
  if (s.hidden) el.hidden = true;
  return el;
}
