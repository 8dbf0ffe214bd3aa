// The window fitted to the viewport: 1:1 when the viewport is the window's
// size, otherwise scaled to fit, keeping the shape, and centred. The
// program chooses the arrangement for the viewport (a phone's is its own);
// when it changes, every control is placed again from that table. Sets
// `view.scale` and returns it: the scale now.
function fitToViewport(stage, view, Module) {
  let scale = 1, arrangement = 0;
  function fit() {
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    const now = Module._pm_arrange(vw, vh);
    if (now !== arrangement) {
      arrangement = now;
      const controls = JSON.parse(programText(Module, Module._pm_layout(now)));
      arrangeWindows(view, controls);
      // Read-only, for checks of the page against the table.
      window.pomurakoLayout = controls;
    }
    document.documentElement.classList.toggle('pm-phone', arrangement !== 0);
    scale = placeScaled(stage, view.byId[0].width, view.byId[0].height);
  }
  fit();
  window.addEventListener('resize', fit);
  view.scale = () => scale;
  return view.scale;
}

// `stage`, `width` × `height`, scaled to fit the viewport and centred (also
// the start screen's picture, before the program runs). Returns the scale.
function placeScaled(stage, width, height) {
  const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
  stage.style.width = width + 'px';
  stage.style.height = height + 'px';
  let scale = Math.min(vw / width, vh / height);
  if (!(scale > 0)) scale = 1;
  const left = Math.max(0, Math.floor((vw - width * scale) / 2));
  const top = Math.max(0, Math.floor((vh - height * scale) / 2));
  stage.style.transform = 'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
  return scale;
}
