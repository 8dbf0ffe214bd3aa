// Sounds by Web Audio, silent until the browser allows audio. The samples
// are the program's own (the desktop's synthesis, in the WebAssembly), made
// when a sound is first played; a new sound cuts off the one playing.
function createSound() {
  const Context = window.AudioContext || window.webkitAudioContext;
  let context = null, playing = null, program = null;
  const buffers = new Map();

  function ensure() {
    if (!Context) return null;
    if (!context) {
      try { context = new Context(); } catch (e) { return null; }
    }
    return context;
  }

  // The sound as a buffer at the program's rate; null when there is none.
  function buffer(name) {
    if (!buffers.has(name)) {
      const size = synthesise(name);
      let made = null;
      if (size > 0) {
        const samples = new Int16Array(program.HEAPU8.buffer, program._pm_sound_samples(), size);
        made = context.createBuffer(1, size, program._pm_sound_rate());
        const channel = made.getChannelData(0);
        for (let i = 0; i < size; ++i) channel[i] = samples[i] / 32768;
      }
      buffers.set(name, made);
    }
    return buffers.get(name);
  }

  // Synthesised into the program's memory: the count of samples.
  function synthesise(name) {
    return program ? coreCall(program, '_pm_sound', [name], [], (count) => count) : 0;
  }

  function stop() {
    if (playing) { try { playing.stop(); } catch (e) { /* already ended */ } }
    playing = null;
  }

  return {
    // The program, once it runs: the maker of the samples.
    useProgram(Module) { program = Module; },
    // A user gesture: the moment a context that is not running may start,
    // whether suspended or (Safari, after another app took the audio)
    // interrupted.
    unlock() {
      const c = ensure();
      if (c && c.state !== 'running' && c.state !== 'closed') c.resume().catch(() => {});
    },
    play(name) {
      const c = ensure();
      stop();
      if (!c || c.state !== 'running') return;
      const made = buffer(name);
      if (!made) return;
      const source = c.createBufferSource();
      source.buffer = made;
      source.connect(c.destination);
      source.onended = () => { if (playing === source) playing = null; };
      source.start();
      playing = source;
    },
  };
}
