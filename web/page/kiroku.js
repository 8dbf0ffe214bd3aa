// The きろく view (#kiroku): one child's problems per day or week, first-try
// percentages, time spent and every kind of mistake with its weeks, with
// every figure, text and place on the chart from the program; the export,
// printing and deleting. It draws again when another tab writes a record.
// Every name and text from the records is set as text, never as markup.
const SVG_NS = 'http://www.w3.org/2000/svg';
// At most this many labels under the chart's bars (its width is fixed).
const CHART_LABELS = 12;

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
  const sheetButton = el('button', 'pm-k-sheet', texts.sheet);
  const removeButton = el('button', 'pm-k-remove', texts.delete);
  for (const b of [csvButton, printButton, sheetButton, removeButton]) b.type = 'button';
  controls.append(pick, spans, csvButton, printButton, sheetButton, removeButton);
  const report = el('section', 'pm-k-report');
  report.setAttribute('aria-live', 'polite');
  root.append(title, notice, controls, report, classView(Module));
  document.body.appendChild(root);

  let span = 0;
  let children = [];
  let turn = 0;
  const today = () => programText(Module, Module._pm_today());

  function sayFailed() { notice.hidden = !records.failed(); }

  // wanted: the child to show, listed even without records unless only kept.
  async function loadChildren(wanted, onlyKept = false) {
    children = await records.children();
    performance.mark('pomurako-kiroku-children');
    if (onlyKept && !children.includes(wanted)) wanted = undefined;
    if (wanted !== undefined && !children.includes(wanted)) children.push(wanted);
    select.replaceChildren(...children.map((child) => {
      const option = el('option', '', coreText(Module, '_pm_child_label', [child]));
      option.value = child;
      return option;
    }));
    if (wanted !== undefined) select.value = wanted;
    const none = children.length === 0;
    for (const b of [csvButton, sheetButton, removeButton]) b.disabled = none;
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
    const text = coreText(Module, '_pm_kiroku_report', [JSON.stringify(rows), child, date], span, CHART_LABELS);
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
  // The child's sheet of weak kinds from all its rows, whatever the span.
  sheetButton.addEventListener('click', async () => {
    const rows = await records.rows(select.value, '');
    const text = coreText(Module, '_pm_worksheet', [JSON.stringify(rows), select.value, today()], 0);
    if (text) openSheet(JSON.parse(text), texts);
  });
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

  // A record written in another tab or window: the children and the view
  // again, a moment later, on the same child and span.
  let again = 0;
  records.onChange(() => {
    clearTimeout(again);
    again = setTimeout(async () => {
      await loadChildren(children.length ? select.value : undefined, true);
      await draw();
    }, 200);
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
  for (const m of r.mistakes) {
    const item = el('li', 'pm-k-mistake');
    item.dataset.code = m.code;
    const sums = el('div', 'pm-k-sums');
    sums.append(columnSum(m, true, texts.child_answer), columnSum(m, false, texts.right_answer));
    const words = el('div', 'pm-k-mistake-words');
    const count = el('div', 'pm-k-count-row');
    count.append(el('span', 'pm-k-count', m.count));
    if (m.trend.counts.length > 1) count.appendChild(trend(m.trend));
    words.append(el('span', 'pm-k-mistake-title', m.title), count);
    if (m.trend.counts.length > 1) {
      words.appendChild(el('p', 'pm-k-weeks', m.trend.counts.length <= 8 ? m.trend.words
        : `${m.trend.first}　…　${m.trend.last}`));
    }
    if (m.note) words.appendChild(el('p', 'pm-k-note', m.note));
    if (m.settings) words.appendChild(el('p', 'pm-k-settings', m.settings));
    item.append(sums, words);
    list.appendChild(item);
  }
  mistakes.appendChild(list);
  report.replaceChildren(heading, figures, chart(r.chart, texts), mistakes);
}

// The child's problem as on paper, as the program lays it out: the small
// mark squares, the numbers with the operator left of the lower one, a
// line, and what the child wrote (child) or the right answer. On the
// child's side the mistake's column is marked, in the answer or in its
// small square.
function columnSum(m, child, caption) {
  const box = el('figure', child ? 'pm-k-sum-box pm-k-child-side' : 'pm-k-sum-box pm-k-right-side');
  const table = el('table', 'pm-k-sum');
  const answer = child ? m.entered : m.right;
  table.setAttribute('aria-label',
    `${caption}: ${m.upper.trim()} ${m.operator} ${m.lower.trim()} ＝ ${answer.trim() || '？'}`);
  const marksShown = !child || m.child_marks;
  const band = (c) => (child && c === m.marked ? ' pm-k-band' : '');
  const marks = el('tr', 'pm-k-sum-marks');
  marks.appendChild(el('td'));
  [...m.marks].forEach((d, c) => {
    const flagged = child && m.marked_is_mark && c === m.marked;
    const td = el('td', band(c).trim());
    if (d !== ' ' || flagged) {
      const square = el('span', 'pm-k-mark' + (flagged ? (m.extra_mark ? ' pm-k-mark-extra' : ' pm-k-mark-missing') : ''),
        marksShown && d !== ' ' && !flagged ? d : '');
      td.appendChild(square);
    }
    marks.appendChild(td);
  });
  table.appendChild(marks);
  [['', m.upper, 'upper'], [m.operator, m.lower, 'lower'], ['', answer, 'answer']].forEach(([sign, digits, which]) => {
    const tr = el('tr', which === 'answer' ? 'pm-k-sum-answer' : '');
    tr.appendChild(el('td', '', sign));
    [...digits].forEach((d, c) => {
      let cls = band(c);
      if (which === 'upper' && marksShown && m.struck[c] && d !== ' ') cls += ' pm-k-struck';
      if (which === 'answer' && child && c === m.marked && !m.marked_is_mark) cls += ' pm-k-wrong';
      tr.appendChild(el('td', cls.trim(), d.trim()));
    });
    table.appendChild(tr);
  });
  box.append(el('figcaption', '', caption), table);
  return box;
}

// A mistake kind's count per week, as mini bars.
function trend(t) {
  const W = Math.min(160, 12 * t.counts.length), H = 18;
  const slot = W / t.counts.length;
  const box = svg('svg', { viewBox: `0 0 ${W} ${H}`, width: W, height: H, class: 'pm-k-trend', role: 'img',
    'aria-label': t.words });
  t.counts.forEach((n, i) => {
    const h = n === 0 ? 1 : Math.max(2, t.heights[i] * (H - 1));
    box.appendChild(svg('rect', { x: i * slot + slot * 0.15, y: H - h, width: Math.max(1, slot * 0.7), height: h,
      class: n === 0 ? 'pm-k-trend-none' : 'pm-k-trend-bar' }));
  });
  return box;
}

// Bars for the problems of each day or week, dots on a line for the
// first-try percentage, every place and label as the program lays them out.
function chart(c, texts) {
  const W = 640, H = 240, left = 44, right = 44, top = 28, bottom = 36;
  const plotW = W - left - right, plotH = H - top - bottom;
  const x = (across) => left + across * plotW;
  const y = (up) => top + plotH - up * plotH;
  const box = svg('svg', { viewBox: `0 0 ${W} ${H}`, class: 'pm-k-chart', role: 'img',
    'aria-label': `${texts.bars}、${texts.line}、${c.unit}` });
  box.dataset.weekly = String(c.weekly);
  const axis = svg('g', { class: 'pm-k-axis' });
  c.problems.forEach((t, i) => {
    axis.append(svg('line', { x1: left, x2: W - right, y1: y(t.up), y2: y(t.up), class: 'pm-k-grid' }),
      svg('text', { x: left - 6, y: y(t.up) + 4, 'text-anchor': 'end' }, t.text),
      svg('text', { x: W - right + 6, y: y(c.percent[i].up) + 4, class: 'pm-k-percent-label' }, c.percent[i].text));
  });
  axis.append(svg('text', { x: 4, y: 12, class: 'pm-k-axis-name' }, texts.bars),
    svg('text', { x: W / 2, y: 12, 'text-anchor': 'middle', class: 'pm-k-unit' }, c.unit),
    svg('text', { x: W - 4, y: 12, 'text-anchor': 'end', class: 'pm-k-axis-name pm-k-percent-label' }, texts.line));
  box.appendChild(axis);
  if (c.empty) {
    box.appendChild(svg('text', { x: W / 2, y: top + plotH / 2, 'text-anchor': 'middle', class: 'pm-k-chart-empty' },
      c.empty));
    return box;
  }
  const bars = svg('g', { class: 'pm-k-bars' });
  const dots = svg('g', { class: 'pm-k-dots' });
  const points = [];
  for (const b of c.bars) {
    const w = Math.max(1, Math.min(36, b.width * plotW));
    const bar = svg('rect', { x: x(b.centre) - w / 2, y: y(b.height), width: w, height: b.height * plotH,
      class: 'pm-k-bar' });
    bar.appendChild(svg('title', {}, b.tip));
    bars.appendChild(bar);
    if (b.label) axis.appendChild(svg('text', { x: x(b.centre), y: H - bottom + 16, 'text-anchor': 'middle' }, b.label));
    if (b.dot) {
      points.push(`${x(b.centre)},${y(b.dot_up)}`);
      const dot = svg('circle', { cx: x(b.centre), cy: y(b.dot_up), r: 3.5, class: 'pm-k-dot' });
      dot.appendChild(svg('title', {}, b.tip));
      dots.appendChild(dot);
    }
  }
  box.appendChild(bars);
  if (points.length > 1) box.appendChild(svg('polyline', { points: points.join(' '), class: 'pm-k-line' }));
  box.appendChild(dots);
  return box;
}
