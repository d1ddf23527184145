// The page's side of the web backend, run before the game's module starts (emscripten --pre-js).
// It gives the game its files before main() runs: the level pack in /content, the saves in /save on
// IndexedDB (loaded first, written back after every frame that changed them), and the fonts. The
// page (index.html) sets Module.quillornPage with the addresses and its own callbacks.

var QUILLORN_SAVE_DIR = '/save';

// The saves' database is opened while the wasm is still on its way (the steps below wait for it),
// so a slow phone does not pay for the opening after the download; the saves are read from it once
// this tab holds the lock.
Module['preInit'] = [].concat(Module['preInit'] || [], function () {
  IDBFS.getDB(QUILLORN_SAVE_DIR, function () {});
});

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

  // The saves: an IndexedDB-backed folder, filled from the database before the first scene starts,
  // once this tab is the one that writes them (another tab of the game may hold that role).
  FS.mkdir(QUILLORN_SAVE_DIR);
  FS.mount(IDBFS, {}, QUILLORN_SAVE_DIR);
  addRunDependency('quillorn-saves');
  quillornKeepToTheSaves();
  quillornBecomeWriter(page, function () {
    quillornLoadSaves(function (error) {
      if (error) {
        page.fail('This browser does not let the game keep its progress (' + error + ').');
        return;
      }
      quillornFetchPreviousWords(page).then(function () {
        removeRunDependency('quillorn-saves');
      }, function (error) {
        page.fail('The levels could not be loaded (' + error.message + ').');
      });
    });
  });
  quillornWatchSaves();
});

// One tab writes the saves. Two tabs that each wrote what they hold in memory would delete each
// other's progress, so the tab that starts while another writes waits behind a card and loads nothing
// until it holds the lock: when the writing tab goes away, or the player takes over (the writing tab
// then stores what it has and reloads into the waiting card), it reads the saves fresh and starts.
// A browser without Web Locks runs every tab as a writer, as before.
var QUILLORN_LOCK = 'quillorn-saves';
var quillornWriter = { held: false, started: false, channel: null, release: null };

function quillornBecomeWriter(page, start) {
  if (!navigator.locks || typeof BroadcastChannel !== 'function') {
    quillornWriter.held = true;
    start();
    return;
  }
  var channel = new BroadcastChannel('quillorn');
  quillornWriter.channel = channel;
  var stealTimer = null;
  var granted = function (lock) {
    if (!lock || quillornWriter.started) return null;
    clearTimeout(stealTimer);
    quillornWriter.held = true;
    quillornWriter.started = true;
    page.otherTab(null);
    channel.postMessage('writer');
    start();
    return new Promise(function (release) { quillornWriter.release = release; });
  };
  // The lock taken from this tab (another one stole it after this one did not answer): this tab's
  // memory is no longer what is stored, so it writes nothing more and starts again behind the card.
  var lost = function (error) {
    if (!quillornWriter.held) return;
    quillornWriter.held = false;
    console.warn('Another tab took over the saves (' + (error && error.name) + ')');
    location.reload();
  };
  var wait = function () {
    page.otherTab(function takeOver() {
      channel.postMessage('release');
      // A writing tab the browser froze cannot answer: after a moment the lock is taken from it.
      clearTimeout(stealTimer);
      stealTimer = setTimeout(function () {
        if (!quillornWriter.started) navigator.locks.request(QUILLORN_LOCK, { steal: true }, granted).catch(lost);
      }, 4000);
    });
    navigator.locks.request(QUILLORN_LOCK, granted).catch(lost);
  };
  channel.onmessage = function (event) {
    if (event.data === 'release' && quillornWriter.held) quillornHandOver();
    // Another waiting tab got the lock first: the take-over asks again.
    if (event.data === 'writer' && stealTimer !== null && !quillornWriter.started) {
      clearTimeout(stealTimer);
      stealTimer = null;
      wait();
    }
  };
  navigator.locks.request(QUILLORN_LOCK, { ifAvailable: true }, function (lock) {
    if (lock) return granted(lock);
    wait();
    return null;
  }).catch(lost);
}

// Another tab takes over: what this one holds is written to the browser's storage, the lock goes to
// the tab that asked, and this tab reloads into the waiting card.
function quillornHandOver() {
  if (typeof Module._quillorn_focus === 'function') Module._quillorn_focus(0);  // the game writes its files
  quillornSaves.handingOver = true;
  quillornSyncSaves();
  var check = function () {
    if (quillornSaves.dirty && !quillornSaves.failing || quillornSaves.syncing) return setTimeout(check, 20);
    quillornWriter.held = false;
    quillornWriter.release();
    location.reload();
  };
  check();
}

// Every change under /save (a file written and closed, renamed, removed, a folder made) marks the
// saves dirty; after the frame the game calls quillornSyncSaves, which writes them to IndexedDB.
//
// A sync that fails (the browser closed the database: site data cleared, storage pressure) is tried
// again with growing pauses, each time on a database opened afresh and writing the whole folder, so
// nothing found meanwhile is lost once storage works again. One line on the console per failure run.
var quillornSaves = { dirty: false, syncing: false, syncs: 0, failing: false, failures: 0, retry: null, whole: false,
                     handingOver: false, problem: null };
