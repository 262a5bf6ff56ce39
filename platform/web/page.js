// The page around the program: drive C: kept in the browser's IndexedDB,
// the list of its files with a download link and a remove button each,
// uploads by button and by drag and drop, and the canvas at the largest
// whole scale. The page speaks the program's language, German or English.
// Runs before the compiled code starts (Emscripten's --pre-js).

var spritewerkDrive = '/C';

// --- the page's texts ------------------------------------------------------

// The page's language, which the program's texts follow (the web main asks
// for it): ?lang=en or ?lang=de, else English where the browser's language
// is English, else German.
var spritewerkLanguage = (function() {
  var asked = new URLSearchParams(location.search).get('lang');
  if (asked === 'en' || asked === 'de') return asked;
  return (navigator.language || '').startsWith('en') ? 'en' : 'de';
})();

// Every text the page shows, in one place: the elements' texts by their
// data-text names, the notes and reports as functions of what they name.
var spritewerkTexts = {
  de: {
    lang: 'de',
    ended: 'Das Programm ist beendet. Laden Sie die Seite neu, um es wieder zu starten.',
    endedHeading: 'Das Programm ist beendet.',
    endedHow: 'Laden Sie die Seite neu (F5), um es wieder zu starten.',
    cannotStart: 'Das Programm kann in diesem Browser nicht starten.',
    noSuspending: 'Ihm fehlt WebAssembly mit JavaScript Promise Integration (Chromium 137 oder neuer hat sie).',
    notLoaded: function(error) { return 'Das Programm konnte nicht geladen werden (' + error + ').'; },
    driveHeading: 'Laufwerk C:',
    driveAbout: 'Liegt in diesem Browser; gespeicherte Bilder bleiben nach dem Neuladen erhalten.',
    noFiles: 'Noch keine Dateien.',
    uploadHeading: 'Hochladen nach C:\\',
    chooseFiles: 'Dateien auswählen …',
    orDrop: 'oder Dateien auf die Seite ziehen.',
    keysHeading: 'Tasten',
    keysBrowser: 'Alle Tasten gehen an den Editor, auch F1 bis F12, TAB und Strg+Z. Einige behält der Browser ' +
        'für sich: Strg+W, Strg+T, Strg+N, Strg+Tab, Strg+Umschalt+Q und Alt mit einem Buchstaben (seine Menüs); ' +
        'F11 kann den Browser auf Vollbild schalten. Wer die Seite verlässt, während ein Bild geändert ist, wird ' +
        'vorher gefragt.',
    keysEditor: 'Im Editor schaltet N die Zwiebelhaut um (aus, vorher, nachher, beide), W zeigt das Bild 3 x 3 mal ' +
        'bis zur nächsten Taste.',
    keysPalette: 'Im Hauptmenü lädt 7 eine Palette für alle Bilder (GIMP, JASC, Hex-Liste, ACT, VGA-Werte oder die ' +
        'Palette eines PNG, BMP oder PCX; hochladen wie Bilder), 8 speichert sie (.PAL JASC, .HEX, .ACT, .PNG, sonst ' +
        'GIMP), 9 stellt die Standardpalette wieder her. Texte und Rahmen behalten ihre Farben.',
    remove: 'Löschen',
    removeTitle: function(name) { return name + ' aus C:\\ löschen'; },
    bytes: function(size) { return ' ' + size + ' Bytes '; },
    removed: function(name) { return name + ' ist gelöscht.'; },
    notRemoved: function(name, error) { return name + ' konnte nicht gelöscht werden (Fehler ' + error + ').'; },
    syncFailed: function(error) {
      return 'C: konnte in diesem Browser nicht gesichert werden (' + error + '): laden Sie Ihre Bilder herunter, ' +
          'bevor Sie die Seite verlassen.';
    },
    readFailed: function(error) { return 'C: konnte aus diesem Browser nicht gelesen werden (' + error + ').'; },
    reading: function(name) { return name + ' wird gelesen …'; },
    stored: function(name) { return name + ' ist jetzt in C:\\.'; },
    storedNotLoadable: function(name, reason) {
      return name + ' ist jetzt in C:\\, aber der Editor lädt es nicht: ' + reason + '.';
    },
    notStored: function(name) { return name + ' konnte nicht gespeichert werden.'; },
    notRead: function(name) { return name + ' konnte nicht gelesen werden.'; },
    leadingDot: function(name) {
      return '"' + name + '" wurde nicht übernommen: C: zeigt keine Namen, die mit einem Punkt beginnen.';
    },
    folderNamed: function(name) { return '"' + name + '" wurde nicht übernommen: in C:\\ ist ein Ordner dieses Namens.'; },
    badName: function(name) { return '"' + name + '" wurde nicht übernommen: kein Name für eine Datei in C:\\.'; },
    storageGranted: 'Dauerhafter Speicher gewährt: der Browser behält die Sicherungskopie ungesicherter Bilder.',
    storageNotGranted: 'Dauerhafter Speicher nicht gewährt: der Browser darf die Sicherungskopie ungesicherter ' +
        'Bilder löschen, wenn der Platz knapp wird.',
    // Why the editor does not load a file, from the program's reason (in
    // English, as it writes it on stderr): the first pattern that matches.
    reasons: [
      [/unknown content/, 'kein Bildformat, das der Editor kennt'],
      [/a PNG in true colour/, 'ein PNG in Echtfarben, nicht mit Palette'],
      [/a PNG in grey/, 'ein PNG in Graustufen, nicht mit Palette'],
      [/(\d+) x (\d+) pixels, larger than (\d+) x (\d+)/, 'ein Bild von $1 x $2 Pixeln, größer als $3 x $4'],
      [/(\d+) x (\d+) pixels, empty/, 'ein leeres Bild von $1 x $2 Pixeln'],
      [/a BMP of (\d+) bits a pixel/, 'ein BMP mit $1 Bit je Pixel statt 8'],
      [/a BMP compressed/, 'ein BMP, das anders als mit RLE8 gepackt ist'],
      [/a BMP whose pixels/, 'ein BMP ohne Palette von 256 Farben'],
      [/Spritewerk chunk/, 'ein PNG, zu dem seine Spritewerk-Angaben nicht passen'],
      [/damaged/, 'eine beschädigte Datei'],
      [/./, 'eine Datei, die er nicht lesen kann'],
    ],
  },
  en: {
    lang: 'en',
    ended: 'The program has ended. Reload the page to start it again.',
    endedHeading: 'The program has ended.',
    endedHow: 'Reload the page (F5) to start it again.',
    cannotStart: 'The program cannot start in this browser.',
    noSuspending: 'It lacks WebAssembly with JavaScript promise integration (Chromium 137 or newer has it).',
    notLoaded: function(error) { return 'The program could not be loaded (' + error + ').'; },
    driveHeading: 'Drive C:',
    driveAbout: 'Kept in this browser; saved pictures stay after a reload.',
    noFiles: 'No files yet.',
    uploadHeading: 'Upload to C:\\',
    chooseFiles: 'Choose files …',
    orDrop: 'or drop files onto the page.',
    keysHeading: 'Keys',
    keysBrowser: 'Every key goes to the editor, F1 to F12, TAB and Ctrl+Z too. The browser keeps a few for ' +
        'itself: Ctrl+W, Ctrl+T, Ctrl+N, Ctrl+Tab, Ctrl+Shift+Q and Alt with a letter (its menus); F11 may make ' +
        'the browser full-screen. Leaving the page while a picture is changed asks first.',
    keysEditor: 'In the editor N switches the onion skin (off, previous, next, both), W shows the picture 3 x 3 ' +
        'times until the next key.',
    keysPalette: 'In the main menu 7 loads a palette for all pictures (GIMP, JASC, hex list, ACT, VGA values or the ' +
        'palette of a PNG, BMP or PCX; upload it like a picture), 8 saves it (.PAL JASC, .HEX, .ACT, .PNG, else ' +
        'GIMP), 9 puts the standard palette back. Texts and frames keep their colours.',
    remove: 'Remove',
    removeTitle: function(name) { return 'Remove ' + name + ' from C:\\'; },
    bytes: function(size) { return ' ' + size + ' bytes '; },
    removed: function(name) { return name + ' is removed.'; },
    notRemoved: function(name, error) { return name + ' could not be removed (error ' + error + ').'; },
    syncFailed: function(error) {
      return 'C: could not be kept in this browser (' + error + '): download your pictures before you leave ' +
          'the page.';
    },
    readFailed: function(error) { return 'C: could not be read from this browser (' + error + ').'; },
    reading: function(name) { return 'Reading ' + name + ' …'; },
    stored: function(name) { return name + ' is in C:\\ now.'; },
    storedNotLoadable: function(name, reason) {
      return name + ' is in C:\\ now, but the editor does not load it: ' + reason + '.';
    },
    notStored: function(name) { return name + ' could not be stored.'; },
    notRead: function(name) { return name + ' could not be read.'; },
    leadingDot: function(name) {
      return '"' + name + '" was not taken: C: shows no names that begin with a dot.';
    },
    folderNamed: function(name) { return '"' + name + '" was not taken: C:\\ has a folder of that name.'; },
    badName: function(name) { return '"' + name + '" was not taken: no name for a file in C:\\.'; },
    storageGranted: 'Persistent storage granted: the browser keeps the recovery copy of unsaved pictures.',
    storageNotGranted: 'Persistent storage not granted: the browser may remove the recovery copy of unsaved ' +
        'pictures when space runs short.',
    // The program's reason (in English, as it writes it on stderr) as it stands.
    reasons: [[/./, '$&']],
  },
};
var spritewerkText = spritewerkTexts[spritewerkLanguage];

