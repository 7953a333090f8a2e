// The editor's folder, /tessaloom, kept in the browser's storage: one IndexedDB record per
// picture, in the layout Emscripten's IDBFS has always used (database "/tessaloom", store
// "FILE_DATA", the file's path as key, {timestamp, mode, contents} as value), so that pictures
// kept by earlier versions of the page are read as they are.
//
// The page reads every record into the folder before the editor starts and writes nothing
// then. A save's flush (fsync) writes the pictures this page changed, and deletes the ones it
// removed, in one transaction, and ends only once that transaction is complete: the editor
// counts a picture as saved only then. Nothing this page has not seen is ever deleted, so pages
// open side by side share the folder; each tells the others what it wrote or deleted, and they
// take it into their own copy of the folder at once.
//
// Download takes a saved picture out as a file, Upload puts one in (asking before it replaces
// a saved picture), Delete removes one after asking.
'use strict';

var Module = window.Module || {};
Module.preRun = Module.preRun || [];

(function() {
  const folder = '/tessaloom';
  const databaseName = folder;
  const databaseVersion = 21;
  const storeName = 'FILE_DATA';
  const message = document.getElementById('message');
  const list = document.getElementById('files');
  const screen = document.getElementById('screen');
  const say = function(text) { message.textContent = text; };
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('tessaloom-folder') : null;

  // ---- the database ----

  let database = null;  // once open; null when the browser has no storage for the page
  const open = function() {
    return new Promise(function(resolve, reject) {
      let request;
      try {
        request = indexedDB.open(databaseName, databaseVersion);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = function() {
        const db = request.result;
        const store = db.objectStoreNames.contains(storeName)
          ? request.transaction.objectStore(storeName) : db.createObjectStore(storeName);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function() {
        const db = request.result;
        // A later version of the page asks for the database: this page lets it go.
        db.onversionchange = function() { db.close(); database = null; };
        resolve(db);
      };
      request.onerror = function(event) {
        event.preventDefault();
        reject(request.error);
      };
    });
  };

  // Runs one transaction over the store; resolves with what work gave once it is complete
  // (and, for a write, on the disk).
  const transaction = function(mode, work) {
    return new Promise(function(resolve, reject) {
      if (!database) {
        reject(new Error('the browser gives this page no storage'));
        return;
      }
      let t;
      try {
        t = database.transaction([storeName], mode, {durability: 'strict'});
      } catch (error) {
        reject(error);
        return;
      }
      let result;
      t.oncomplete = function() { resolve(result); };
      t.onabort = t.onerror = function(event) {
        if (event) event.preventDefault();
        reject(t.error || new Error('the storage refused the change'));
      };
      try {
        result = work(t.objectStore(storeName));
      } catch (error) {
        t.abort();
        reject(error);
      }
    });
  };
  const record = function(node) {
    return {timestamp: new Date(node.timestamp), mode: node.mode, contents: MEMFS.getFileDataAsTypedArray(node)};
  };
  const pathOf = function(name) { return folder + '/' + name; };

  // ---- the folder and what the storage holds of it ----

  // A name of the folder that is a picture: SaveFileSafely's temporary files begin with a dot
  // and are never kept; nor is anything in a subfolder.
  const isPicture = function(name) { return name !== '' && !name.startsWith('.') && !name.includes('/'); };
  // What the storage holds, as this page last read or wrote it: name -> the file's node and
  // the node's state then. A file of the folder that differs from it is to be written; a name
  // in it that is gone from the folder, to be deleted.
  const stored = new Map();
  const stateOf = function(node) { return {node: node, timestamp: node.timestamp, size: node.usedBytes}; };
  const sameState = function(a, b) {
    return a && b && a.node === b.node && a.timestamp === b.timestamp && a.size === b.size;
  };
  const folderFiles = function() {
    const files = new Map();
    for (const name of FS.readdir(folder)) {
      if (!isPicture(name)) continue;
      const node = FS.lookupPath(pathOf(name)).node;
      if (FS.isFile(node.mode)) files.set(name, node);
    }
    return files;
  };
  const names = function() { return [...folderFiles().keys()].sort(); };
  const has = function(name) { return FS.analyzePath(pathOf(name)).exists; };

  // Puts bytes into the folder as the file name, as the storage holds them.
  const place = function(name, value) {
    const path = pathOf(name);
    FS.writeFile(path, value.contents, {canOwn: true});
    if (typeof value.mode === 'number') FS.chmod(path, value.mode & 0o777);
    const node = FS.lookupPath(path).node;
    stored.set(name, stateOf(node));
  };
  const remove = function(name) {
    if (has(name)) FS.unlink(pathOf(name));
    stored.delete(name);
  };

  const refreshList = function() {
    const chosen = list.value;
    list.textContent = '';
    const all = names();
    for (const name of all) {
      const option = document.createElement('option');
      option.value = option.textContent = name;
      list.appendChild(option);
    }
    if (all.includes(chosen)) list.value = chosen;
  };
  const tellOthers = function(written, deleted) {
    if (channel && (written.length || deleted.length)) channel.postMessage({written: written, deleted: deleted});
  };

  // The flush of a save: every change of this page's folder since the storage last had it, in
  // one transaction. callback(error) once it is complete, or with the reason it failed.
  const flush = function(mount, populate, callback) {
    const files = folderFiles();
    const written = [];
    const deleted = [];
    for (const [name, node] of files) {
      if (!sameState(stored.get(name), stateOf(node))) written.push([name, node, stateOf(node)]);
    }
    for (const name of stored.keys()) {
      if (!files.has(name)) deleted.push(name);
    }
    if (written.length === 0 && deleted.length === 0) {
      callback(null);
      return;
    }
    transaction('readwrite', function(store) {
      for (const [name, node] of written) store.put(record(node), pathOf(name));
      for (const name of deleted) store.delete(pathOf(name));
    }).then(function() {
      for (const [name, , state] of written) stored.set(name, state);
      for (const name of deleted) stored.delete(name);
      const writtenNames = written.map(function(w) { return w[0]; });
      tellOthers(writtenNames, deleted);
      refreshList();
      callback(null);
    }, function(error) {
      say('The browser did not keep the change: ' + error.message);
      callback(error);
    });
  };

  // What another page wrote or deleted is taken into this page's folder.
  if (channel) {
    channel.onmessage = function(event) {
      const change = event.data || {};
      const written = Array.isArray(change.written) ? change.written.filter(isPicture) : [];
      const deleted = Array.isArray(change.deleted) ? change.deleted.filter(isPicture) : [];
      for (const name of deleted) remove(name);
      if (written.length === 0) {
        refreshList();
        return;
      }
      transaction('readonly', function(store) {
        const values = new Map();
        for (const name of written) {
          store.get(pathOf(name)).onsuccess = function(e) { values.set(name, e.target.result); };
        }
        return values;
      }).then(function(values) {
        for (const [name, value] of values) {
          if (value && value.contents) place(name, value);
        }
        refreshList();
      }, function(error) {
        say('The pictures saved in another tab could not be read: ' + error.message);
      });
    };
  }

  Module.preRun.push(function() {
    FS.mkdir(folder);
    // The folder is an in-memory one whose flush is the one above (a save's fsync waits for it).
    FS.mount(Object.assign({}, MEMFS, {syncfs: flush}), {}, folder);
    addRunDependency('tessaloom-storage');
    open().then(function(db) {
      database = db;
      return transaction('readonly', function(store) {
        const found = {keys: null, values: null};
        store.getAllKeys().onsuccess = function(e) { found.keys = e.target.result; };
        store.getAll().onsuccess = function(e) { found.values = e.target.result; };
        return found;
      });
    }).then(function(found) {
      found.keys.forEach(function(key, i) {
        const value = found.values[i];
        if (typeof key !== 'string' || !key.startsWith(folder + '/')) return;
        const name = key.slice(folder.length + 1);
        if (!isPicture(name) || !value || !FS.isFile(value.mode) || !value.contents) return;
        place(name, value);
      });
    }).catch(function(error) {
      say('The browser\'s storage could not be read (' + error.message + '): pictures saved now are not kept.');
    }).finally(function() {
      refreshList();
      removeRunDependency('tessaloom-storage');
    });
  });

  // ---- the page's own controls ----

  // The page's own question, outside the canvas; resolves true when the user agrees.
  const dialog = document.getElementById('confirm');
  const ask = function(question, yes, no) {
    return new Promise(function(resolve) {
      dialog.querySelector('p').textContent = question;
      dialog.querySelector('button[value="yes"]').textContent = yes;
      dialog.querySelector('button[value="no"]').textContent = no;
      dialog.returnValue = '';
      dialog.addEventListener('close', function() {
        screen.focus();  // the keys go to the editor again
        resolve(dialog.returnValue === 'yes');
      }, {once: true});
      dialog.showModal();
    });
  };

  document.getElementById('download').addEventListener('click', function() {
    const name = list.value;
    if (!name || !has(name)) { say('No picture saved yet.'); return; }
    const bytes = FS.readFile(pathOf(name));
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    say('Downloaded ' + name + '.');
    screen.focus();
  });
  list.addEventListener('change', function() { screen.focus(); });

  document.getElementById('delete').addEventListener('click', function() {
    const name = list.value;
    if (!name || !has(name)) { say('No picture saved yet.'); return; }
    ask('Delete ' + name + ' from this browser? It cannot be brought back.', 'Delete', 'Keep it').then(function(yes) {
      if (!yes) { say(name + ' is kept.'); return; }
      return transaction('readwrite', function(store) { store.delete(pathOf(name)); }).then(function() {
        remove(name);
        tellOthers([], [name]);
        refreshList();
        say('Deleted ' + name + '.');
      });
    }).catch(function(error) { say('Not deleted: ' + error.message); });
  });

  // A file the editor's name field could not ask for, or whose name would leave the editor's
  // folder, is refused, with the reason.
  const refusal = function(name) {
    if (name.includes('/')) return 'its name has a "/", which would put it outside the editor\'s folder';
    if (name.startsWith('.')) return 'its name begins with a dot, which the editor\'s folder does not list';
    if (name.length > 12) return 'its name has more than 12 characters, which the editor\'s name field cannot take';
    if (name.includes(' ')) return 'its name has a blank, which the editor\'s name field does not take';
    if (!/^[\x21-\x7e]+$/.test(name)) return 'its name has a character that cannot be typed in the editor\'s name field';
    return '';
  };
  const upload = document.getElementById('upload');
  upload.addEventListener('change', function() {
    const file = upload.files[0];
    upload.value = '';
    if (!file) return;
    const name = String(file.name);
    const reason = refusal(name);
    if (reason) { say('Not uploaded: ' + reason + ' (' + name + '). Rename it and upload it again.'); return; }
    const replacing = has(name);
    const agreed = replacing
      ? ask(name + ' is saved already. Replace it with the uploaded file?', 'Replace', 'Keep the saved one')
      : Promise.resolve(true);
    agreed.then(function(yes) {
      if (!yes) { say('Not uploaded: the saved ' + name + ' is kept as it was.'); return; }
      return file.arrayBuffer().then(function(buffer) {
        const value = {timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(buffer)};
        return transaction('readwrite', function(store) { store.put(value, pathOf(name)); }).then(function() {
          place(name, value);
          tellOthers([name], []);
          refreshList();
          say((replacing ? 'Replaced ' : 'Uploaded ') + name + ': load it by that name.');
          screen.focus();
        });
      });
    }).catch(function(error) { say('Not uploaded: ' + error.message); });
  });
})();
