// The page around the program: drive C: kept in the browser's IndexedDB,
// the list of its files with a download link and a remove button each,
// uploads by button and by drag and drop, and the canvas at the largest
// whole scale. The page speaks German, as the program does.
// Runs before the compiled code starts (Emscripten's --pre-js).

var spritewerkDrive = '/C';

// --- C: in IndexedDB -------------------------------------------------------

// Saves and removals reach IndexedDB at once; a change during a sync
// starts another after it.
var spritewerkSync = {running: false, again: false};

function spritewerkSyncDrive() {
  if (spritewerkSync.running) {
    spritewerkSync.again = true;
    return;
  }
  spritewerkSync.running = true;
  FS.syncfs(false, function(error) {
    spritewerkSync.running = false;
    if (error) spritewerkDriveTrouble('C: konnte in diesem Browser nicht gesichert werden (' + error + '): laden Sie Ihre Bilder herunter, bevor Sie die Seite verlassen.');
    if (spritewerkSync.again) {
      spritewerkSync.again = false;
      spritewerkSyncDrive();
      return;
    }
    document.body.dataset.synced = String(Date.now());
  });
}

// Shown on the page, since the user may lose pictures otherwise.
function spritewerkDriveTrouble(text) {
  console.error('spritewerk: ' + text);
  var note = document.getElementById('drive-trouble');
  note.textContent = text;
  note.hidden = false;
}

function spritewerkOnDrive(path) {
  return typeof path === 'string' && (path === spritewerkDrive || path.startsWith(spritewerkDrive + '/'));
}

// A change of C:'s files: the list and IndexedDB follow once the program
// next waits. A file being written counts when it is closed.
var spritewerkChangePending = false;

function spritewerkChanged() {
  if (spritewerkChangePending) return;
  spritewerkChangePending = true;
  setTimeout(function() {
    spritewerkChangePending = false;
    spritewerkListFiles();
    spritewerkSyncDrive();
  }, 0);
}

function spritewerkWatchDrive() {
  ['rename', 'unlink', 'rmdir', 'mkdir'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function(path, other) {
      var result = original.apply(null, arguments);
      if (spritewerkOnDrive(path) || spritewerkOnDrive(other)) spritewerkChanged();
      return result;
    };
  });
  var close = FS.close;
  FS.close = function(stream) {
    var written = (stream.flags & 3) !== 0 && spritewerkOnDrive(stream.path);
    var result = close.apply(null, arguments);
    if (written) spritewerkChanged();
    return result;
  };
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // For the page tests, as the window's take it from the environment.
  var fatalKey = new URLSearchParams(location.search).get('test-fatal-key');
  if (fatalKey) ENV.SPRITEWERK_TEST_FATAL_KEY = fatalKey;
  FS.mkdir(spritewerkDrive);
  FS.mount(IDBFS, {}, spritewerkDrive);
  addRunDependency('spritewerk-drive');
  FS.syncfs(true, function(error) {
    if (error) spritewerkDriveTrouble('C: konnte aus diesem Browser nicht gelesen werden (' + error + ').');
    spritewerkWatchDrive();
    spritewerkListFiles();
    removeRunDependency('spritewerk-drive');
  });
});

// --- the file list ---------------------------------------------------------

function spritewerkFileNames() {
  return FS.readdir(spritewerkDrive).filter(function(name) {
    if (name.startsWith('.')) return false;  // hidden, as the editor hides them
    return FS.isFile(FS.stat(spritewerkDrive + '/' + name).mode);
  }).sort();
}

// A link fetches the file's bytes as they are when it is clicked.
function spritewerkDownload(event) {
  event.preventDefault();
  var name = event.currentTarget.download;
  var bytes = FS.readFile(spritewerkDrive + '/' + name);
  var save = document.createElement('a');
  save.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  save.download = name;
  document.body.appendChild(save);
  save.click();
  save.remove();
  setTimeout(function() { URL.revokeObjectURL(save.href); }, 60000);
}

// Through the drive layer, as the editor finds a file: 0 or the DOS error
// number. Called straight, not by ccall, which would wait for the program's
// own wait to end.
function spritewerkRemoveThroughDrive(name) {
  var stack = stackSave();
  try {
    var size = lengthBytesUTF8(name) + 1;
    var text = stackAlloc(size);
    stringToUTF8(name, text, size);
    return _spritewerkRemoveFile(text);
  } finally {
    stackRestore(stack);
  }
}

// The list follows from the removal itself.
function spritewerkRemove(name) {
  var error = spritewerkRemoveThroughDrive(name);
  spritewerkReport([error ? name + ' konnte nicht gelöscht werden (Fehler ' + error + ').'
                          : name + ' ist gelöscht.']);
}

