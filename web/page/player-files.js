// The player's files (settings, the kept game) are kept in the browser's
// IndexedDB, one record per file, keyed by its path in the home folder. They
// are put into the home folder before the game starts; the game tells of every
// change to a file (Module.keepPlayerFile), which is written through at once
// and committed, so that a page closed a moment later keeps it.
(() => {
  const home = '/home/web_user/';
  const storeName = 'files';
  let db = null;

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('zot2', 1);
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function readAll(database) {
    return new Promise((resolve, reject) => {
      const tx = database.transaction(storeName, 'readonly');
      const keys = tx.objectStore(storeName).getAllKeys();
      const values = tx.objectStore(storeName).getAll();
      tx.oncomplete = () => resolve(keys.result.map((path, i) => [path, values.result[i]]));
      tx.onerror = () => reject(tx.error);
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(() => {
    if (typeof indexedDB === 'undefined') return;
    addRunDependency('player-files');
    openDatabase()
      .then(database => { db = database; return readAll(database); })
      .then(files => files.forEach(file => {
        // (No destructuring here: Emscripten's optimiser of this age loses it.)
        const path = file[0];
        if (typeof path !== 'string' || !path.startsWith(home) || path.split('/').includes('..')) return;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, file[1]);
      }))
      .catch(e => err('The player\'s files cannot be read from the browser\'s storage: ' + e))
      .finally(() => removeRunDependency('player-files'));
  });

  Module['keepPlayerFile'] = path => {
    if (!db || !path.startsWith(home)) return;
    let bytes = null;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      // gone: its record goes too
    }
    const tx = db.transaction(storeName, 'readwrite');
    if (bytes) tx.objectStore(storeName).put(bytes, path);
    else tx.objectStore(storeName).delete(path);
    if (tx.commit) tx.commit();
  };
})();