function spritewerkReason(english) {
  var row = spritewerkText.reasons.find(function(row) { return row[0].test(english); });
  return english.replace(new RegExp('^.*?' + row[0].source + '.*$'), row[1]);
}

// The static texts of index.html, filled in as the script starts (it
// stands at the end of the body).
function spritewerkFillTexts() {
  document.documentElement.lang = spritewerkText.lang;
  Array.prototype.forEach.call(document.querySelectorAll('[data-text]'), function(element) {
    element.textContent = spritewerkText[element.dataset.text];
  });
}
spritewerkFillTexts();

// A note of the page, in its place in the panel.
function spritewerkNote(id, text) {
  var note = document.getElementById(id);
  note.textContent = text;
  note.hidden = false;
  return note;
}

// --- the program's waits ---------------------------------------------------

// The program's blocking loops wait through JavaScript promise integration:
// the imports that wait return a promise and suspend the compiled code
// (WebAssembly.Suspending) until it settles, and main runs as a promise
// (WebAssembly.promising). This emcc has no -sJSPI, so the page wraps them
// as the module is made; its import and export names are minified, so the
// waits are found by their functions and main through the glue's wrapper.
Module.instantiateWasm = function(imports, receiveInstance) {
  if (typeof WebAssembly.Suspending !== 'function' || typeof WebAssembly.promising !== 'function') {
    spritewerkCannotStart(spritewerkText.noSuspending);
    return {};
  }
  var waits = [waitForKeys, sleepFor, recoveryClaimNext];
  Object.keys(imports).forEach(function(space) {
    Object.keys(imports[space]).forEach(function(name) {
      if (waits.indexOf(imports[space][name]) >= 0) {
        imports[space][name] = new WebAssembly.Suspending(imports[space][name]);
      }
    });
  });
  WebAssembly.instantiateStreaming(fetch(wasmBinaryFile, {credentials: 'same-origin'}), imports).then(function(made) {
    var exports = Object.assign({}, made.instance.exports);
    var main = /\["asm"\]\["([^"]+)"\]/.exec(String(Module['_main']))[1];
    exports[main] = WebAssembly.promising(exports[main]);
    receiveInstance({exports: exports}, made.module);
  }, function(error) {
    spritewerkCannotStart(spritewerkText.notLoaded(error));
  });
  return {};
};

