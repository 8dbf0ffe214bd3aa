// The teacher's page (#teacher): the drill's options as a form, the link
// the program makes of them, its QR code, copying and printing. The link
// and the words come from the program; the QR code from qrcode-generator.
const QR_QUIET = 4;

function showTeacher(Module) {
  const texts = JSON.parse(programText(Module, Module._pm_teacher_texts()));
  const root = ownPage(texts.title, 'pm-teacher');
  root.appendChild(el('h1', 'pm-t-title', texts.title));
  const form = el('form', 'pm-t-form');
  const field = (label, control) => {
    const row = el('label', 'pm-t-row', label + ' ');
    row.appendChild(control);
    form.appendChild(row);
    return control;
  };
  const choice = (name, label, items) => {
    const select = el('select');
    select.name = name;
    items.forEach((item, i) => {
      const option = el('option', '', item);
      option.value = String(i - 1);
      select.appendChild(option);
    });
    return field(label, select);
  };
  const kind = choice('kind', texts.kind, texts.kinds);
  const range = choice('range', texts.range, texts.ranges);
  const carry = choice('carry', texts.carry, texts.carries);
  const count = el('select');
  count.name = 'count';
  for (let n = 0; n <= 100; n++) {
    const option = el('option', '', n === 0 ? texts.noEnd : String(n));
    option.value = String(n);
    count.appendChild(option);
  }
  field(texts.count, count);
  const box = (name, label) => {
    const input = el('input');
    input.type = 'checkbox';
    input.name = name;
    const row = el('label', 'pm-t-row');
    row.append(input, ' ' + label);
    form.appendChild(row);
    return input;
  };
  const lock = box('lock', texts.lock);
  const mute = box('mute', texts.mute);
  const review = box('review', texts.review);
  const child = el('input');
  child.name = 'child';
  child.type = 'text';
  field(texts.child, child);
  root.appendChild(form);

  const words = el('p', 'pm-t-words');
  const qr = el('div', 'pm-t-qr');
  const linkRow = el('p', 'pm-t-linkrow', texts.link + ': ');
  const link = el('a', 'pm-t-link');
  linkRow.appendChild(link);
  const message = el('p', 'pm-t-message');
  message.setAttribute('role', 'status');
  const buttons = el('div', 'pm-t-buttons');
  const copy = el('button', 'pm-t-copy', texts.copy);
  const print = el('button', 'pm-t-print', texts.print);
  copy.type = print.type = 'button';
  buttons.append(copy, print);
  root.append(words, qr, linkRow, buttons, message);
  document.body.appendChild(root);

  const base = location.href.split('#')[0];
  const update = () => {
    const numbers = [+kind.value, +range.value, +carry.value, +count.value,
      (lock.checked ? 1 : 0) | (mute.checked ? 2 : 0) | (review.checked ? 4 : 0)];
    const url = coreText(Module, '_pm_teacher_link', [base, child.value], ...numbers);
    link.textContent = url;
    link.href = url || '#teacher';
    words.textContent = coreText(Module, '_pm_teacher_words', [child.value], ...numbers);
    message.textContent = url ? '' : texts.badChild;
    copy.disabled = print.disabled = !url;
    qr.replaceChildren();
    if (url) qr.appendChild(qrPicture(url));
    root.dataset.link = url;
  };
  form.addEventListener('input', update);
  form.addEventListener('change', update);
  form.addEventListener('submit', (e) => e.preventDefault());
  copy.addEventListener('click', () => {
    const done = () => { message.textContent = texts.copied; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link.textContent).then(done, () => copyBySelection(link, done));
    } else {
      copyBySelection(link, done);
    }
  });
  print.addEventListener('click', () => window.print());
  update();
  document.documentElement.dataset.ready = '1';
}

function copyBySelection(node, done) {
  const range = document.createRange();
  range.selectNodeContents(node);
  const selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
  if (document.execCommand('copy')) done();
}

// The code as one SVG path of whole modules with its quiet zone, scaled
// without smoothing.
function qrPicture(text) {
  const code = qrcode(0, 'M');
  code.addData(text, 'Byte');
  code.make();
  const n = code.getModuleCount();
  const side = n + 2 * QR_QUIET;
  let d = '';
  for (let y = 0; y < n; y++) {
    for (let x = 0; x < n; x++) {
      if (code.isDark(y, x)) d += `M${x + QR_QUIET} ${y + QR_QUIET}h1v1h-1z`;
    }
  }
  const picture = svg('svg', { viewBox: `0 0 ${side} ${side}`, 'shape-rendering': 'crispEdges', class: 'pm-t-code' });
  picture.appendChild(svg('rect', { width: side, height: side, fill: '#fff' }));
  picture.appendChild(svg('path', { d, fill: '#000' }));
  picture.dataset.modules = String(n);
  return picture;
}
