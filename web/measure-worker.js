// One game of the level editor's "How hard" (web/measure_main.cpp, the desktop's
// headless host and bot). The page posts a job: the build's files, the level's text
// and number, the seed, and the casual player's script or none (the precise bot);
// the worker answers once with the game's end as the bot logs it, read as
// scripts/prove-levels reads it, and is ended by the page.
var RESULT = /bot: (won|lost|unfinished) after (\d+) shots: score (-?\d+), (\d+) stars, (-?\d+) shots left, (\d+) frames/;
var REVIVED = 'bot: buys the extra shots';

self.onmessage = function (event) {
  var job = event.data;
  var game = null;
  var revived = false;
  var answered = false;
  function answer(code, error) {
    if (answered) { return; }
    answered = true;
    if (game) { game.revived = revived; }
    self.postMessage({ index: job.index, code: code, game: code === 0 ? game : null, error: error || '' });
  }
  function read(line) {
    var found = RESULT.exec(line);
    if (found) {
      game = { outcome: found[1], shots: +found[2], score: +found[3], stars: +found[4],
               left: +found[5], frames: +found[6] };
    } else if (line.indexOf(REVIVED) >= 0) {
      revived = true;
    }
  }
  self.Module = {
    locateFile: function (name) {
      return /\.wasm$/.test(name) ? job.wasm : /\.data$/.test(name) ? job.data : name;
    },
    print: read,
    printErr: read,
    onAbort: function (what) { answer(-1, 'the game stopped: ' + what); },
    onRuntimeInitialized: function () {
      var FS = self.Module.FS;
      FS.writeFile('/assets/Leveljson/Level_' + job.number + '.json', job.level);
      var args = ['--headless', '--level', String(job.number), '--seed', String(job.seed)];
      if (job.script) {
        FS.writeFile('/player.txt', job.script);
        args.push('--script', '/player.txt');
      } else {
        args.push('--bot');
      }
      var code;
      try {
        code = self.Module.callMain(args);
      } catch (thrown) {
        code = thrown && typeof thrown.status === 'number' ? thrown.status : -1;
      }
      answer(code, code === 0 && !game ? 'the game ended without a result' : '');
    },
  };
  try {
    importScripts(job.js);
  } catch (thrown) {
    answer(-1, 'the game could not load: ' + thrown);
  }
};
