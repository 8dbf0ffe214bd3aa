// The window fitted to the viewport: 1:1 when the viewport is the window's
// size, otherwise scaled to fit, keeping the shape, and centred. Returns
// the scale now.
function fitToViewport(stage, width, height) {
  let scale = 1;
  function fit() {
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    scale = Math.min(vw / width, vh / height);
    if (!(scale > 0)) scale = 1;
    const left = Math.max(0, Math.floor((vw - width * scale) / 2));
    const top = Math.max(0, Math.floor((vh - height * scale) / 2));
    stage.style.transform = 'translate(' + left + 'px,' + top + 'px) scale(' + scale + ')';
  }
  stage.style.width = width + 'px';
  stage.style.height = height + 'px';
  fit();
  window.addEventListener('resize', fit);
  return () => scale;
}
