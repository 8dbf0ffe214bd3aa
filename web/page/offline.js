// Only in the site's page (build-web/site/index.html), never in the single
// file: a service worker (sw.js) keeps the site's files for use offline and
// brings a new version in at the next load. Over http(s) only, and after
// the page has loaded, so that it costs the start nothing (the page's script
// may itself run after the load: then at once).
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  const register = () => { navigator.serviceWorker.register('sw.js').catch(() => {}); };
  if (document.readyState === 'complete') setTimeout(register);
  else window.addEventListener('load', register);
}
