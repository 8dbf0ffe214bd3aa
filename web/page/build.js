// Both windows from the layout table: the practice window as a block of the
// stage, the model-answer window as a panel over it. What the page keeps of
// them, by control id: the table's entry, the element (of a window, its
// client area) and the <img> of each picture; and the stage's scale now.
function buildWindows(controls, stage) {
  const view = { byId: [], els: [], pictures: [], form1: null, panel: null, scale: () => 1 };
  for (const s of controls) view.byId[s.id] = s;
  for (const s of controls) {
    if (s.kind === 'window' && s.id === 0) {
      view.form1 = practiceWindow(s);
      view.els[s.id] = view.form1;
      stage.appendChild(view.form1);
    } else if (s.kind === 'window') {
      view.panel = answerPanel(s, view);
      view.els[s.id] = view.panel.client;
      stage.appendChild(view.panel.box);
    } else {
      const el = controlElement(s);
      if (!el) continue;
      if (s.kind === 'image') view.pictures[s.id] = el.querySelector('img');
      view.els[s.id] = el;
      view.els[s.parent].appendChild(el);
    }
  }
  // The keyboard's order is the page's: the stops of each panel follow in
  // the tab chain's order, the panels already do. Places are absolute and
  // no stop overlaps another control, so the look stays.
  const stops = controls.filter((s) => s.tabOrder >= 0 && view.els[s.id]).sort((a, b) => a.tabOrder - b.tabOrder);
  for (const s of stops) view.els[s.parent].appendChild(view.els[s.id]);
  return view;
}

// The same windows in another arrangement's table: every control placed
// again, whatever it shows kept.
function arrangeWindows(view, controls) {
  for (const s of controls) {
    view.byId[s.id] = s;
    if (s.kind === 'window' && s.id === 0) sizeWindow(view.form1, s);
    else if (s.kind === 'window') placePanel(view.panel, s, view.byId[0]);
    else if (view.els[s.id]) rearrange(view.els[s.id], s);
  }
  if (view.placeHint) view.placeHint();
}

function practiceWindow(s) {
  const el = document.createElement('div');
  el.className = 'pm-window';
  el.setAttribute('role', 'application');
  el.setAttribute('aria-label', s.caption);
  sizeWindow(el, s);
  el.dataset.ctl = s.id;
  document.title = s.caption;
  return el;
}

function sizeWindow(el, s) {
  el.style.width = s.width + 'px';
  el.style.height = s.height + 'px';
  el.style.font = font(s);
}
