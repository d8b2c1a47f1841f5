// The data folder (/data, where the settings store lives) is kept in the
// browser's IndexedDB: loaded before main runs, written back by
// Module.bubbleSaveData() after each flush of the store. With "?memfs" in the
// address it stays in memory only (for runs where IndexedDB never answers).
Module.preRun = Module.preRun || [];
Module.bubbleDataInMemory = /[?&]memfs(=|&|$)/.test(location.search);
Module.preRun.push(function () {
  FS.mkdir('/data');
  if (Module.bubbleDataInMemory) {
    console.log('bubble: the data folder is in memory only (memfs)');
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('bubble-data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('bubble: the saved data could not be read from IndexedDB (' + error + ')');
    }
    removeRunDependency('bubble-data');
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
        console.error('bubble: the data could not be written to IndexedDB (' + error + ')');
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
