// The class view on the きろく page: the CSV files a teacher picks or drops
// are handed to the program byte for byte; it reads, merges and sorts them,
// and this draws what it answers (the table, who needs help with each kind,
// the lines it skipped), prints it and downloads the merged file. Every
// text from a file is set as text, never as markup.
const CLASS_STYLE = `
.pm-class { margin-top: 32px; padding-top: 16px; border-top: 2px solid #e4e4ea; }
.pm-c-title { font-size: 22px; margin: 0 0 8px; }
.pm-c-drop { border: 2px dashed #9aa6c0; border-radius: 10px; padding: 14px 16px; background: #f6f8fc; text-align: center; }
.pm-c-drop.pm-c-over { background: #e3ecfb; border-color: #3a5c94; }
.pm-c-drop p { margin: 0 0 10px; }
.pm-c-input { position: absolute; width: 1px; height: 1px; opacity: 0; }
.pm-c-pick, .pm-c-actions button { display: inline-block; font-size: 16px; min-height: 40px; padding: 8px 18px;
  border: 1px solid #3a5c94; border-radius: 6px; background: #fff; color: #223; cursor: pointer; box-sizing: border-box; }
.pm-c-input:focus-visible + .pm-c-pick { outline: 3px solid #3a5c94; outline-offset: 2px; }
.pm-c-actions { display: flex; gap: 12px; margin: 12px 0; }
.pm-c-summary { color: #555; margin: 8px 0; }
.pm-c-notice { margin: 8px 0; padding: 8px 12px 8px 28px; border-radius: 6px; background: #fff6d8; border: 1px solid #e0c060; font-size: 14px; }
.pm-c-table { border-collapse: collapse; width: 100%; font-size: 15px; }
.pm-c-table th, .pm-c-table td { border-bottom: 1px solid #e4e4ea; padding: 4px 8px; text-align: right; }
.pm-c-table th:first-child, .pm-c-table td:first-child { text-align: left; }
.pm-c-table tbody tr:nth-child(even) { background: #f5f5f8; }
.pm-c-table th button { font: inherit; font-weight: bold; font-size: 13px; min-height: 32px; width: 100%; padding: 2px 4px;
  border: 0; background: none; color: #223; cursor: pointer; text-align: inherit; }
.pm-c-table th[aria-sort="ascending"] button::after { content: " ▲"; }
.pm-c-table th[aria-sort="descending"] button::after { content: " ▼"; }
.pm-c-help h3 { font-size: 18px; margin: 16px 0 6px; }
.pm-c-help ul { margin: 0; padding-left: 1.2em; }
.pm-c-help-kind { font-weight: bold; margin-right: 6px; }
@media print {
  html:not(.pm-class-printing) #pm-class { display: none !important; }
  html.pm-class-printing .pm-kiroku > :not(#pm-class) { display: none !important; }
  html.pm-class-printing .pm-class { margin: 0; padding: 0; border: 0; font-size: 10pt; }
  html.pm-class-printing .pm-c-drop, html.pm-class-printing .pm-c-actions, html.pm-class-printing .pm-c-notice { display: none !important; }
  .pm-c-table { font-size: 9pt; }
  .pm-c-table th, .pm-c-table td { padding: 1px 4px; }
  .pm-c-table th button { font-size: 8pt; min-height: 0; padding: 0; }
  .pm-c-table th button::after { content: none !important; }
  .pm-c-table tbody tr:nth-child(even) { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  .pm-c-help h3 { font-size: 12pt; margin: 8px 0 2px; }
  .pm-c-help { font-size: 9pt; }
}`;