// Without the program the tab must not look alive: the ended layer says why.
function spritewerkCannotStart(why) {
  var lines = document.querySelectorAll('#ended-layer p');
  lines[0].textContent = spritewerkText.cannotStart;
  lines[1].textContent = why;
  document.getElementById('ended').textContent = spritewerkText.cannotStart + ' ' + why;
  document.body.classList.add('ended');
  console.error('spritewerk: ' + why);
}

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
    if (error) spritewerkDriveTrouble(spritewerkText.syncFailed(error));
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
  spritewerkNote('drive-trouble', text);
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
    if (error) spritewerkDriveTrouble(spritewerkText.readFailed(error));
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

// A compiled function with a name of C:'s root. Called straight, not by
// ccall, which would wait for the program's own wait to end.
function spritewerkCallWithName(compiled, name) {
  var stack = stackSave();
  try {
    var size = lengthBytesUTF8(name) + 1;
    var text = stackAlloc(size);
    stringToUTF8(name, text, size);
    return compiled(text);
  } finally {
    stackRestore(stack);
  }
}

// Through the drive layer, as the editor finds a file: 0 or the DOS error number.
function spritewerkRemoveThroughDrive(name) {
  return spritewerkCallWithName(_spritewerkRemoveFile, name);
}

// The list follows from the removal itself.
function spritewerkRemove(name) {
  var error = spritewerkRemoveThroughDrive(name);
  spritewerkReport([error ? spritewerkText.notRemoved(name, error) : spritewerkText.removed(name)]);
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
  remove.textContent = spritewerkText.remove;
  remove.title = spritewerkText.removeTitle(name);
  remove.addEventListener('click', function() {
    spritewerkRemove(name);
    remove.blur();  // keys go on to the editor
  });
  var item = document.createElement('li');
  item.appendChild(link);
  item.appendChild(document.createTextNode(spritewerkText.bytes(FS.stat(spritewerkDrive + '/' + name).size)));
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

// A name from outside becomes a file of C:'s root, or the sentence that
// says why it cannot: nothing hidden, no folder part, nothing over a folder.
function spritewerkUploadName(name) {
  if (name.startsWith('.')) return {refusal: spritewerkText.leadingDot(name)};
  if (!name || name.length > 255 || /[\/\\\0]/.test(name)) return {refusal: spritewerkText.badName(name)};
  var existing = FS.analyzePath(spritewerkDrive + '/' + name);
  if (existing.exists && !FS.isFile(existing.object.mode)) return {refusal: spritewerkText.folderNamed(name)};
  return {name: name};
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

// Why the editor's picture load would refuse the file of C:'s root (in
// English, as on stderr), empty when it loads it or it is a palette.
function spritewerkLoadRefusal(name) {
  return UTF8ToString(spritewerkCallWithName(_spritewerkUploadRefusal, name));
}

function spritewerkStoredText(name) {
  var refusal = spritewerkLoadRefusal(name);
  return refusal ? spritewerkText.storedNotLoadable(name, spritewerkReason(refusal)) : spritewerkText.stored(name);
}

// Each file is reported on its own line, which its outcome fills in; a
// file the editor will not load stays in C: and is reported with the reason.
function spritewerkUpload(files) {
  files = Array.prototype.slice.call(files);
  var lines = spritewerkReport(files.map(function(file) { return spritewerkText.reading(file.name); }));
  files.forEach(function(file, at) {
    var line = lines[at];
    var upload = spritewerkUploadName(file.name);
    if (upload.refusal) {
      line.textContent = upload.refusal;
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var stored = spritewerkStore(upload.name, new Uint8Array(buffer));
      line.textContent = stored ? spritewerkStoredText(upload.name) : spritewerkText.notStored(upload.name);
    }, function() {
      line.textContent = spritewerkText.notRead(upload.name);
    });
  });
}

// --- the page --------------------------------------------------------------

// Whether the browser granted persistent storage, asked with the first
// recovery copy (platform/web/recovery_store.cpp).
function spritewerkStorageNote(granted) {
  var note = spritewerkNote('storage-persisted', granted ? spritewerkText.storageGranted : spritewerkText.storageNotGranted);
  note.dataset.granted = String(granted);
}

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
  // The button in the page's language opens the browser's own chooser, which stays hidden.
  var choose = document.getElementById('choose');
  choose.addEventListener('click', function() {
    input.click();
    choose.blur();  // keys go on to the editor
  });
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
