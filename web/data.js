// The data folder (/data, where the settings store lives) is kept in the
// browser's IndexedDB: loaded before main runs, written back by
// Module.bubbleSaveData() after each flush of the store. With "?memfs" in the
// address it stays in memory only (for runs where IndexedDB never answers).
// Where IndexedDB is missing, refuses, fails or does not answer, the game
// starts all the same with the folder in memory, and the page says once that
// progress will not be kept.
Module.preRun = Module.preRun || [];
Module.bubbleDataInMemory = /[?&]memfs(=|&|$)/.test(location.search);
Module.bubbleStorageWaitMs = 4000;
Module.bubbleNoStorageText = 'Progress will not be kept in this browser.';

Module.bubbleDataWithoutStorage = function (reason) {
  console.warn('bubble: ' + reason + '; the data folder is in memory only');
  Module.bubbleDataInMemory = true;
  if (Module.bubbleNotice) {
    Module.bubbleNotice(Module.bubbleNoStorageText);
  }
};

Module.preRun.push(function () {
  FS.mkdir('/data');
  if (Module.bubbleDataInMemory) {
    console.log('bubble: the data folder is in memory only (memfs)');
    return;
  }
  addRunDependency('bubble-data');
  var settled = false;
  function settle(reason) {
    if (settled) {
      return;
    }
    settled = true;
    clearTimeout(timer);
    if (reason) {
      Module.bubbleDataWithoutStorage(reason);
    }
    removeRunDependency('bubble-data');
  }
  var timer = setTimeout(function () {
    settle('IndexedDB did not answer within ' + Module.bubbleStorageWaitMs / 1000 + ' s');
  }, Module.bubbleStorageWaitMs);

  function mountAndRead() {
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (error) {
      settle(error ? 'the saved data could not be read from IndexedDB (' + error + ')' : null);
    });
  }
  // A first open, of IDBFS's own database, tells whether IndexedDB answers at
  // all; the folder is mounted only then, so a late answer changes nothing.
  var request;
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      settle('this browser has no IndexedDB');
      return;
    }
    request = indexedDB.open('/data');
  } catch (error) {
    settle('IndexedDB refused to open (' + error + ')');
    return;
  }
  request.onsuccess = function () {
    request.result.close();
    if (!settled) {
      mountAndRead();
    }
  };
  request.onerror = function () {
    settle('IndexedDB failed to open (' + (request.error || 'no reason given') + ')');
  };
  request.onblocked = function () {
    settle('IndexedDB is blocked by another tab');
  };
});

Module.bubbleSaveData = (function () {
  var writing = false;
  var again = false;
  function write() {
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) {
        console.warn('bubble: the data could not be written to IndexedDB (' + error + ')');
        if (Module.bubbleNotice) {
          Module.bubbleNotice(Module.bubbleNoStorageText);
        }
      } else {
        console.log('bubble: data saved');
      }
      if (again) {
        again = false;
        write();
      }
    });
  }
  return function () {
    if (Module.bubbleDataInMemory) {
      return;
    }
    if (writing) {
      again = true; // a flush during a write: write once more after it
    } else {
      write();
    }
  };
})();
