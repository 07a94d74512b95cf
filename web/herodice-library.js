// Linked into the game with --js-library: emscripten's helpers that SDL's Web Audio calls
// (starting the sound at the first touch or key) without asking for them itself, and the
// save's folder kept in IndexedDB.
mergeInto(LibraryManager.library, {
  herodice_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  herodice_audio_helpers: function() {},

  // The save's folder in IndexedDB, one row per file or folder under its path, in the layout
  // emscripten's IDBFS has always used (a database named after the folder, version 21, its
  // rows in FILE_DATA with a timestamp index), so saves kept by earlier builds load as they
  // were. Unlike IDBFS, every failure is reported: a browser that refuses IndexedDB (site
  // data blocked) loads nothing and says so, and a copy that fails (storage full) is told
  // to the page at once and tried again until one lands.
  $herodiceSaveFolder__deps: ['$FS', '$MEMFS'],
  $herodiceSaveFolder: {
    kVersion: 21,
    kRows: 'FILE_DATA',
    kFirstRetryMs: 1000,
    kLongestRetryMs: 10000,
    db: null,
    folder: '',
    running: false,
    again: false,
    failing: false,
    retryTimer: 0,
    retryMs: 0,
    reloadWanted: false,  // the page reloads after the next copy lands (an import)
    reloadThisRun: false,

    open: function(name, done) {
      let request;
      try {
        request = indexedDB.open(name, herodiceSaveFolder.kVersion);
      } catch (error) {
        done(error);
        return;
      }
      request.onupgradeneeded = function() {
        const db = request.result;
        const rows = db.objectStoreNames.contains(herodiceSaveFolder.kRows)
          ? request.transaction.objectStore(herodiceSaveFolder.kRows)
          : db.createObjectStore(herodiceSaveFolder.kRows);
        if (!rows.indexNames.contains('timestamp')) {
          rows.createIndex('timestamp', 'timestamp', { unique: false });
        }
      };
      request.onsuccess = function() { done(null, request.result); };
      request.onerror = function(event) {
        event.preventDefault();
        done(request.error || new Error('IndexedDB refused the save'));
      };
    },

    // Fills the folder from IndexedDB; done(true) once it holds what was kept, done(false)
    // when the browser keeps nothing here.
    load: function(folder, done) {
      herodiceSaveFolder.folder = folder;
      FS.mkdirTree(folder);
      herodiceSaveFolder.open(folder, function(error, db) {
        if (error) {
          console.warn('herodice: no IndexedDB for the save', error);
          done(false);
          return;
        }
        const rows = [];
        let transaction;
        try {
          transaction = db.transaction(herodiceSaveFolder.kRows, 'readonly');
          const cursor = transaction.objectStore(herodiceSaveFolder.kRows).openCursor();
          cursor.onsuccess = function() {
            const row = cursor.result;
            if (!row) return;
            if (row.value && row.value.timestamp) rows.push({ path: row.key, entry: row.value });
            row.continue();
          };
        } catch (error) {
          console.warn('herodice: the save could not be read from IndexedDB', error);
          done(false);
          return;
        }
        transaction.onabort = function() {
          console.warn('herodice: the save could not be read from IndexedDB', transaction.error);
          done(false);
        };
        transaction.oncomplete = function() {
          try {
            // Folders before the files in them.
            rows.sort(function(a, b) { return a.path < b.path ? -1 : a.path > b.path ? 1 : 0; });
            rows.forEach(function(row) {
              const entry = row.entry;
              if (FS.isDir(entry.mode)) {
                FS.mkdirTree(row.path, entry.mode);
              } else {
                FS.writeFile(row.path, entry.contents, { canOwn: true });
              }
              FS.chmod(row.path, entry.mode);
              FS.utime(row.path, entry.timestamp, entry.timestamp);
            });
          } catch (error) {
            console.warn('herodice: the kept save could not be laid out', error);
            done(false);
            return;
          }
          herodiceSaveFolder.db = db;
          done(true);
        };
      });
    },

    localEntries: function() {
      const entries = {};
      const folders = [herodiceSaveFolder.folder];
      while (folders.length) {
        const folder = folders.pop();
        FS.readdir(folder).forEach(function(name) {
          if (name === '.' || name === '..') return;
          const path = folder + '/' + name;
          const stat = FS.stat(path);
          if (FS.isDir(stat.mode)) folders.push(path);
          entries[path] = stat;
        });
      }
      return entries;
    },

    rowOf: function(path, stat) {
      if (FS.isDir(stat.mode)) return { timestamp: stat.mtime, mode: stat.mode };
      const node = FS.lookupPath(path).node;
      // The bytes in use, not the file's whole growth buffer.
      return { timestamp: stat.mtime, mode: stat.mode, contents: MEMFS.getFileDataAsTypedArray(node).slice() };
    },

    // One transaction: the rows that changed are written, the rows of removed files go.
    write: function(finish) {
      let transaction;
      let local;
      try {
        local = herodiceSaveFolder.localEntries();
        transaction = herodiceSaveFolder.db.transaction(herodiceSaveFolder.kRows, 'readwrite');
      } catch (error) {
        finish(error);
        return;
      }
      const rows = transaction.objectStore(herodiceSaveFolder.kRows);
      const kept = {};
      const cursor = rows.index('timestamp').openKeyCursor();
      cursor.onsuccess = function() {
        const row = cursor.result;
        if (row) {
          kept[row.primaryKey] = row.key;
          row.continue();
          return;
        }
        Object.keys(local).forEach(function(path) {
          const stat = local[path];
          if (!kept[path] || kept[path].getTime() !== stat.mtime.getTime()) {
            rows.put(herodiceSaveFolder.rowOf(path, stat), path);
          }
        });
        Object.keys(kept).forEach(function(path) {
          if (!local[path]) rows.delete(path);
        });
      };
      transaction.oncomplete = function() { finish(null); };
      transaction.onabort = function() { finish(transaction.error || new Error('copy aborted')); };
    },

    // Copies the folder now, or right after the copy running: copies never overlap. While
    // copies fail, the next try waits for its timer unless the page is going away.
    request: function(urgent) {
      const self = herodiceSaveFolder;
      if (!self.db) return;
      if (self.running || (self.retryTimer && !urgent)) {
        self.again = true;
        return;
      }
      if (self.retryTimer) {
        clearTimeout(self.retryTimer);
        self.retryTimer = 0;
      }
      self.run();
    },

    run: function() {
      const self = herodiceSaveFolder;
      self.running = true;
      self.again = false;
      self.reloadThisRun = self.reloadWanted;
      self.reloadWanted = false;
      const finish = function(error) {
        self.running = false;
        if (error) {
          self.failed(error);
        } else {
          self.succeeded();
        }
        if (self.again && !self.retryTimer) self.run();
      };
      // Only the tab holding the save writes it (web/save-lease.js).
      const hold = typeof herodiceHold !== 'undefined' ? herodiceHold : null;
      if (!hold) {
        self.write(finish);
        return;
      }
      hold.confirm(function(state, error) {
        if (state === 'held') {
          self.write(finish);
        } else if (state === 'taken') {
          // Another tab plays the save now; this one writes nothing more.
          self.running = false;
          self.again = false;
          self.db = null;
        } else {
          finish(error || new Error('the hold on the save could not be written'));
        }
      });
    },

    failed: function(error) {
      const self = herodiceSaveFolder;
      console.error('herodice: the save could not be copied to IndexedDB', error);
      self.failing = true;
      const full = error && error.name === 'QuotaExceededError';
      Module.herodiceNotice(full ? 'storage-full' : 'copy-failed');
      if (self.reloadThisRun) {
        self.reloadThisRun = false;
        Module._herodice_restart_refused();
      }
      self.retryMs = Math.min(Math.max(self.retryMs * 2, self.kFirstRetryMs), self.kLongestRetryMs);
      self.retryTimer = setTimeout(function() {
        self.retryTimer = 0;
        self.run();
      }, self.retryMs);
    },

    succeeded: function() {
      const self = herodiceSaveFolder;
      self.retryMs = 0;
      if (self.failing) {
        self.failing = false;
        Module.herodiceNotice('copy-restored');
      }
      if (self.reloadThisRun) {
        self.reloadThisRun = false;
        self.db = null;  // nothing more is written before the page loads again
        location.reload();
      }
    },
  },

  herodice_save_folder_load__deps: ['$herodiceSaveFolder'],
  herodice_save_folder_load: function(folder) {
    herodiceSaveFolder.load(UTF8ToString(folder), function(kept) {
      Module.ccall('herodice_storage_ready', null, ['number'], [kept ? 1 : 0]);
    });
  },
  herodice_save_folder_copy__deps: ['$herodiceSaveFolder'],
  herodice_save_folder_copy: function(urgent) {
    herodiceSaveFolder.request(urgent !== 0);
  },
  herodice_save_folder_copy_then_reload__deps: ['$herodiceSaveFolder'],
  herodice_save_folder_copy_then_reload: function() {
    herodiceSaveFolder.reloadWanted = true;
    herodiceSaveFolder.request(true);
  },
  herodice_save_folder_busy__deps: ['$herodiceSaveFolder'],
  herodice_save_folder_busy: function() {
    const self = herodiceSaveFolder;
    return self.running || self.again || self.retryTimer ? 1 : 0;
  },
  herodice_save_folder_failing__deps: ['$herodiceSaveFolder'],
  herodice_save_folder_failing: function() {
    return herodiceSaveFolder.failing ? 1 : 0;
  },
});
