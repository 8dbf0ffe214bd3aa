// The きろく view (#kiroku): one child's problems per day, first-try
// percentages, time spent and most frequent mistakes, with every figure,
// text and scale from the program; the export, printing and deleting.
// Every name and text from the records is set as text, never as markup.
const SHOWN_MISTAKES = 4;
const SVG_NS = 'http://www.w3.org/2000/svg';

// A function of the program called with texts; its text back, or its
// bytes as they are (a text decoder would drop a byte-order mark).
function coreText(Module, name, texts, ...numbers) {
  return coreCall(Module, name, texts, numbers, (at) => programText(Module, at));
}

function coreBytes(Module, name, texts, ...numbers) {
  return coreCall(Module, name, texts, numbers, (at) => Module.HEAPU8.slice(at, Module.HEAPU8.indexOf(0, at)));
}

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function svg(tag, attributes, text) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

// A page of its own in place of the drill: its title, and its root, named
// by its class (the document gets NAME-page, the root NAME as class and id).
function ownPage(title, name) {
  document.title = title;
  document.documentElement.classList.add(`${name}-page`);
  document.getElementById('stage').hidden = true;
  const root = el('main', name);
  root.id = name;
  return root;
}

function showKiroku(Module, records, options) {
  const texts = JSON.parse(programText(Module, Module._pm_kiroku_texts()));
  const root = ownPage(texts.title, 'pm-kiroku');
  const title = el('h1', 'pm-k-title', texts.title);
  const notice = el('p', 'pm-k-notice', 'きろくを保存できませんでした。このブラウザーでは、きろくがのこらないことがあります。');
  notice.setAttribute('role', 'status');
  notice.hidden = true;
  const controls = el('div', 'pm-k-controls');
  const pick = el('label', 'pm-k-pick', texts.children + ' ');
  const select = el('select', 'pm-k-child');
  pick.appendChild(select);
  const spans = el('div', 'pm-k-spans');
  spans.setAttribute('role', 'group');
  const spanButtons = texts.spans.map((text, i) => {
    const b = el('button', 'pm-k-span', text);
    b.type = 'button';
    b.addEventListener('click', () => { span = i; draw(); });
    spans.appendChild(b);
    return b;
  });
  const csvButton = el('button', 'pm-k-csv', texts.export);
  const printButton = el('button', 'pm-k-print', texts.print);
  const removeButton = el('button', 'pm-k-remove', texts.delete);
  for (const b of [csvButton, printButton, removeButton]) b.type = 'button';
  controls.append(pick, spans, csvButton, printButton, removeButton);
  const report = el('section', 'pm-k-report');
  report.setAttribute('aria-live', 'polite');
  root.append(title, notice, controls, report, classView(Module));
  document.body.appendChild(root);

  let span = 0;
  let children = [];
  let turn = 0;
  const today = () => programText(Module, Module._pm_today());

  function sayFailed() { notice.hidden = !records.failed(); }

  async function loadChildren(wanted) {
    children = await records.children();
    performance.mark('pomurako-kiroku-children');
    if (wanted !== undefined && !children.includes(wanted)) children.push(wanted);
    select.replaceChildren(...children.map((child) => {
      const option = el('option', '', coreText(Module, '_pm_child_label', [child]));
      option.value = child;
      return option;
    }));
    if (wanted !== undefined) select.value = wanted;
    const none = children.length === 0;
    for (const b of [csvButton, removeButton]) b.disabled = none;
    select.disabled = none;
  }

  async function draw() {
    const mine = ++turn;
    spanButtons.forEach((b, i) => b.setAttribute('aria-pressed', String(i === span)));
    sayFailed();
    if (children.length === 0) {
      report.replaceChildren(el('p', 'pm-k-empty', texts.no_records));
      drawn();
      return;
    }
    const child = select.value;
    const date = today();
    const from = coreText(Module, '_pm_span_start', [date], span);
    const rows = await records.rows(child, from);
    performance.mark('pomurako-kiroku-rows');
    if (mine !== turn) return;
    const text = coreText(Module, '_pm_kiroku_report', [JSON.stringify(rows), child, date], span);
    performance.mark('pomurako-kiroku-summary');
    sayFailed();
    if (!text) {
      report.replaceChildren(el('p', 'pm-k-empty', 'きろくを読めませんでした。'));
    } else {
      drawReport(report, JSON.parse(text), texts);
    }
    drawn();
  }

  // For the benchmark and the tests: the view is on the screen.
  function drawn() {
    requestAnimationFrame(() => {
      window.pomurakoKirokuDrawnAt = performance.now();
      document.documentElement.dataset.kiroku = String(turn);
    });
  }

  select.addEventListener('change', draw);
  printButton.addEventListener('click', () =>
    printNamed(coreText(Module, '_pm_pdf_file_name', [select.value, today()]).replace(/\.pdf$/, '')));
  csvButton.addEventListener('click', async () => {
    const rows = await records.all();
    const csv = coreBytes(Module, '_pm_kiroku_csv', [JSON.stringify(rows)]);
    const url = URL.createObjectURL(new Blob([csv], { type: 'text/csv;charset=utf-8' }));
    const a = el('a');
    a.href = url;
    a.download = coreText(Module, '_pm_csv_file_name', [today()]);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });
  removeButton.addEventListener('click', async () => {
    if (!window.confirm(coreText(Module, '_pm_delete_question', [select.value]))) return;
    if (!(await records.remove(select.value))) {
      window.alert(texts.delete_failed);
      return;
    }
    await loadChildren();
    await draw();
  });

  records.ready.then(() => loadChildren(options.child || undefined)).then(draw);
}