var QUILLORN_RETRY_MS = [1000, 2000, 5000, 10000, 30000];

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

// Writes every file of the save folder to a database opened afresh, and removes what the folder no
// longer holds: after a failure nothing is trusted to be stored already.
function quillornWriteWholeFolder(callback) {
  var mount = FS.lookupPath(QUILLORN_SAVE_DIR).node.mount;
  var stale = IDBFS.dbs[mount.mountpoint];
  delete IDBFS.dbs[mount.mountpoint];
  try { if (stale) stale.close(); } catch (e) {}
  IDBFS.getLocalSet(mount, function (error, local) {
    if (error) return callback(error);
    IDBFS.getRemoteSet(mount, function (error, remote) {
      if (error) return callback(error);
      for (var path in local.entries) delete remote.entries[path];
      IDBFS.reconcile(local, remote, callback);
    });
  });
}

// The game's note while saving does not work (null: it works again).
function quillornReportSaveProblem(problem) {
  quillornSaves.problem = problem;
  var text = problem === null ? 0 : allocateUTF8(problem);
  Module._quillorn_save_problem(text);
  if (text) _free(text);
}

function quillornSyncSaves() {
  if (!quillornWriter.held && !quillornSaves.handingOver) return;  // another tab writes the saves
  if (!quillornSaves.dirty || quillornSaves.syncing || quillornSaves.retry !== null) return;
  quillornSaves.dirty = false;
  quillornSaves.syncing = true;
  var done = function (error) {
    quillornSaves.syncing = false;
    quillornSaves.syncs++;
    if (error) {
      quillornSaves.dirty = true;
      quillornSaves.whole = true;
      if (!quillornSaves.failing) {
        quillornSaves.failing = true;
        console.error('Saving progress failed (' + (error.message || error) + '); trying again in a moment');
        quillornReportSaveProblem("the browser's storage is not answering");
      }
      var pause = QUILLORN_RETRY_MS[Math.min(quillornSaves.failures, QUILLORN_RETRY_MS.length - 1)];
      quillornSaves.failures++;
      quillornSaves.retry = setTimeout(function () {
        quillornSaves.retry = null;
        quillornSyncSaves();
      }, pause);
      return;
    }
    if (quillornSaves.failing) {
      quillornSaves.failing = false;
      quillornSaves.failures = 0;
      console.info('Saving progress works again');
      quillornReportSaveProblem(null);
    }
    quillornSyncSaves();
  };
  var whole = quillornSaves.whole;
  quillornSaves.whole = false;
  try {
    if (whole) quillornWriteWholeFolder(done);
    else FS.syncfs(false, done);
  } catch (error) {
    done(error);
  }
}

Module['onAbort'] = function (what) {
  Module['quillornPage'].fail('The game stopped (' + what + ').');
};

// Fetches a file of the site into /content: written whole under another name and renamed, so the
// game never reads half of it.
// With `optional`, a site without the file (404) is no failure: nothing is written.
function quillornFetchContent(url, name, what, optional) {
  return fetch(url).then(function (response) {
    if (optional && response.status === 404) return null;
    if (!response.ok) throw new Error(what + ' answered ' + response.status);
    return response.arrayBuffer();
  }).then(function (bytes) {
    if (bytes === null) return;
    FS.mkdirTree('/content');
    FS.writeFile('/content/' + name + '.part', new Uint8Array(bytes));
    FS.rename('/content/' + name + '.part', '/content/' + name);
  });
}

// Saves made with an earlier level pack follow the new word lists from the first start on, which needs
// the levels' previous word lists; a visitor with no level's progress yet has nothing to map, and a
// site without the file changed no level.
function quillornFetchPreviousWords(page) {
  var saved = FS.readdir(QUILLORN_SAVE_DIR).some(function (name) { return /^player[1-9][0-9]*\.fun$/.test(name); });
  if (!saved) return Promise.resolve();
  return quillornFetchContent(page.previousWords, 'previous-words.txt', 'the previous word lists', true);
}

// The meanings of the hidden words (a found word's card), the bonus words and the daily puzzles are not
// needed for the first frame: they are fetched after it, beside the level pack. The game reads each file when it
// first needs it (a card, a word the level does not hide) and looks again next time while it is missing.
function quillornLoadMeanings() {
  var page = Module['quillornPage'];
  quillornFetchContent(page.meanings, 'meanings.txt', 'the meanings').catch(function (error) {
    console.warn('The meanings of the words could not be loaded: ' + error.message);
  });
  quillornFetchContent(page.bonusWords, 'bonus-words.txt', 'the bonus words').catch(function (error) {
    console.warn('The bonus words could not be loaded: ' + error.message);
  });
  if (page.daily) {
    quillornFetchContent(page.daily, 'daily.txt', 'the daily puzzles').catch(function (error) {
      console.warn('The daily puzzles could not be loaded: ' + error.message);
    });
  }
}


