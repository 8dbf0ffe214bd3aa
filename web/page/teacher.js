// The teacher's page (#teacher): the drill's options as a form, the link
// the program makes of them from the site's web address, its QR code,
// copying and printing. The link, the address's check and the words come
// from the program; the QR code from qrcode-generator.
const QR_QUIET = 4;

const SITE_KEY = 'pomurako.teacher.site';

function showTeacher(Module) {
  const texts = JSON.parse(programText(Module, Module._pm_teacher_texts()));
  const root = ownPage(texts.title, 'pm-teacher');
  root.appendChild(el('h1', 'pm-t-title', texts.title));
  const body = el('div', 'pm-t-body');
  const form = el('form', 'pm-t-form');
  const field = (label, control) => {
    const row = el('label', 'pm-t-row');
    const name = el('span', 'pm-t-label', label);
    row.append(name, control);
    form.appendChild(row);
    return name;
  };
  const box = (name, label) => {
    const input = el('input');
    input.type = 'checkbox';
    input.name = name;
    const row = el('label', 'pm-t-row pm-t-check');
    row.append(input, el('span', '', label));
    form.appendChild(row);
    return input;
  };
  // The form as the program lays it out: one control per field, in order.
  const controls = texts.fields.map((f) => {
    if (f.type === 'check') return [f, box(f.name, f.label), null];
    let control;
    if (f.type === 'text') {
      control = el('input');
      control.type = 'text';
    } else {
      control = el('select');
      for (const item of f.items) {
        const option = el('option', '', item.words);
        option.value = item.value;
        control.appendChild(option);
      }
    }
    control.name = f.name;
    return [f, control, field(f.label, control)];
  });
  const carryLabel = controls.find(([f]) => f.name === 'carry')[2];

  // The site's address: the page's own when it is served; asked once
  // otherwise (a file:// link opens on no other device) and remembered.
  const served = location.protocol === 'http:' || location.protocol === 'https:';
  const site = el('input');
  site.name = 'base';
  site.type = 'url';
  site.placeholder = texts.baseExample;
  site.autocomplete = 'url';
  site.spellcheck = false;
  field(texts.base, site);
  const hint = el('p', 'pm-t-hint', texts.baseHint);
  form.appendChild(hint);
  if (served) {
    site.value = location.href.split('#')[0];
    site.readOnly = true;
    hint.hidden = true;
  } else {
    site.value = remembered();
  }

  const output = el('div', 'pm-t-output');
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
  output.append(words, qr, linkRow, buttons, message);
  body.append(form, output);
  root.appendChild(body);
  document.body.appendChild(root);

  const update = () => {
    for (const [f, control] of controls) {
      coreCall(Module, '_pm_teacher_value', [f.name, f.type === 'check' ? (control.checked ? '1' : '') : control.value], [], () => {});
    }
    const view = JSON.parse(coreText(Module, '_pm_teacher_view', [site.value]));
    carryLabel.textContent = view.carryLabel;
    if (view.base && !served) remember(view.base);
    const url = view.link;
    link.textContent = url;
    if (url) link.href = url;
    else link.removeAttribute('href');
    linkRow.hidden = !url;
    words.textContent = view.words;
    message.textContent = view.message;
    copy.disabled = print.disabled = !url;
    qr.replaceChildren(url ? qrPicture(url) : el('p', 'pm-t-nocode', texts.noCode));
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

// The address typed last time; a browser that keeps nothing asks again.
function remembered() {
  try {
    return localStorage.getItem(SITE_KEY) || '';
  } catch (e) {
    return '';
  }
}

function remember(base) {
  try {
    if (localStorage.getItem(SITE_KEY) !== base) localStorage.setItem(SITE_KEY, base);
  } catch (e) {
    // Private browsing or storage refused: the address is asked again next time.
  }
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
