// Sounds by Web Audio, silent until the browser allows audio: the embedded
// WAV files, decoded at the first user gesture; a new one cuts off the one
// playing.
function createSound() {
  const Context = window.AudioContext || window.webkitAudioContext;
  let context = null, playing = null, wanted = null;
  const buffers = new Map();

  function ensure() {
    if (!Context) return null;
    if (!context) {
      try { context = new Context(); } catch (e) { return null; }
      for (const name of Object.keys(files)) {
        if (/\.wav$/i.test(name)) buffers.set(name, decodeWav(decode(files[name])));
      }
    }
    return context;
  }

  // Resolves to the buffer, or null when the browser cannot decode it.
  function decodeWav(bytes) {
    return new Promise((resolve) => {
      try {
        const p = context.decodeAudioData(bytes.buffer, resolve, () => resolve(null));
        if (p && p.catch) p.catch(() => resolve(null));
      } catch (e) { resolve(null); }
    });
  }

  function stop() {
    if (playing) { try { playing.stop(); } catch (e) { /* already ended */ } }
    playing = null;
  }

  function start(name, buffer) {
    if (wanted !== name || !buffer || context.state !== 'running') return;
    stop();
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.onended = () => { if (playing === source) playing = null; };
    source.start();
    playing = source;
  }

  return {
    // A user gesture: the moment a suspended context may start.
    unlock() {
      const c = ensure();
      if (c && c.state === 'suspended') c.resume().catch(() => {});
    },
    play(name) {
      const c = ensure();
      wanted = name;
      stop();
      if (!c || c.state !== 'running' || !buffers.has(name)) return;
      buffers.get(name).then((buffer) => start(name, buffer));
    },
  };
}
