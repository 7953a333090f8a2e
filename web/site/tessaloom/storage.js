// The editor's folder, /tessaloom, kept in the browser's storage (IndexedDB through
// Emscripten's IDBFS): read in before the editor starts, written back after every change the
// editor makes there. Download takes a saved picture out of it, Upload puts a file in.
'use strict';

var Module = window.Module || {};
Module.preRun = Module.preRun || [];

(function() {
  const folder = '/tessaloom';
  const message = document.getElementById('message');
  const list = document.getElementById('files');
  const say = function(text) { message.textContent = text; };

  // Writes the folder back to the storage; changes made while a write runs are written next.
  // The list of saved pictures shows what the storage holds once no write is due.
  let writing = false;
  let again = false;
  const store = function() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function(error) {
      writing = false;
      if (error) say('The browser did not keep the change: ' + error);
      if (again) {
        again = false;
        store();
        return;
      }
      refreshList();
    });
  };
  // Whether a path, absolute or relative to the editor's folder, lies in that folder.
  const inFolder = function(path) {
    if (typeof path !== 'string') return false;
    const absolute = path.startsWith('/') ? path : FS.cwd() + '/' + path;
    return absolute.startsWith(folder + '/');
  };

  const names = function() {
    return FS.readdir(folder).filter(function(name) {
      return name !== '.' && name !== '..' && !name.startsWith('.') &&
             FS.isFile(FS.stat(folder + '/' + name).mode);
    }).sort();
  };
  const refreshList = function() {
    const chosen = list.value;
    list.textContent = '';
    for (const name of names()) {
      const option = document.createElement('option');
      option.value = option.textContent = name;
      list.appendChild(option);
    }
    if (names().includes(chosen)) list.value = chosen;
  };

  Module.preRun.push(function() {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('tessaloom-storage');
    FS.syncfs(true, function(error) {
      if (error) say('The browser\'s storage could not be read: ' + error);
      refreshList();
      removeRunDependency('tessaloom-storage');
    });
    // Every file the editor writes, moves or removes in its folder is written back at once.
    const writable = 3;  // O_WRONLY | O_RDWR
    for (const operation of ['close', 'rename', 'unlink']) {
      const original = FS[operation];
      FS[operation] = function() {
        const result = original.apply(this, arguments);
        const changed = operation === 'close'
          ? inFolder(arguments[0].path) && (arguments[0].flags & writable) !== 0
          : inFolder(arguments[0]) || (operation === 'rename' && inFolder(arguments[1]));
        if (changed) store();
        return result;
      };
    }
  });

  document.getElementById('download').addEventListener('click', function() {
    const name = list.value;
    if (!name) { say('No picture saved yet.'); return; }
    const bytes = FS.readFile(folder + '/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    say('Downloaded ' + name + '.');
    document.getElementById('screen').focus();  // the keys go to the editor again
  });
  list.addEventListener('change', function() { document.getElementById('screen').focus(); });

  // The editor's name field takes up to 12 characters and no blank: a file it could not be
  // asked for is refused, with the reason.
  const refusal = function(name) {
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
    const reason = refusal(file.name);
    if (reason) { say('Not uploaded: ' + reason + ' (' + file.name + '). Rename it and upload it again.'); return; }
    document.getElementById('screen').focus();
    file.arrayBuffer().then(function(buffer) {
      FS.writeFile(folder + '/' + file.name, new Uint8Array(buffer));
      store();
      say('Uploaded ' + file.name + ': load it by that name.');
    });
  });
})();