function classView(Module) {
  const texts = JSON.parse(programText(Module, Module._pm_class_texts()));
  const style = document.createElement('style');
  style.textContent = CLASS_STYLE;
  document.head.appendChild(style);
  const node = (tag, className, text) => {
    const n = document.createElement(tag);
    if (className) n.className = className;
    if (text !== undefined) n.textContent = text;
    return n;
  };
  const section = node('section', 'pm-class');
  section.id = 'pm-class';
  const heading = node('h2', 'pm-c-title', texts.title);
  heading.id = 'pm-c-title';
  section.setAttribute('aria-labelledby', heading.id);
  const drop = node('div', 'pm-c-drop');
  const input = node('input', 'pm-c-input');
  input.type = 'file';
  input.multiple = true;
  input.accept = '.csv,text/csv';
  input.id = 'pm-c-input';
  const pick = node('label', 'pm-c-pick', texts.pick);
  pick.htmlFor = input.id;
  drop.append(node('p', '', texts.drop), input, pick);
  const actions = node('div', 'pm-c-actions');
  const csvButton = node('button', 'pm-c-csv', texts.export);
  const printButton = node('button', 'pm-c-print', texts.print);
  for (const b of [csvButton, printButton]) b.type = 'button';
  actions.append(csvButton, printButton);
  actions.hidden = true;
  const body = node('div', 'pm-c-body');
  body.setAttribute('aria-live', 'polite');
  section.append(heading, drop, actions, body);

  const today = () => programText(Module, Module._pm_today());
  const answer = (at) => JSON.parse(programText(Module, at));

  // Each file's bytes into the program's memory for the one call.
  function hand(name, bytes, problem) {
    const size = bytes ? bytes.length : 0;
    const at = Module._malloc(Math.max(1, size));
    try {
      if (bytes) Module.HEAPU8.set(bytes, at);
      coreCall(Module, '_pm_class_add', [name], [at, size, problem], () => undefined);
    } finally {
      Module._free(at);
    }
  }

  async function add(files) {
    for (const f of files) {
      let bytes = null, problem = 0;
      if (f.size > texts.largest) problem = 2;
      else {
        try { bytes = new Uint8Array(await f.arrayBuffer()); } catch { problem = 1; }
      }
      hand(f.name, bytes, problem);
    }
    performance.mark('pomurako-class-read');
    draw(coreCall(Module, '_pm_class_table', [today()], [], answer));
  }

  function draw(r) {
    const parts = [node('p', 'pm-c-summary', r.summary)];
    if (r.notice.length) {
      const notice = node('ul', 'pm-c-notice');
      notice.setAttribute('role', 'status');
      for (const line of r.notice) notice.appendChild(node('li', '', line));
      parts.push(notice);
    }
    const table = node('table', 'pm-c-table');
    const head = node('tr');
    r.columns.forEach((label, i) => {
      const th = node('th');
      th.scope = 'col';
      if (i === r.sort) th.setAttribute('aria-sort', r.descending ? 'descending' : 'ascending');
      const b = node('button', '', label);
      b.type = 'button';
      b.dataset.column = String(i);
      b.addEventListener('click', () => draw(answer(Module._pm_class_sort(i))));
      th.appendChild(b);
      head.appendChild(th);
    });
    table.appendChild(node('thead')).appendChild(head);
    const rows = node('tbody');
    for (const cells of r.rows) {
      const tr = node('tr');
      cells.forEach((cell, i) => {
        const td = node(i === 0 ? 'th' : 'td', '', cell);
        if (i === 0) td.scope = 'row';
        tr.appendChild(td);
      });
      rows.appendChild(tr);
    }
    table.appendChild(rows);
    const help = node('section', 'pm-c-help');
    help.appendChild(node('h3', '', r.help_heading));
    if (r.empty) help.appendChild(node('p', 'pm-c-empty', r.empty));
    const list = node('ul');
    for (const h of r.help) {
      const item = node('li');
      item.dataset.code = h.code;
      const kind = node('span', 'pm-c-help-kind', h.label);
      kind.title = h.title;
      item.append(kind, node('span', 'pm-c-help-children', h.children.join('、')));
      list.appendChild(item);
    }
    help.appendChild(list);
    if (r.rows.length) parts.push(table);
    parts.push(help);
    body.replaceChildren(...parts);
    actions.hidden = r.rows.length === 0;
    requestAnimationFrame(() => {
      window.pomurakoClassDrawnAt = performance.now();
      document.documentElement.dataset.classView = String(Number(document.documentElement.dataset.classView || 0) + 1);
    });
  }

  input.addEventListener('change', () => {
    const files = [...input.files];
    input.value = '';
    add(files);
  });
  drop.addEventListener('dragover', (e) => {
    e.preventDefault();
    drop.classList.add('pm-c-over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('pm-c-over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('pm-c-over');
    add([...e.dataTransfer.files]);
  });
  csvButton.addEventListener('click', () => {
    const at = Module._pm_class_csv();
    const bytes = Module.HEAPU8.slice(at, Module.HEAPU8.indexOf(0, at));  // as they are: the byte-order mark too
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/csv;charset=utf-8' }));
    const a = node('a');
    a.href = url;
    a.download = coreCall(Module, '_pm_class_file_name', [today()], [], (p) => programText(Module, p));
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });
  printButton.addEventListener('click', () => {
    // Only the class on the page, saved as a PDF named like the merged CSV.
    document.documentElement.classList.add('pm-class-printing');
    printNamed(coreCall(Module, '_pm_class_file_name', [today()], [], (p) => programText(Module, p))
      .replace(/\.csv$/, ''), () => document.documentElement.classList.remove('pm-class-printing'));
  });
  return section;
}

// Prints the page; a browser saving it as a PDF names the file after the
// document's title, so the title is `name` until the printing is over.
function printNamed(name, done = () => undefined) {
  const title = document.title;
  document.title = name;
  window.addEventListener('afterprint', () => {
    document.title = title;
    done();
  }, { once: true });
  window.print();
}
