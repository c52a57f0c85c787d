// The page's side of the browser build: it sets up Module for pyrehunt.js (canvas, arguments,
// the save folder), keeps the save in IndexedDB, and passes the page's events to the game.
'use strict';

(function () {
  var SAVE_DIR = '/save';
  var NO_WEBGL2 = 'This browser cannot show Pyrehunt: it has no WebGL 2.';
  var DB_NAME = 'pyrehunt';
  var DB_STORE = 'files';
  var LOCK_NAME = 'pyrehunt-save';
  var RUN_DEPENDENCY = 'pyrehunt-save';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var problem = document.getElementById('problem');
  var refused = document.getElementById('refused');
  var fullscreenButton = document.getElementById('fullscreen');

  var saveDb = null;          // the IndexedDB connection, kept open from the load on
  var storedKeys = new Set(); // the records IndexedDB holds as far as this page knows

  var stopped = false; // refused or broken: nothing to show full screen

  function showNotice(element) {
    stopped = true;
    loading.hidden = true;
    fullscreenButton.hidden = true;
    element.hidden = false;
  }

  function showProblem(text) {
    problem.textContent = text;
    showNotice(problem);
  }

  // The emscripten runtime keeps FS and UTF8ToString global unless they are exported on Module.
  function fs() {
    return Module.FS || window.FS;
  }

  function utf8ToString(pointer) {
    return (Module.UTF8ToString || window.UTF8ToString)(pointer);
  }

  // calledRun turns true in the same task that runs main(), so the game exists from then on.
  function gameRunning() {
    return Module.calledRun === true && typeof Module._pyrehunt_pause === 'function';
  }

  // ?autoplay=1 -> --autoplay, ?seconds=N -> --seconds N, ?msaa=N -> --msaa N (0, 2, 4, 8),
  // ?render-scale=F -> --render-scale F (0.5 to 1); anything else is ignored.
  function gameArguments(search) {
    var params = new URLSearchParams(search);
    var args = [];
    var autoplay = params.get('autoplay');
    if (autoplay === '1') args.push('--autoplay');
    else if (autoplay !== null) console.warn('pyrehunt: ignoring ?autoplay=' + autoplay + ' (only autoplay=1 turns the autopilot on)');
    var seconds = params.get('seconds');
    if (seconds !== null) {
      var value = Number(seconds);
      if (/^\d+(\.\d+)?$/.test(seconds) && value > 0 && value <= 86400) args.push('--seconds', String(value));
      else console.warn('pyrehunt: ignoring ?seconds=' + seconds + ' (it must be a plain positive number of seconds, at most 86400)');
    }
    var msaa = params.get('msaa');
    if (msaa !== null) {
      if (/^[0248]$/.test(msaa)) args.push('--msaa', msaa);
      else console.warn('pyrehunt: ignoring ?msaa=' + msaa + ' (it must be 0, 2, 4 or 8 samples per pixel)');
    }
    var renderScale = params.get('render-scale');
    if (renderScale !== null) {
      var scale = Number(renderScale);
      if (/^\d+(\.\d+)?$/.test(renderScale) && scale >= 0.5 && scale <= 1) args.push('--render-scale', String(scale));
      else console.warn('pyrehunt: ignoring ?render-scale=' + renderScale + ' (it must be a plain number from 0.5 to 1)');
    }
    return args;
  }

  // ---- the save lock: one tab plays on the save, another would overwrite its progress ----

  function takeSaveLock(granted, refusedHere) {
    var done = false;
    function grant() {
      if (done) return;
      done = true;
      granted();
    }
    if (!navigator.locks || typeof navigator.locks.request !== 'function') {
      console.warn('pyrehunt: this browser has no Web Locks; a second tab on this site could overwrite the save');
      grant();
      return;
    }
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (lock === null) {
        // The run dependency stays, so main() never runs in this tab.
        showNotice(refused);
        refusedHere();
        return undefined;
      }
      grant();
      return new Promise(function () {}); // held until the page goes away
    }).catch(function (err) {
      if (done) return;
      console.warn('pyrehunt: the save lock could not be taken (' + err + '); playing without it');
      grant();
    });
  }

  // ---- IndexedDB: database "pyrehunt", store "files", one record per file of /save ----

  function openSaveDb() {
    return new Promise(function (resolve, reject) {
      if (typeof indexedDB === 'undefined' || indexedDB === null) {
        reject(new Error('this browser has no IndexedDB'));
        return;
      }
      var request = indexedDB.open(DB_NAME, 1);
      request.onupgradeneeded = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(DB_STORE)) db.createObjectStore(DB_STORE);
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error || new Error('open failed')); };
      request.onblocked = function () { console.warn('pyrehunt: the browser storage waits for another tab to close it'); };
    });
  }

  function readAllRecords(db) {
    return new Promise(function (resolve, reject) {
      var records = [];
      var tx = db.transaction(DB_STORE, 'readonly');
      var cursor = tx.objectStore(DB_STORE).openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        records.push({ key: at.key, value: at.value });
        at.continue();
      };
      tx.oncomplete = function () { resolve(records); };
      tx.onabort = function () { reject(tx.error || new Error('reading was aborted')); };
    });
  }

  function plainFileName(key) {
    return typeof key === 'string' && key !== '' && key !== '.' && key !== '..' && !/[\/\0]/.test(key);
  }

  function writeRecord(key, value) {
    var contents = value && value.contents;
    if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
    if (!plainFileName(key) || !(contents instanceof Uint8Array)) {
      console.warn('pyrehunt: skipping a stored record that is no save file: ' + String(key));
      return;
    }
    var path = SAVE_DIR + '/' + key;
    fs().writeFile(path, contents);
    if (typeof value.mode === 'number') fs().chmod(path, value.mode & 4095);
    if (typeof value.timestamp === 'number' && isFinite(value.timestamp)) fs().utime(path, value.timestamp, value.timestamp);
  }

  function loadSave(opening) {
    return opening.then(function (db) {
      return readAllRecords(db).then(function (records) {
        records.forEach(function (record) {
          // Every key is known, so a record that no file comes from is deleted at the next save.
          storedKeys.add(record.key);
          writeRecord(record.key, record.value);
        });
        db.onversionchange = function () { db.close(); saveDb = null; };
        db.onclose = function () { saveDb = null; };
        saveDb = db;
      }, function (err) {
        // Writing without having read would replace the stored progress with a new player's.
        db.close();
        throw err;
      });
    }).catch(function (err) {
      console.warn('pyrehunt: the browser storage cannot be used (' + err + '); progress lives for this tab only');
    });
  }

  function savedFileNames() {
    var names = [];
    fs().readdir(SAVE_DIR).forEach(function (name) {
      if (name === '.' || name === '..') return;
      if (fs().isFile(fs().lstat(SAVE_DIR + '/' + name).mode)) names.push(name);
    });
    return names;
  }

  // The game calls this right after each save. The transaction starts here, inside the call,
  // because a flush started from pagehide only gets to write if it needs no wait first.
  function persist() {
    if (saveDb === null) return;
    var tx = null;
    var before = storedKeys;
    try {
      var present = new Set();
      tx = saveDb.transaction(DB_STORE, 'readwrite', { durability: 'strict' });
      var store = tx.objectStore(DB_STORE);
      savedFileNames().forEach(function (name) {
        var path = SAVE_DIR + '/' + name;
        var info = fs().stat(path);
        store.put({ contents: fs().readFile(path), mode: info.mode, timestamp: info.mtime.getTime() }, name);
        present.add(name);
      });
      before.forEach(function (key) {
        if (!present.has(key)) store.delete(key);
      });
      storedKeys = present;
      tx.oncomplete = function () { Module.pyrehuntPersisted += 1; };
      tx.onabort = function () {
        // Whatever this one should have deleted is deleted by the next.
        before.forEach(function (key) { storedKeys.add(key); });
        console.error('pyrehunt: saving to the browser storage failed: ' + (tx.error || 'the transaction was aborted'));
      };
      if (typeof tx.commit === 'function') tx.commit(); // sends it now, not at the end of the task
    } catch (err) {
      storedKeys = before;
      if (tx !== null) {
        tx.onabort = null;
        try { tx.abort(); } catch (ignored) { /* already finished */ }
      }
      console.error('pyrehunt: saving to the browser storage failed: ' + err);
    }
  }

  function prepareSave() {
    try {
      fs().mkdir(SAVE_DIR);
    } catch (err) {
      if (!fs().analyzePath(SAVE_DIR).exists) throw err;
    }
    Module.addRunDependency(RUN_DEPENDENCY);
    // Opening the database needs no lock, so it goes on while the lock is asked for; reading waits.
    var opening = openSaveDb();
    opening.catch(function () {}); // told by loadSave, or not at all in a refused tab
    takeSaveLock(function () {
      loadSave(opening).then(function () { Module.removeRunDependency(RUN_DEPENDENCY); });
    }, function () {
      opening.then(function (db) { db.close(); }, function () {});
    });
  }

  // ---- the page's events for the game ----

  function pause(hidden) {
    if (gameRunning()) Module._pyrehunt_pause(hidden ? 1 : 0);
  }

  document.addEventListener('visibilitychange', function () {
    pause(document.visibilityState === 'hidden');
  });
  window.addEventListener('pagehide', function () { pause(true); });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) pause(false);
  });

  // One history entry of our own: the phone's back button pops it and the game gets the press.
  history.pushState({ pyrehunt: true }, '');
  window.addEventListener('popstate', function () {
    var used = gameRunning() && Module._pyrehunt_back() === 1;
    if (used) history.pushState({ pyrehunt: true }, '');
    else history.back();
  });

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  // Safari's pinch gesture ignores user-scalable=no.
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });

  // SDL resumes its own AudioContext on a touch; this also covers a key press or a mouse click.
  function resumeAudio() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return; // not made yet: try again at the next input
    if (context.state === 'suspended' && context.resume) context.resume().catch(function () {});
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
      window.removeEventListener(type, resumeAudio, true);
    });
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  function updateFullscreenButton() {
    var available = document.fullscreenEnabled && typeof document.documentElement.requestFullscreen === 'function';
    fullscreenButton.hidden = stopped || !available || document.fullscreenElement != null;
  }
  fullscreenButton.addEventListener('click', function () {
    document.documentElement.requestFullscreen().then(function () {
      if (screen.orientation && typeof screen.orientation.lock === 'function') {
        return screen.orientation.lock('portrait').catch(function () {});
      }
      return undefined;
    }).catch(function (err) {
      console.warn('pyrehunt: full screen was refused (' + err + ')');
    });
  });
  document.addEventListener('fullscreenchange', updateFullscreenButton);
  updateFullscreenButton();

  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('pyrehunt: no offline copy (' + err + ')');
    });
  }

  // ---- Module, then the game ----

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(location.search),
    preRun: [prepareSave],
    pyrehuntPersisted: 0,
    pyrehuntFirstFrameAt: undefined,
    pyrehuntEndedStatus: undefined,
    pyrehuntPersist: persist,
    pyrehuntFirstFrame: function () {
      Module.pyrehuntFirstFrameAt = performance.now();
      loading.hidden = true;
      // Only now: the worker downloads the site again, which would slow the first start.
      registerServiceWorker();
    },
    pyrehuntVibrate: function (ms) {
      if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
    },
    pyrehuntEnded: function (status) {
      Module.pyrehuntEndedStatus = status; // the canvas keeps the last picture
      // Ended before its first picture: no WebGL 2 context could be made.
      if (status !== 0 && Module.pyrehuntFirstFrameAt === undefined) showProblem(NO_WEBGL2);
    },
    onAbort: function (what) {
      if (Module.pyrehuntFirstFrameAt === undefined) {
        showProblem('Pyrehunt could not be loaded. Check the connection and reload the page.');
      } else {
        showProblem('Pyrehunt stopped because of an error. Reload the page to play on.');
      }
      console.error('pyrehunt: ' + what);
    },
  };

  Object.defineProperty(Module, 'pyrehuntStats', {
    enumerable: true,
    get: function () {
      return gameRunning() ? JSON.parse(utf8ToString(Module._pyrehunt_stats())) : null;
    },
    // pyrehunt.js copies Module's fields aside and back (Object.assign): that write is a no-op.
    set: function () {},
  });

  window.pyrehuntReport = function () {
    return gameRunning() ? JSON.parse(utf8ToString(Module._pyrehunt_report())) : null;
  };

  // A browser without WebGL 2 is told so at once. Making a context to check would cost the first
  // start a third of a second (the browser starts its GPU process for it) while the page waits; a
  // context that still cannot be made ends the game at once, which says the same below.
  if (typeof WebGL2RenderingContext === 'undefined') {
    showProblem(NO_WEBGL2);
    return;
  }
  // The GPU process is already starting (index.html) while the game's code downloads and compiles.
  var script = document.createElement('script');
  script.src = 'pyrehunt.js';
  script.onerror = function () {
    showProblem('Pyrehunt could not be loaded. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