function spritewerkFileItem(name) {
  var link = document.createElement('a');
  link.href = '#' + encodeURIComponent(name);
  link.download = name;
  link.textContent = name;
  link.addEventListener('click', spritewerkDownload);
  var remove = document.createElement('button');
  remove.type = 'button';
  remove.className = 'remove';
  remove.textContent = 'Löschen';
  remove.title = name + ' aus C:\\ löschen';
  remove.addEventListener('click', function() {
    spritewerkRemove(name);
    remove.blur();  // keys go on to the editor
  });
  var item = document.createElement('li');
  item.appendChild(link);
  item.appendChild(document.createTextNode(' ' + FS.stat(spritewerkDrive + '/' + name).size + ' Bytes '));
  item.appendChild(remove);
  return item;
}

function spritewerkListFiles() {
  var list = document.getElementById('files');
  list.textContent = '';
  spritewerkFileNames().forEach(function(name) {
    list.appendChild(spritewerkFileItem(name));
  });
  document.getElementById('no-files').hidden = list.children.length > 0;
}

// --- uploads ---------------------------------------------------------------

// A name from outside becomes a file of C:'s root or nothing: no folder
// part, nothing hidden, nothing over a folder.
function spritewerkUploadName(name) {
  if (!name || name.length > 255 || /[\/\\\0]/.test(name) || name.startsWith('.')) return null;
  var existing = FS.analyzePath(spritewerkDrive + '/' + name);
  if (existing.exists && !FS.isFile(existing.object.mode)) return null;
  return name;
}

// One line for each file of an upload (or for a removal), in the order given.
function spritewerkReport(lines) {
  var list = document.getElementById('upload-result');
  list.textContent = '';
  return lines.map(function(text) {
    var item = document.createElement('li');
    item.textContent = text;
    list.appendChild(item);
    return item;
  });
}

// As the editor saves: into a hidden file of the folder, then renamed over
// the target, so a failed upload leaves the old file as it was.
function spritewerkStore(name, bytes) {
  var temporary = spritewerkDrive + '/.upload-' + Date.now() + '-' + Math.floor(Math.random() * 1e9);
  try {
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, spritewerkDrive + '/' + name);
    return true;
  } catch (error) {
    try { FS.unlink(temporary); } catch (ignored) {}
    return false;
  }
}

// Each file is reported on its own line, which its outcome fills in.
function spritewerkUpload(files) {
  files = Array.prototype.slice.call(files);
  var lines = spritewerkReport(files.map(function(file) { return file.name + ' wird gelesen …'; }));
  files.forEach(function(file, at) {
    var line = lines[at];
    var name = spritewerkUploadName(file.name);
    if (!name) {
      line.textContent = '"' + file.name + '" wurde nicht übernommen: kein Name für eine Datei in C:\\.';
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var stored = spritewerkStore(name, new Uint8Array(buffer));
      line.textContent = stored ? name + ' ist jetzt in C:\\.' : name + ' konnte nicht gespeichert werden.';
    }, function() {
      line.textContent = name + ' konnte nicht gelesen werden.';
    });
  });
}

// --- the page --------------------------------------------------------------

// The screen at the largest whole scale that fits beside the panel, in
// device pixels, so every pixel of the screen is the same square. Where
// scale 1 does not fit beside it, the panel goes below and the page scrolls.
function spritewerkScale() {
  var ratio = window.devicePixelRatio || 1;
  var page = document.documentElement;
  document.body.classList.remove('stacked');
  var width = (page.clientWidth - document.getElementById('panel').offsetWidth) * ratio;
  var height = page.clientHeight * ratio;
  var stacked = width < 800 || height < 600;
  if (stacked) {
    document.body.classList.add('stacked');
    width = page.clientWidth * ratio;
  }
  var scale = Math.max(1, Math.floor(Math.min(width / 800, height / 600)));
  var canvas = document.getElementById('screen');
  canvas.style.width = 800 * scale / ratio + 'px';
  canvas.style.height = 600 * scale / ratio + 'px';
}

window.addEventListener('load', function() {
  var input = document.getElementById('upload');
  input.addEventListener('change', function() {
    spritewerkUpload(input.files);
    input.value = '';
    input.blur();  // keys go on to the editor
  });
  document.addEventListener('dragover', function(event) {
    event.preventDefault();
  });
  document.addEventListener('drop', function(event) {
    event.preventDefault();
    spritewerkUpload(event.dataTransfer.files);
  });
  window.addEventListener('resize', spritewerkScale);
  spritewerkScale();
});

// Leaving while C: is still being written asks as well.
window.addEventListener('beforeunload', function(event) {
  if (!spritewerkSync.running && !spritewerkChangePending) return;
  event.preventDefault();
  event.returnValue = '';
});
