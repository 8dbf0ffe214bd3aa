// Who is practising: asked before the drill when the address names no
// child and the store holds a named one. The tiles, their order and the
// name rules are the program's; the page draws them and says the choice.
const WHO_WAIT_MS = 2000;

function askWho(Module, records) {
  // A store that never opens (blocked by another tab) does not hold up the drill.
  const late = new Promise((resolve) => setTimeout(() => resolve([]), WHO_WAIT_MS));
  return Promise.race([records.latest().catch(() => []), late]).then((latest) => {
    const question = coreCall(Module, '_pm_who', [JSON.stringify(latest)], [0],
      (at) => JSON.parse(programText(Module, at)));
    if (!question.ask) return null;
    return new Promise((resolve) => showWho(Module, question, resolve));
  });
}

function showWho(Module, question, chosen) {
  // Taps on the start screen's picture were not meant for this question.
  first.take(null);
  const root = document.createElement('main');
  root.className = 'pm-who';
  root.setAttribute('aria-labelledby', 'pm-who-title');
  const title = document.createElement('h1');
  title.id = 'pm-who-title';
  title.textContent = question.question;
  const tiles = document.createElement('div');
  tiles.className = 'pm-who-tiles';
  const done = (child) => {
    root.remove();
    chosen(child);
  };
  for (const tile of question.tiles) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'pm-who-tile' + (tile.child ? '' : ' pm-who-default');
    button.textContent = tile.label;
    button.dataset.child = tile.child;
    button.addEventListener('click', () => done(tile.child));
    tiles.appendChild(button);
  }
  const form = document.createElement('form');
  form.className = 'pm-who-new';
  const label = document.createElement('label');
  label.textContent = question.newName;
  const input = document.createElement('input');
  input.type = 'text';
  input.autocomplete = 'off';
  input.maxLength = 200;
  label.appendChild(input);
  const add = document.createElement('button');
  add.type = 'submit';
  add.textContent = question.add;
  const refusal = document.createElement('p');
  refusal.className = 'pm-who-refusal';
  refusal.setAttribute('role', 'alert');
  form.append(label, add);
  form.addEventListener('submit', (e) => {
    e.preventDefault();
    const name = coreCall(Module, '_pm_new_name', [input.value], [], (at) => JSON.parse(programText(Module, at)));
    if (name.refusal) {
      refusal.textContent = name.refusal;
      input.focus();
      return;
    }
    done(name.name);
  });
  root.append(title, tiles, form, refusal);
  document.body.appendChild(root);
  tiles.firstChild.focus();
}