// The database behind /save holds the game's files under their paths. Only what lies inside /save is
// read into the game's files and only that is ever written or removed by a sync: an entry under any
// other name (a path that leaves the folder, another program's key) never reaches the game's files,
// so nothing stored can stand in for the level pack, and the syncs leave it where it is.
var QUILLORN_ASIDE_DIR = '/save.damaged';
var quillornUntouched = {};  // damaged entries that could not be kept aside: no sync removes them

function quillornIsSavePath(key) {
  if (typeof key !== 'string' || key.indexOf(QUILLORN_SAVE_DIR + '/') !== 0) return false;
  return key.slice(QUILLORN_SAVE_DIR.length + 1).split('/').every(function (part) {
    return part !== '' && part !== '.' && part !== '..';
  });
}

function quillornKeepToTheSaves() {
  var remoteSet = IDBFS.getRemoteSet;
  IDBFS.getRemoteSet = function (mount, callback) {
    remoteSet(mount, function (error, remote) {
      if (error || mount.mountpoint !== QUILLORN_SAVE_DIR) return callback(error, remote);
      for (var key in remote.entries) {
        if (!quillornIsSavePath(key) || !(remote.entries[key].timestamp instanceof Date) || quillornUntouched[key])
          delete remote.entries[key];
      }
      callback(null, remote);
    });
  };
}

// Why a stored entry is no file or folder of the saves, or null when it is one.
function quillornEntryFault(entry) {
  if (entry === null || typeof entry !== 'object') return 'it is not a file';
  if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime())) return 'it has no time';
  if (typeof entry.mode !== 'number') return 'it has no type';
  if (FS.isDir(entry.mode)) return null;
  if (!FS.isFile(entry.mode)) return 'it is neither a file nor a folder';
  if (!(entry.contents instanceof Uint8Array)) return 'it has no contents';
  return null;
}

// Fills /save from the database before the game starts. An entry that is no whole file or folder (no
// contents, a wrong type), or does not fit the folder, is damaged: it is kept aside under
// /save.damaged/ (its name, or name.1, name.2, ... when that is taken), as the game keeps a damaged
// file, with one console line, and the game starts without it. Only a database that cannot be read
// at all is an error.
function quillornLoadSaves(callback) {
  var mount = FS.lookupPath(QUILLORN_SAVE_DIR).node.mount;
  IDBFS.getDB(mount.mountpoint, function (error, db) {
    if (error) return callback(error);
    var stored = [];
    try {
      var reading = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      reading.onerror = function (event) {
        event.preventDefault();
        callback(reading.error || event.target.error);
      };
      reading.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        stored.push({ key: cursor.primaryKey, entry: cursor.value });
        cursor.continue();
      };
      reading.oncomplete = function () { quillornFillSaves(db, stored, callback); };
    } catch (e) {
      callback(e);
    }
  });
}

function quillornFillSaves(db, stored, callback) {
  var taken = {};
  stored.forEach(function (item) { taken[String(item.key)] = true; });
  var damaged = [];
  // Folders before the files in them.
  stored.filter(function (item) { return quillornIsSavePath(item.key); })
    .sort(function (a, b) { return a.key < b.key ? -1 : a.key > b.key ? 1 : 0; })
    .forEach(function (item) {
      var fault = quillornEntryFault(item.entry);
      if (fault === null) {
        IDBFS.storeLocalEntry(item.key, item.entry, function (error) {
          if (error) fault = 'it does not fit the folder (' + (error.message || error) + ')';
        });
      }
      if (fault !== null) damaged.push({ key: item.key, entry: item.entry, fault: fault });
    });
  if (damaged.length === 0) return callback(null);
  var moves = damaged.map(function (item) {
    var base = QUILLORN_ASIDE_DIR + item.key.slice(QUILLORN_SAVE_DIR.length);
    var aside = base;
    for (var n = 1; taken[aside]; n++) aside = base + '.' + n;
    taken[aside] = true;
    return { key: item.key, entry: item.entry, fault: item.fault, aside: aside };
  });
  var say = function (kept) {
    moves.forEach(function (item) {
      if (!kept) quillornUntouched[item.key] = true;
      console.warn('The stored save ' + item.key + ' is damaged (' + item.fault + ')' +
                   (kept ? '; kept as ' + item.aside + ' and the game starts without it'
                         : '; it could not be kept aside and the game starts without it'));
    });
    callback(null);
  };
  try {
    var writing = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = writing.objectStore(IDBFS.DB_STORE_NAME);
    moves.forEach(function (item) {
      store.put(item.entry, item.aside);
      store.delete(item.key);
    });
    writing.oncomplete = function () { say(true); };
    writing.onerror = function (event) {
      event.preventDefault();
    };
    writing.onabort = function () { say(false); };
  } catch (e) {
    say(false);
  }
}
