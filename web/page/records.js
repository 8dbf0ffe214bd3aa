// The children's records in the browser's own storage on this device
// (IndexedDB "pomurako", store "records"): each row the program makes, as
// it makes it, under a key of its own, found by child and time. A store
// that cannot be written never stops the drill: it is said once, outside
// the child's window, and nothing waits to be written later.
const RECORDS_DB = 'pomurako';
const RECORDS_STORE = 'records';
const RECORDS_INDEX = 'child_time';
const RECORDS_FAILED = 'pomurako-kiroku-failed';
const RECORDS_WARNING = 'ぽむらこ: きろくを保存できませんでした。ドリルはそのまま続けられます。';
// Other tabs and windows of the page hear of each record written or child
// removed here: a BroadcastChannel, or the storage event where there is none.
const RECORDS_CHANNEL = 'pomurako-records';

function recordsChannel() {
  let channel = null;
  try { channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(RECORDS_CHANNEL) : null; }
  catch (e) { channel = null; }
  return {
    tell() {
      try {
        if (channel) channel.postMessage('changed');
        else localStorage.setItem(RECORDS_CHANNEL, String(Date.now()) + Math.random());
      } catch (e) { /* no other tab will hear: it reads the store when it is opened */ }
    },
    listen(heard) {
      if (channel) channel.addEventListener('message', () => heard());
      else window.addEventListener('storage', (e) => { if (e.key === RECORDS_CHANNEL) heard(); });
    },
  };
}

function openRecords() {
  let db = null;
  let opening = true;
  let failed = false;
  // Rows judged before the store has opened; written or dropped once it has.
  let early = [];
  const others = recordsChannel();

  function fail(why) {
    early = [];
    if (failed) return;
    failed = true;
    console.warn(RECORDS_WARNING, why);
    try { sessionStorage.setItem(RECORDS_FAILED, '1'); } catch (e) { /* nowhere to note it */ }
  }

  // The transaction starts now, before the verdict is drawn, and is
  // committed at once.
  function write(row) {
    try {
      const tx = db.transaction(RECORDS_STORE, 'readwrite', { durability: 'strict' });
      tx.onabort = () => fail(tx.error);
      tx.oncomplete = () => others.tell();
      tx.objectStore(RECORDS_STORE).add(row);
      if (typeof tx.commit === 'function') tx.commit();
    } catch (e) {
      fail(e);
    }
  }

  const ready = new Promise((resolve) => {
    const done = (result) => {
      opening = false;
      const rows = early;
      early = [];
      if (db) rows.forEach(write);
      resolve(result);
    };
    let request;
    try {
      request = indexedDB.open(RECORDS_DB, 1);
    } catch (e) {
      fail(e);
      done(null);
      return;
    }
    request.onupgradeneeded = () => {
      const store = request.result.createObjectStore(RECORDS_STORE, { autoIncrement: true });
      store.createIndex(RECORDS_INDEX, ['child', 'time']);
    };
    request.onsuccess = () => {
      db = request.result;
      // A newer page wants the store: let it have it.
      db.onversionchange = () => { db.close(); db = null; };
      done(db);
    };
    request.onerror = () => { fail(request.error); done(null); };
    request.onblocked = () => fail(new Error('blocked by another page'));
  });

  // Reads in one transaction; what cannot be read is empty.
  function read(mode, body) {
    return ready.then((open) => new Promise((resolve) => {
      if (!open || !db) { resolve(undefined); return; }
      try {
        const tx = db.transaction(RECORDS_STORE, mode);
        let result;
        tx.oncomplete = () => resolve(result);
        tx.onabort = () => { fail(tx.error); resolve(undefined); };
        body(tx.objectStore(RECORDS_STORE).index(RECORDS_INDEX), tx.objectStore(RECORDS_STORE),
          (value) => { result = value; });
      } catch (e) {
        fail(e);
        resolve(undefined);
      }
    }));
  }

  // Every key of one child: [child, any time] sorts below [child, []].
  const childRange = (child, from = '') => IDBKeyRange.bound([child, from], [child, []]);

  return {
    ready,
    // A row as the program's JSON.
    add(json) {
      const row = JSON.parse(json);
      if (db) write(row);
      else if (opening) early.push(row);
      else fail(new Error('no store'));
    },
    // Whether a record of this tab could not be kept.
    failed() {
      if (failed) return true;
      try { return sessionStorage.getItem(RECORDS_FAILED) === '1'; } catch (e) { return false; }
    },
    // The children with records, in the store's order.
    children() {
      return read('readonly', (index, store, set) => {
        const names = [];
        set(names);
        const cursor = index.openKeyCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          names.push(c.key[0]);
          c.continue([c.key[0], []]);
        };
      }).then((names) => names || []);
    },
    // Each child's latest {child, time}, from the index alone: backwards,
    // one step per child ([child] sorts below every [child, time]).
    latest() {
      return read('readonly', (index, store, set) => {
        const found = [];
        set(found);
        const cursor = index.openKeyCursor(null, 'prev');
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          found.push({ child: c.key[0], time: c.key[1] });
          c.continue([c.key[0]]);
        };
      }).then((found) => found || []);
    },
    // One child's rows in time order, from a date on ("" for all).
    rows(child, from) {
      return read('readonly', (index, store, set) => {
        const request = index.getAll(childRange(child, from));
        request.onsuccess = () => set(request.result);
      }).then((rows) => rows || []);
    },
    // Every child's rows, child by child.
    all() {
      return read('readonly', (index, store, set) => {
        const request = index.getAll();
        request.onsuccess = () => set(request.result);
      }).then((rows) => rows || []);
    },
    // True when the child's rows are gone.
    remove(child) {
      return read('readwrite', (index, store, set) => {
        const request = index.getAllKeys(childRange(child));
        request.onsuccess = () => {
          for (const key of request.result) store.delete(key);
          set(true);
        };
      }).then((done) => {
        if (done === true) others.tell();
        return done === true;
      });
    },
    // heard() after another tab or window wrote a record or removed a child.
    onChange(heard) { others.listen(heard); },
  };
}
