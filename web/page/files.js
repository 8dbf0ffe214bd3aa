// The pictures embedded in the page: bare name (as the program asks for
// it, e.g. n3.bmp) -> base64 of a PNG or BMP.
const files = JSON.parse(document.getElementById('pm-files').textContent);

function decode(base64) {
  // Native where the engine has it: a script loop takes ~20 ms on the WebAssembly.
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Width, height and type from a PNG or BMP header, or null when it is none.
function pictureSize(name) {
  const base64 = files[name];
  if (typeof base64 !== 'string') return null;
  let head;
  try { head = decode(base64.slice(0, 36)); } catch (e) { return null; }
  const view = new DataView(head.buffer);
  let size = null;
  if (head.length >= 24 && head[0] === 0x89 && head[1] === 0x50 && head[2] === 0x4e && head[3] === 0x47)
    size = { width: view.getUint32(16), height: view.getUint32(20), type: 'image/png' };
  else if (head.length >= 26 && head[0] === 0x42 && head[1] === 0x4d)
    size = { width: view.getInt32(18, true), height: Math.abs(view.getInt32(22, true)), type: 'image/bmp' };
  return size && size.width > 0 && size.height > 0 ? size : null;
}

// The program's WebAssembly: embedded as gzip in base64 in the single file,
// resolved to undefined in the site's page, whose program fetches it.
function programBinary() {
  const embedded = document.getElementById('pm-wasm');
  if (!embedded) return Promise.resolve(undefined);
  // Straight from the bytes: a Blob on the way costs ~5 ms of the start.
  const gzip = new Response(decode(embedded.textContent)).body;
  return new Response(gzip.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}

// A NUL-ended UTF-8 text in the program's memory. The program's own reader
// looks for the end in a script loop, slow at start on the long tables.
const utf8 = new TextDecoder();
function programText(Module, at) {
  const heap = Module.HEAPU8;
  const end = heap.indexOf(0, at);
  return utf8.decode(heap.subarray(at, end < 0 ? heap.length : end));
}

// A function of the program called with texts (copied into its memory for
// the call) and numbers; `result` reads what it returns before the texts go.
function coreCall(Module, name, texts, numbers, result) {
  const pointers = texts.map((text) => {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    Module.stringToUTF8(text, at, size);
    return at;
  });
  try {
    return result(Module[name](...pointers, ...numbers));
  } finally {
    pointers.forEach((at) => Module._free(at));
  }
}
