// The page's side of the web backend, run before the game's module starts (emscripten --pre-js).
// It gives the game its files before main() runs: the level pack in /content, the saves in /save on
// IndexedDB (loaded first, written back after every frame that changed them), and the fonts. The
// page (index.html) sets Module.quillornPage with the addresses and its own callbacks.

var QUILLORN_SAVE_DIR = '/save';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var page = Module['quillornPage'];

  // The level pack is fetched beside the script and its wasm, so the three load together.
  addRunDependency('quillorn-pack');
  fetch(page.pack).then(function (response) {
    if (!response.ok) throw new Error('the level pack answered ' + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    FS.mkdirTree('/content');
    FS.writeFile('/content/levels.txt', new Uint8Array(bytes));
    removeRunDependency('quillorn-pack');
  }).catch(function (error) {
    page.fail('The levels could not be loaded (' + error.message + ').');
  });

  // The fonts draw the first frame, so the game waits for them.
  addRunDependency('quillorn-fonts');
  page.fontsReady.then(function () {
    removeRunDependency('quillorn-fonts');
  }, function (error) {
    page.fail('The game\'s font could not be loaded (' + error + ').');
  });

  // The saves: an IndexedDB-backed folder, filled from the database before the first scene starts.
  FS.mkdir(QUILLORN_SAVE_DIR);
  FS.mount(IDBFS, {}, QUILLORN_SAVE_DIR);
  addRunDependency('quillorn-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      page.fail('This browser does not let the game keep its progress (' + error + ').');
      return;
    }
    removeRunDependency('quillorn-saves');
  });
  quillornWatchSaves();
});

// Every change under /save (a file written and closed, renamed, removed, a folder made) marks the
// saves dirty; after the frame the game calls quillornSyncSaves, which writes them to IndexedDB.
var quillornSaves = { dirty: false, syncing: false, syncs: 0 };

function quillornWatchSaves() {
  function inSaves(path) {
    return typeof path === 'string' && (path === QUILLORN_SAVE_DIR || path.indexOf(QUILLORN_SAVE_DIR + '/') === 0);
  }
  function watch(name, changes) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (changes.apply(null, arguments)) quillornSaves.dirty = true;
      return result;
    };
  }
  var path = function (p) { return inSaves(p); };
  watch('rename', function (from, to) { return inSaves(from) || inSaves(to); });
  watch('unlink', path);
  watch('rmdir', path);
  watch('mkdir', path);
  // O_WRONLY is 1 and O_RDWR 2: a stream opened for reading changes nothing.
  watch('close', function (stream) { return (stream.flags & 3) !== 0 && inSaves(stream.path); });
}

function quillornSyncSaves() {
  if (!quillornSaves.dirty || quillornSaves.syncing) return;  // a change during a sync waits for it
  quillornSaves.dirty = false;
  quillornSaves.syncing = true;
  FS.syncfs(false, function (error) {
    quillornSaves.syncing = false;
    quillornSaves.syncs++;
    if (error) {
      quillornSaves.dirty = true;  // tried again after the next frame
      console.error('Saving progress failed: ' + error);
    } else {
      quillornSyncSaves();
    }
  });
}

Module['onAbort'] = function (what) {
  Module['quillornPage'].fail('The game stopped (' + what + ').');
};

// The meanings of the hidden words (a found word's card) are not needed for the first frame: they are
// fetched after it, beside the level pack. The game reads the file when a card first opens and
// looks again at the next card while it is missing.
function quillornLoadMeanings() {
  fetch(Module['quillornPage'].meanings).then(function (response) {
    if (!response.ok) throw new Error('the meanings answered ' + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    // Written whole under another name and renamed, so the game never reads half of it.
    FS.writeFile('/content/meanings.txt.part', new Uint8Array(bytes));
    FS.rename('/content/meanings.txt.part', '/content/meanings.txt');
  }).catch(function (error) {
    console.warn('The meanings of the words could not be loaded: ' + error.message);
  });
}

