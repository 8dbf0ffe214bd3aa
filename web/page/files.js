// The pictures and sounds embedded in the page: bare name -> base64.
const files = JSON.parse(document.getElementById('pm-files').textContent);

function decode(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Width and height from a BMP header, or null when it is none.
function bmpSize(name) {
  const base64 = files[name];
  if (typeof base64 !== 'string') return null;
  let head;
  try { head = decode(base64.slice(0, 36)); } catch (e) { return null; }
  if (head.length < 26 || head[0] !== 0x42 || head[1] !== 0x4d) return null;
  const view = new DataView(head.buffer);
  const width = view.getInt32(18, true), height = Math.abs(view.getInt32(22, true));
  if (width <= 0 || height <= 0) return null;
  return { width, height };
}
