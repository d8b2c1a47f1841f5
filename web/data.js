// The data folder (/data, where the settings store lives) is kept in the
// browser's IndexedDB: loaded before main runs, written back by
// Module.bubbleSaveData() after each flush of the store. The page runs this
// script before the game's (web/site.py puts it in); the preRun step below
// runs inside the game's script, where FS and IDBFS are. With "?memfs" in the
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

// The first open of IndexedDB (of IDBFS's own database) tells whether it
// answers at all. A browser takes a while to open its store the first time,
// so it is asked now, while the game's files arrive; the folder is mounted
// only after a success, so a late answer changes nothing.
Module.bubbleStorageAnswer = (function () {
  var answer = null; // null: no answer yet; '' works; else why not
  var waiting = [];
  function told(reason) {
    if (answer === null) {
      answer = reason;
      waiting.forEach(function (callback) { callback(answer); });
    }
  }
  if (!Module.bubbleDataInMemory) {
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        told('this browser has no IndexedDB');
      } else {
        var request = indexedDB.open('/data');
        request.onsuccess = function () { request.result.close(); told(''); };
        request.onerror = function () { told('IndexedDB failed to open (' + (request.error || 'no reason given') + ')'); };
        request.onblocked = function () { told('IndexedDB is blocked by another tab'); };
      }
    } catch (error) {
      told('IndexedDB refused to open (' + error + ')');
    }
  }
  return function (callback) {
    if (answer === null) { waiting.push(callback); } else { callback(answer); }
  };
})();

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
  Module.bubbleStorageAnswer(function (reason) {
    if (settled) {
      return;
    }
    if (reason) {
      settle(reason);
      return;
    }
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (error) {
      settle(error ? 'the saved data could not be read from IndexedDB (' + error + ')' : null);
    });
  });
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
