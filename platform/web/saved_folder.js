// The saved-data folder of the page: the files of one folder of the game's memory file system, kept in
// the browser's IndexedDB as numbered copies. Every write adds the copy numbered one past the copy this
// tab last read or wrote (its generation) and removes the older ones; a read takes the highest number.
// Reading does not raise the number: of two tabs that read the same copy, the first to save wins and
// the other reads again.
// So a tab whose folder is older than the stored one can never write over the newer save: its copy is
// refused (that number is taken) or is lower than the newest and never read. Such a tab learns it is
// stale and reads the folder again instead of writing.
// Storage that fails is told, not hidden: `kept` turns false once the browser did not keep the folder,
// `problem` says why the latest change is not stored while a write is owed and tried again, and
// `changes` counts the changes of either, for the game to read when it moves.
Module.coralwickSaved = (function () {
  // The database and store IDBFS made for this folder in earlier versions of the page: their file
  // records are read once, when no numbered copy exists yet.
  var databaseVersion = 21;
  var storeName = 'FILE_DATA';
  var openTimeoutMs = 5000;  // some private modes never answer an open
  var retryMs = 5000;
  function copyKey(generation) { return ['copy', generation]; }
  function copies() { return IDBKeyRange.bound(copyKey(0), copyKey(Infinity)); }

  var saved = {
    folder: null,
    db: null,
    generation: 0,      // of the copy this tab's folder was read from or last wrote
    owner: false,       // this tab plays on the folder and may write it
    kept: true,         // false once storage is missing or failed: progress may not be kept
    problem: '',        // why the latest write did not happen; '' when the folder is kept
    writing: null,      // the promise of the write under way
    wantWrite: false,   // a write is owed (it failed, or came while another was under way)
    noStorage: false,   // the browser gives this page no IndexedDB: nothing is ever kept, nor tried
    changes: 0,
    retryTimer: null,
    onStale: null,      // called when a write finds a newer copy than this tab's
  };

  // Why a write failed, as the game names it to the player (platform/web/web_page.cpp).
  function reason(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return 'full';
    if (name === 'InvalidStateError' || name === 'closed') return 'cleared';
    return 'failed';
  }

  function setProblem(problem) {
    if (saved.problem === problem) return;
    saved.problem = problem;
    saved.changes++;
  }

  function fail(error) {
    if (saved.kept) saved.changes++;
    saved.kept = false;
    setProblem(saved.noStorage ? '' : reason(error));
    console.warn('STORAGE: ' + (saved.noStorage ? 'this browser window keeps no storage' : saved.problem) +
                 (error && error.message ? ': ' + error.message : ''));
  }

  // Opens the folder's database; resolves with it, or with null when the browser has none to give.
  function openDatabase() {
    return new Promise(function (done) {
      var settled = false;
      function settle(db, error) {
        if (settled) {
          if (db) db.close();
          return;
        }
        settled = true;
        if (!db) {
          // A page the browser keeps no database for (some private modes): it plays, and is told once.
          saved.noStorage = true;
          fail(error);
        }
        done(db);
      }
      var request;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw {name: 'missing', message: 'no IndexedDB'};
        request = indexedDB.open(saved.folder, databaseVersion);
      } catch (e) {
        settle(null, e);
        return;
      }
      setTimeout(function () { settle(null, {name: 'missing', message: 'the database never opened'}); }, openTimeoutMs);
      request.onupgradeneeded = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(storeName))
          db.createObjectStore(storeName).createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function () {
        var db = request.result;
        // The browser closes it when the page's data is cleared (or storage is lost) while we play.
        db.onclose = function () {
          if (saved.db === db) saved.db = null;
          fail({name: 'closed'});
          schedule();
        };
        settle(db);
      };
      request.onerror = function () { settle(null, request.error); };
      request.onblocked = function () { settle(null, {name: 'blocked', message: 'an older page holds the database'}); };
    });
  }

  function folderFiles() {
    var files = {};
    FS.readdir(saved.folder).forEach(function (name) {
      var path = saved.folder + '/' + name;
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
    });
    return files;
  }

  function replaceFolder(files) {
    FS.readdir(saved.folder).forEach(function (name) {
      var path = saved.folder + '/' + name;
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) FS.unlink(path);
    });
    Object.keys(files).forEach(function (name) {
      FS.writeFile(saved.folder + '/' + name, files[name]);
    });
  }

  // Adds the copy after `generation` holding `files`, in one transaction begun and sent in this task
  // (a tab that is closing has no later one), and resolves with the new generation; rejects with
  // {stale: true} when a newer copy is there, else with the storage's error.
  function writeCopy(files, generation) {
    return new Promise(function (done, failed) {
      var next = generation + 1;
      var newest = generation;
      var transaction = saved.db.transaction([storeName], 'readwrite');
      var store = transaction.objectStore(storeName);
      var look = store.openCursor(copies(), 'prev');
      look.onsuccess = function () { if (look.result) newest = look.result.key[1]; };
      store.add({generation: next, files: files, at: new Date()}, copyKey(next));
      store.delete(IDBKeyRange.bound(copyKey(0), copyKey(next), false, true));
      transaction.oncomplete = function () {
        if (newest > generation) failed({stale: true});  // our copy is not the newest one: never read
        else done(next);
      };
      transaction.onabort = function () {
        var error = transaction.error;
        failed(error && error.name === 'ConstraintError' ? {stale: true} : error || {name: 'aborted'});
      };
      if (transaction.commit) transaction.commit();
    });
  }

  function putCopy(files, generation) {
    return new Promise(function (done, failed) {
      var transaction = saved.db.transaction([storeName], 'readwrite');
      transaction.objectStore(storeName).put({generation: generation, files: files, at: new Date()}, copyKey(generation));
      transaction.oncomplete = function () { done(); };
      transaction.onabort = function () { failed(transaction.error || {name: 'aborted'}); };
    });
  }

  // The newest copy's files and generation; the files IDBFS kept when there is no copy yet.
  function readNewest() {
    return new Promise(function (done, failed) {
      var transaction = saved.db.transaction([storeName], 'readonly');
      var store = transaction.objectStore(storeName);
      var found = null;
      var legacy = {};
      var look = store.openCursor(copies(), 'prev');
      look.onsuccess = function () {
        if (look.result) {
          found = look.result.value;
          return;
        }
        var prefix = saved.folder + '/';
        var old = store.openCursor();
        old.onsuccess = function () {
          var cursor = old.result;
          if (!cursor) return;
          var key = cursor.key;
          if (typeof key === 'string' && key.indexOf(prefix) === 0 && key.indexOf('/', prefix.length) < 0 &&
              cursor.value && cursor.value.contents)
            legacy[key.substring(prefix.length)] = new Uint8Array(cursor.value.contents);
          cursor.continue();
        };
      };
      transaction.oncomplete = function () {
        done(found ? {files: found.files, generation: found.generation} : {files: legacy, generation: 0});
      };
      transaction.onabort = function () { failed(transaction.error || {name: 'aborted'}); };
    });
  }

  function schedule() {
    if (saved.retryTimer !== null || !saved.owner || saved.noStorage) return;
    saved.retryTimer = setTimeout(function () {
      saved.retryTimer = null;
      saved.write();
    }, retryMs);
  }

  // Takes the folder for this tab: reads the newest copy into the folder, and puts that copy back as it
  // was read, which tells at once whether the browser lets this page store anything (the first copy of
  // an older page's files is made so too). `beforeReplace` runs just before the folder's files are
  // replaced. Resolves once the folder is this tab's, kept or not: the game plays either way.
  saved.claim = function (beforeReplace) {
    var reading = (saved.db ? Promise.resolve(saved.db) : openDatabase()).then(function (db) {
      saved.db = db;
      return db ? readNewest() : null;
    }).catch(function (error) {
      fail(error);
      return null;
    });
    return reading.then(function (newest) {
      if (beforeReplace) beforeReplace();
      saved.owner = true;
      if (!newest) {
        schedule();
        return;
      }
      replaceFolder(newest.files);
      saved.generation = newest.generation;
      return putCopy(newest.files, newest.generation).then(function () { setProblem(''); }, function (error) {
        fail(error);
        saved.wantWrite = true;
        schedule();
      });
    });
  };

  // Writes the folder as it is now; resolves when the write ended (kept, refused or failed). A tab
  // that is not the folder's owner writes nothing. A write asked for while one is under way follows it.
  saved.write = function () {
    if (!saved.owner || saved.noStorage) return Promise.resolve();
    if (saved.writing) {
      saved.wantWrite = true;
      return saved.writing;
    }
    saved.wantWrite = false;
    var files = folderFiles();
    var attempt;
    if (saved.db) {
      try {
        attempt = writeCopy(files, saved.generation);
      } catch (error) {  // the connection is closing
        attempt = Promise.reject(error);
      }
    } else {  // it failed to open, or was closed under us: open it again
      attempt = openDatabase().then(function (db) {
        if (!db) throw null;
        saved.db = db;
        return writeCopy(files, saved.generation);
      });
    }
    saved.writing = attempt.then(function (generation) {
      saved.generation = generation;
      setProblem('');
    }, function (error) {
      if (error && error.stale) {
        saved.owner = false;
        console.warn('STORAGE: another tab saved a newer game; this one reads it again instead of writing');
        if (saved.onStale) saved.onStale();
        return;
      }
      if (error) fail(error);
      saved.wantWrite = true;
    }).then(function () {
      saved.writing = null;
      if (!saved.wantWrite || !saved.owner) return;
      if (saved.problem) schedule();
      else return saved.write();
    });
    return saved.writing;
  };

  // Gives the folder up: no write of this tab reaches storage any more.
  saved.release = function () {
    saved.owner = false;
    if (saved.retryTimer !== null) clearTimeout(saved.retryTimer);
    saved.retryTimer = null;
  };

  return saved;
})();
