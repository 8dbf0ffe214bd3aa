// What the program asks of the window (Module.page, called from shell.cpp):
// texts, visibility, pictures, the error box, the cursor, sounds, the
// choices, the model-answer panel, the one timer and the keyboard's focus.
function windowCalls(view, sound, Module) {
  const { byId, els, pictures, form1, panel } = view;
  const live = document.getElementById('pm-live');
  const errorBox = document.getElementById('pm-error');
  document.getElementById('pm-error-ok').addEventListener('click', () => errorBox.close());
  let announced = 0;
  let timer = 0;
  return {
    startTimer(ms) {
      clearTimeout(timer);
      timer = setTimeout(() => Module._pm_timer(), ms);
    },
    stopTimer() { clearTimeout(timer); },
    setText(id, text) {
      const el = els[id];
      if (!el) return;
      if (el.tagName === 'INPUT') el.value = text;
      else el.textContent = text;
      if (byId[id].announces && text) {
        // Emptied first, so that the same message said again is read again.
        const turn = ++announced;
        live.textContent = '';
        setTimeout(() => { if (turn === announced) live.textContent = text; }, 50);
      }
    },
    text(id) {
      const el = els[id];
      if (!el) return '';
      return el.tagName === 'INPUT' ? el.value : el.textContent;
    },
    setVisible(id, visible) {
      const el = els[id];
      if (el && el !== form1 && el !== panel.client) el.hidden = !visible;
    },
    // 0: shown; 1: no such file in the page; 2: not a picture.
    loadPicture(id, name, description) {
      if (!pictures[id]) return 2;
      if (!Object.prototype.hasOwnProperty.call(files, name)) return 1;
      return showPicture(view, id, name, description) ? 0 : 2;
    },
    showError(text) {
      document.getElementById('pm-error-text').textContent = text;
      if (typeof errorBox.showModal === 'function') {
        if (!errorBox.open) errorBox.showModal();
      } else {
        window.alert('ぽむらこ\n\n' + text);
      }
    },
    setCursor(drag) { document.documentElement.classList.toggle('pm-drag', drag); },
    playSound(name) { sound.play(name); },
    itemIndex(id) {
      const inputs = els[id].querySelectorAll('input[type=radio]');
      for (let i = 0; i < inputs.length; ++i) if (inputs[i].checked) return i;
      return -1;
    },
    setItemIndex(id, index) {
      const inputs = els[id].querySelectorAll('input[type=radio]');
      if (inputs[index]) inputs[index].checked = true;
    },
    // Disabled: greyed, the selected item still readable.
    setGroupEnabled(id, enabled) {
      els[id].classList.toggle('pm-locked', !enabled);
      els[id].setAttribute('aria-disabled', String(!enabled));
      for (const input of els[id].querySelectorAll('input[type=radio]')) input.disabled = !enabled;
    },
    // True when it was hidden before.
    showModelAnswer() {
      const wasHidden = panel.box.hidden;
      panel.box.hidden = false;
      raisePanel(panel.box);
      return wasHidden;
    },
    hideModelAnswer() { panel.box.hidden = true; },
    // The keyboard's focus: a radio group's is its selected item's.
    moveFocus(id) {
      let el = els[id];
      if (el && byId[id].kind === 'radiogroup') {
        const inputs = Array.from(el.querySelectorAll('input[type=radio]'));
        el = inputs.find((input) => input.checked) || inputs[0];
      }
      if (el) el.focus({ preventScroll: true });
    },
    setFocusRing(id, shown) { if (els[id]) els[id].classList.toggle('pm-ring', shown); },
    setHintFrame(id, shown) { if (els[id]) els[id].classList.toggle('pm-hint-frame', shown); },
    // The hint's sentence in its bubble, read out as a message is; '' takes it away.
    setHint(sentence) {
      const bubble = hintBubble(view, Module);
      bubble.text.textContent = sentence;
      bubble.box.hidden = !sentence;
      if (!sentence) return;
      view.placeHint();
      const turn = ++announced;
      live.textContent = '';
      setTimeout(() => { if (turn === announced) live.textContent = sentence; }, 50);
    },
    // Shown and enabled; the model-answer window while its panel is shown.
    reachable(id) {
      if (els[id] === panel.client) return !panel.box.hidden;
      const el = els[id];
      return Boolean(el) && !el.closest('[hidden]') && !el.disabled && !el.classList.contains('pm-locked');
    },
    // A page cannot close itself: the drill gives way to a goodbye with
    // the way back to a problem. An installed app's window may close.
    closePractice() {
      panel.box.hidden = true;
      form1.hidden = true;
      document.documentElement.classList.remove('pm-drag');
      showGoodbye(Module, () => {
        form1.hidden = false;
        Module._pm_again();
      });
      if (window.matchMedia && window.matchMedia('(display-mode: standalone)').matches) window.close();
    },
  };
}

