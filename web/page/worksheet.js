// The printed sheet (プリントをつくる on the きろく view): the child's
// problems and, on a second page, their answers, every text, square and line
// where the program lays it out in millimetres, drawn as SVG on A4 pages and
// printed alone. Every text is set as text, never as markup.
const SHEET_STYLE = `
.pm-sheet { position: fixed; inset: 0; overflow: auto; background: #8a8f98; z-index: 20; padding: 0 0 16px; }
.pm-s-bar { position: sticky; top: 0; display: flex; gap: 12px; justify-content: center; padding: 10px;
  background: rgba(60, 64, 72, 0.85); margin-bottom: 16px; }
.pm-s-bar button { font-size: 18px; min-height: 44px; padding: 8px 22px; border: 1px solid #3a5c94; border-radius: 6px;
  background: #fff; color: #223; cursor: pointer; }
.pm-s-page { display: block; width: 210mm; height: 297mm; margin: 0 auto 16px; background: #fff;
  box-shadow: 0 2px 8px rgba(0, 0, 0, 0.3); font-family: IPAPGothic, "IPA Pゴシック", sans-serif; }
@page pm-sheet { size: A4; margin: 0; }
@media print {
  html.pm-sheet-open body > :not(#pm-sheet) { display: none !important; }
  html.pm-sheet-open, html.pm-sheet-open body { background: #fff; }
  .pm-sheet { position: static; overflow: visible; background: none; padding: 0; }
  .pm-s-bar { display: none !important; }
  .pm-s-page { page: pm-sheet; margin: 0; box-shadow: none; break-after: page; }
  .pm-s-page:last-child { break-after: auto; }
}`;

const SHEET_INK = { ink: '#222228', soft: '#777780', answer: '#c0392b' };
const SHEET_ANCHOR = { left: 'start', centre: 'middle', right: 'end' };

function sheetNode(tag, attributes, text) {
  const node = document.createElementNS('http://www.w3.org/2000/svg', tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

// Whether box a lies within box b (millimetres, a little slack for rounding).
function within(a, b) {
  return a.x >= b.x - 0.01 && a.y >= b.y - 0.01 && a.x + a.w <= b.x + b.w + 0.01 && a.y + a.h <= b.y + b.h + 0.01;
}

// One page: each problem's texts, squares and lines in a group of its own.
function sheetPage(p, sheet, label) {
  const page = sheetNode('svg', { viewBox: `0 0 ${sheet.width} ${sheet.height}`, class: 'pm-s-page',
    role: 'img', 'aria-label': label });
  const groups = p.problems.map((box) => ({ box, g: sheetNode('g', { class: 'pm-s-problem' }) }));
  const place = (node, box) => {
    const group = groups.find((x) => within(box, x.box));
    (group ? group.g : page).appendChild(node);
  };
  for (const s of p.squares) {
    place(sheetNode('rect', { x: s.x, y: s.y, width: s.w, height: s.h, fill: 'none',
      stroke: s.mark ? '#888890' : '#44444a', 'stroke-width': s.mark ? 0.25 : 0.35,
      class: s.mark ? 'pm-s-mark' : 'pm-s-square' }), s);
  }
  for (const l of p.lines) {
    const box = { x: Math.min(l.x1, l.x2), y: Math.min(l.y1, l.y2), w: Math.abs(l.x2 - l.x1), h: Math.abs(l.y2 - l.y1) };
    place(sheetNode('line', { x1: l.x1, y1: l.y1, x2: l.x2, y2: l.y2, stroke: SHEET_INK[l.ink],
      'stroke-width': l.width, 'stroke-linecap': 'round', class: `pm-s-line pm-s-${l.ink}` }), box);
  }
  for (const t of p.texts) {
    const x = t.align === 'left' ? t.x : t.align === 'right' ? t.x + t.w : t.x + t.w / 2;
    place(sheetNode('text', { x, y: t.y + t.h / 2, 'font-size': t.size, 'text-anchor': SHEET_ANCHOR[t.align],
      'dominant-baseline': 'central', 'font-weight': t.bold ? 'bold' : 'normal', fill: SHEET_INK[t.ink],
      class: `pm-s-text pm-s-${t.ink}` }, t.text), t);
  }
  for (const { g } of groups) page.appendChild(g);
  return page;
}

// Opens the sheet over the view and prints it under its file's name; the
// bar prints it again or puts it away.
function openSheet(sheet, texts) {
  if (!document.getElementById('pm-sheet-style')) {
    const style = document.createElement('style');
    style.id = 'pm-sheet-style';
    style.textContent = SHEET_STYLE;
    document.head.appendChild(style);
  }
  document.getElementById('pm-sheet')?.remove();
  const root = document.createElement('section');
  root.id = 'pm-sheet';
  root.className = 'pm-sheet';
  root.setAttribute('aria-label', texts.sheet);
  const bar = document.createElement('div');
  bar.className = 'pm-s-bar';
  const again = document.createElement('button');
  again.className = 'pm-s-print';
  again.textContent = texts.print;
  const back = document.createElement('button');
  back.className = 'pm-s-back';
  back.textContent = texts.sheet_back;
  for (const b of [again, back]) b.type = 'button';
  bar.append(again, back);
  root.appendChild(bar);
  sheet.pages.forEach((p) => root.appendChild(sheetPage(p, sheet, p.texts[0]?.text || texts.sheet)));
  document.body.appendChild(root);
  document.documentElement.classList.add('pm-sheet-open');
  const name = sheet.file.replace(/\.pdf$/, '');
  const close = () => {
    root.remove();
    document.documentElement.classList.remove('pm-sheet-open');
    document.removeEventListener('keydown', escape);
  };
  const escape = (e) => { if (e.key === 'Escape') close(); };
  document.addEventListener('keydown', escape);
  again.addEventListener('click', () => printNamed(name));
  back.addEventListener('click', close);
  again.focus();
  printNamed(name);
}