function drawReport(report, r, texts) {
  const heading = el('h2', 'pm-k-heading', r.heading);
  const figures = el('dl', 'pm-k-figures');
  for (const t of r.totals) {
    const pair = el('div');
    pair.append(el('dt', '', t.label), el('dd', '', t.value));
    figures.appendChild(pair);
  }
  if (r.problems === 0) {
    report.replaceChildren(heading, figures, el('p', 'pm-k-empty', texts.no_records_in_span));
    return;
  }
  const mistakes = el('section', 'pm-k-mistakes');
  mistakes.appendChild(el('h3', '', texts.mistakes));
  if (r.mistakes.length === 0) mistakes.appendChild(el('p', 'pm-k-none', texts.no_mistakes));
  const list = el('ol', 'pm-k-mistake-list');
  for (const m of r.mistakes.slice(0, SHOWN_MISTAKES)) {
    const item = el('li', 'pm-k-mistake');
    item.dataset.code = m.code;
    const words = el('div', 'pm-k-mistake-words');
    words.append(el('span', 'pm-k-mistake-title', m.title), el('span', 'pm-k-count', m.count));
    if (m.note) words.appendChild(el('p', 'pm-k-note', m.note));
    if (m.settings) words.appendChild(el('p', 'pm-k-settings', m.settings));
    item.append(words, columnSum(m));
    list.appendChild(item);
  }
  mistakes.appendChild(list);
  report.replaceChildren(heading, figures, chart(r, texts), mistakes);
}

// The child's problem as on paper, as the program lays it out: the
// operator left of the lower number, a line, what the child wrote; the
// column where the mistake shows is marked.
function columnSum(m) {
  const table = el('table', 'pm-k-sum');
  table.setAttribute('aria-label', `${m.upper.trim()} ${m.operator} ${m.lower.trim()} ＝ ${m.entered.trim() || '？'}`);
  [['', m.upper], [m.operator, m.lower], ['', m.entered]].forEach(([sign, digits], i) => {
    const tr = el('tr', i === 2 ? 'pm-k-sum-answer' : '');
    tr.appendChild(el('td', '', sign));
    [...digits].forEach((d, c) => tr.appendChild(el('td', c === m.marked ? 'pm-k-wrong' : '', d.trim())));
    table.appendChild(tr);
  });
  return table;
}

// Bars for the problems of each day, dots on a line for the first-try
// percentage; days without problems have no dot.
function chart(r, texts) {
  const days = r.days;
  const W = 640, H = 230, left = 44, right = 44, top = 20, bottom = 40;
  const plotW = W - left - right, plotH = H - top - bottom;
  const max = r.top;
  const box = svg('svg', { viewBox: `0 0 ${W} ${H}`, class: 'pm-k-chart', role: 'img',
    'aria-label': `${texts.bars}、${texts.line}` });
  const axis = svg('g', { class: 'pm-k-axis' });
  for (let k = 0; k <= 5; ++k) {
    const y = top + plotH - (k / 5) * plotH;
    axis.append(svg('line', { x1: left, x2: W - right, y1: y, y2: y, class: 'pm-k-grid' }),
      svg('text', { x: left - 6, y: y + 4, 'text-anchor': 'end' }, String((max * k) / 5)));
  }
  for (const p of [0, 50, 100]) {
    const y = top + plotH - (p / 100) * plotH;
    axis.appendChild(svg('text', { x: W - right + 6, y: y + 4, class: 'pm-k-percent-label' }, `${p}%`));
  }
  axis.append(svg('text', { x: 4, y: 10, class: 'pm-k-axis-name' }, texts.bars),
    svg('text', { x: W - 4, y: 10, 'text-anchor': 'end', class: 'pm-k-axis-name pm-k-percent-label' }, texts.line));
  box.appendChild(axis);
  const slot = plotW / Math.max(1, days.length);
  const bars = svg('g', { class: 'pm-k-bars' });
  const dots = svg('g', { class: 'pm-k-dots' });
  const points = [];
  days.forEach((d, i) => {
    const x = left + i * slot;
    const h = (d.problems / max) * plotH;
    const barW = Math.max(1, Math.min(36, slot * 0.7));
    const bar = svg('rect', { x: x + (slot - barW) / 2, y: top + plotH - h, width: barW, height: h,
      class: 'pm-k-bar' });
    bar.appendChild(svg('title', {}, `${d.label}: ${d.problems}`));
    bars.appendChild(bar);
    if (i % r.label_every === 0)
      axis.appendChild(svg('text', { x: x + slot / 2, y: H - bottom + 16, 'text-anchor': 'middle' }, d.label));
    if (d.problems > 0) {
      const cx = x + slot / 2, cy = top + plotH - (d.percent / 100) * plotH;
      points.push(`${cx},${cy}`);
      const dot = svg('circle', { cx, cy, r: 3.5, class: 'pm-k-dot' });
      dot.appendChild(svg('title', {}, `${d.label}: ${d.percent}%`));
      dots.appendChild(dot);
    }
  });
  box.appendChild(bars);
  if (points.length > 1) box.appendChild(svg('polyline', { points: points.join(' '), class: 'pm-k-line' }));
  box.appendChild(dots);
  return box;
}