// The hint's bubble, made when first asked for: its body over the messages,
// its tail at the mascot, as tall as its lines (between the place's least
// and largest heights). Placed again in each arrangement.
function hintBubble(view, Module) {
  if (view.hint) return view.hint;
  const box = document.createElement('div');
  box.id = 'pm-hint';
  box.className = 'pm-hint';
  box.hidden = true;
  box.setAttribute('aria-hidden', 'true');  // said through the live region
  const text = document.createElement('div');
  text.className = 'pm-hint-body';
  const tail = document.createElement('div');
  tail.className = 'pm-hint-tail';
  box.append(text, tail);
  view.hint = { box, text, tail };
  view.placeHint = () => {
    const p = JSON.parse(programText(Module, Module._pm_hint_place()));
    const after = view.els[p.after];
    if (box.previousSibling !== after) after.after(box);
    Object.assign(text.style, {
      left: p.left + 'px', top: p.top + 'px', width: p.width + 'px', minHeight: p.leastHeight + 'px',
      maxHeight: p.height + 'px', padding: p.padding + 'px', fontSize: p.px + 'px', lineHeight: p.lineHeight + 'px',
    });
    if (box.hidden) return;
    // The tail from the side nearest the tip, as long as the gap to it.
    const right = p.left + p.width, bottom = p.top + text.offsetHeight;
    tail.className = 'pm-hint-tail';
    tail.removeAttribute('style');
    if (p.tipX >= right) {
      const y = Math.min(Math.max(p.tipY, p.top + 10), bottom - 10);
      tail.classList.add('pm-hint-right');
      Object.assign(tail.style, { left: right - 1 + 'px', top: y - 7 + 'px', borderLeftWidth: p.tipX - right + 2 + 'px' });
    } else if (p.tipY >= bottom) {
      const x = Math.min(Math.max(p.tipX, p.left + 10), right - 10);
      tail.classList.add('pm-hint-down');
      Object.assign(tail.style, { left: x - 7 + 'px', top: bottom - 1 + 'px', borderTopWidth: p.tipY - bottom + 2 + 'px' });
    }
  };
  return view.hint;
}

// Shows an embedded picture in an image control, at its own size; false
// when the file is no picture.
function showPicture(view, id, name, description) {
  const size = pictureSize(name);
  if (!size) return false;
  const img = view.pictures[id], el = view.els[id], s = view.byId[id];
  img.width = size.width;
  img.height = size.height;
  img.src = 'data:' + size.type + ';base64,' + files[name];
  img.hidden = false;
  if (s.autoSize) {
    el.style.width = size.width + 'px';
    el.style.height = size.height + 'px';
  }
  el.dataset.picture = name;
  const words = [s.accessibleName, description].filter((t) => t);
  el.setAttribute('aria-label', words.join('　'));
  if (description) el.dataset.description = description; else delete el.dataset.description;
  return true;
}

// Over the whole page, so that no tap beside its button can leave the child
// on an empty screen; `again` brings the drill back with a problem posed.
function showGoodbye(Module, again) {
  let bye = document.getElementById('pm-goodbye');
  if (!bye) {
    const texts = JSON.parse(programText(Module, Module._pm_goodbye_texts()));
    bye = document.createElement('div');
    bye.id = 'pm-goodbye';
    bye.className = 'pm-goodbye';
    bye.setAttribute('role', 'dialog');
    bye.setAttribute('aria-labelledby', 'pm-goodbye-text');
    const size = pictureSize('startup.bmp');
    if (size) {
      const img = document.createElement('img');
      img.src = 'data:' + size.type + ';base64,' + files['startup.bmp'];
      img.alt = '';
      img.width = size.width;
      img.height = size.height;
      bye.appendChild(img);
    }
    const text = document.createElement('p');
    text.id = 'pm-goodbye-text';
    text.textContent = texts.bye;
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'pm-again';
    button.textContent = texts.again;
    bye.append(text, button);
    bye.addEventListener('contextmenu', (e) => e.preventDefault());
    document.body.appendChild(bye);
  }
  const button = document.getElementById('pm-again');
  button.onclick = () => {
    bye.hidden = true;
    document.documentElement.classList.remove('pm-bye');
    again();
  };
  bye.hidden = false;
  document.documentElement.classList.add('pm-bye');
  button.focus();
}
