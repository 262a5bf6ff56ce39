// The editor in a real browser tab: Debian's chromium, headless, driven by
// puppeteer-core, on the web build served from 127.0.0.1. Each screen the
// page shows is compared pixel for pixel with spritewerk-replay's screen
// after the same keys; saved files are compared byte for byte with what the
// replay saves.
//
// Usage: node browser_test.mjs WEB_BUILD REPLAY
import http from 'node:http';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

import {closeChromium, openChromium, ROOT, serveWeb} from './chromium.mjs';
import {Replay} from './replay.mjs';
import {Failure, readRgb, waitForScreen} from './snapshot.mjs';

// Key words of the replay language as puppeteer-core's key names.
const NAMED = {ENTER: 'Enter', ESC: 'Escape', TAB: 'Tab', BACKSPACE: 'Backspace', RIGHT: 'ArrowRight',
               DOWN: 'ArrowDown', HOME: 'Home', SPACE: 'Space'};
// Held while the key goes; the page sees each as a key of its own and leaves it alone.
const CHORDS = {'CTRL+Z': ['Control', 'z'], 'SHIFT+TAB': ['Shift', 'Tab']};
// Keys a browser uses itself, as KeyboardEvent.key: the page must keep them from it.
const KEPT_FROM_BROWSER = ['F1', 'F3', 'F5', 'F11', 'Tab', 'z'];

async function press(page, word) {
  if (CHORDS[word]) {
    const [held, key] = CHORDS[word];
    await page.keyboard.down(held);
    await page.keyboard.press(key);
    return page.keyboard.up(held);
  }
  if (word === 'Ä') return pressUmlaut(page);
  return page.keyboard.press(NAMED[word] ?? word);  // F1 to F12, letters, digits, '.'
}

// A German keyboard's key, which puppeteer-core's US layout lacks.
async function pressUmlaut(page) {
  const key = {key: 'Ä', code: 'Quote', windowsVirtualKeyCode: 222};
  const client = await page.createCDPSession();
  await client.send('Input.dispatchKeyEvent', {type: 'keyDown', text: 'Ä', ...key});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
  await client.detach();
}

async function pressAll(page, words) {
  for (const word of words) await press(page, word);
}

const replayKeys = words => words.map(word => `key ${word}`);

// A load or save: the command, the slot, the name typed over "*.*", ENTER.
const throughDialog = (command, slot, name) =>
  [command, slot, 'ENTER', 'BACKSPACE', 'BACKSPACE', 'BACKSPACE', ...name, 'ENTER'];

async function waitUntil(page, expression, what) {
  try {
    await page.waitForFunction(expression, {polling: 50, timeout: 15000});
  } catch (error) {
    throw new Failure(`${what}: ${expression} stayed false (${error.message})`);
  }
}

const listedFiles = page => page.evaluate(() => Array.from(document.querySelectorAll('#files a'), a => a.download));

// Whether leaving the page (a reload) asks first; the question is answered
// 'stay', and a reload that does not ask has happened when this returns.
function reloadAsks(page) {
  return new Promise((resolve, reject) => {
    const done = (settle, value) => {
      clearTimeout(timer);
      page.off('dialog', onDialog);
      page.off('load', onLoad);
      settle(value);
    };
    const onDialog = dialog => {
      if (dialog.type() !== 'beforeunload') {
        done(reject, new Failure(`an unexpected dialog: ${dialog.type()} ${dialog.message()}`));
        return;
      }
      dialog.dismiss().then(() => done(resolve, true), error => done(reject, error));
    };
    const onLoad = () => done(resolve, false);
    const timer = setTimeout(() => done(reject, new Failure('the reload neither asked nor happened')), 15000);
    page.on('dialog', onDialog);
    page.on('load', onLoad);
    // Not awaited: a reload ends the script's context, and a question holds it.
    page.evaluate('location.reload()').catch(() => {});
  });
}

async function watchPreventedKeys(page) {
  await page.evaluate(() => {
    window.spritewerkPrevented = [];
    window.addEventListener('keydown', e => { if (e.defaultPrevented) window.spritewerkPrevented.push(e.key); });
  });
}

// The page and the replay, given the same keys since the program started.
class Tab {
  constructor(page, url, replay, work) {
    Object.assign(this, {page, url, replay, work, keys: []});
  }

  async keysShowTheSame(words, name, what) {
    await pressAll(this.page, words);
    this.keys.push(...words);
    await waitForScreen(this.page, readRgb(this.replay.run(name, replayKeys(this.keys))), what);
  }

  async restarted(what) {
    this.keys = [];
    await waitForScreen(this.page, readRgb(this.replay.snap('start')), what);
  }
}

async function startScreen(tab) {
  await tab.page.goto(tab.url, {waitUntil: 'load'});
  await tab.keysShowTheSame([], 'start', 'the start screen');
  if (await reloadAsks(tab.page)) throw new Failure('leaving asked before any picture had changed');
  await tab.restarted('the start screen after a reload');
}

// What the page says is in the program's language, German or English.
const SAYS = {
  de: ['Laufwerk C:', 'Hochladen nach C:\\', 'oder Dateien auf die Seite ziehen.', 'Tasten',
       'Alle Tasten gehen an den Editor', 'Dateien auswählen …'],
  en: ['Drive C:', 'Upload to C:\\', 'or drop files onto the page.', 'Keys',
       'Every key goes to the editor', 'Choose files …'],
};

async function pageSpeaks(page, lang, also = []) {
  const {shown, text} = await page.evaluate(() => ({shown: document.documentElement.lang,
                                                    text: document.getElementById('panel').innerText}));
  const other = lang === 'de' ? 'en' : 'de';
  const missing = [...SAYS[lang], ...also].filter(words => !text.includes(words));
  const foreign = SAYS[other].filter(words => text.includes(words));
  if (shown !== lang || missing.length || foreign.length) {
    throw new Failure(`the page (lang ${shown}) lacks ${JSON.stringify(missing)}, says ${JSON.stringify(foreign)}`);
  }
}

// GET of a path exactly as given (no ../ taken away on the way): status, type, body.
function get(url, path) {
  return new Promise((resolve, reject) => {
    const request = http.get({host: '127.0.0.1', port: new URL(url).port, path}, response => {
      const chunks = [];
      response.on('data', chunk => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, type: response.headers['content-type'],
                                        body: Buffer.concat(chunks)}));
    });
    request.on('error', reject);
  });
}

// The server gives the page, its script, its program and the icon the page
// names (the program's icon, 48 x 48), and nothing else of the build folder.
async function served(tab) {
  const icon = await tab.page.evaluate("document.querySelector('link[rel=icon]').getAttribute('href')");
  const wanted = {'/': 'text/html', '/index.html': 'text/html', '/spritewerk.js': 'text/javascript',
                  '/spritewerk.wasm': 'application/wasm', [`/${icon}`]: 'image/png'};
  for (const [path, type] of Object.entries(wanted)) {
    const answer = await get(tab.url, path);
    if (answer.status !== 200 || !answer.type.startsWith(type)) {
      throw new Failure(`${path} answered ${answer.status} ${answer.type}, not 200 ${type}`);
    }
  }
  const png = (await get(tab.url, `/${icon}`)).body;
  if (png.readUInt32BE(16) !== 48 || png.readUInt32BE(20) !== 48) throw new Failure(`the icon is not 48 x 48`);
  for (const path of ['/CMakeCache.txt', '/../CMakeCache.txt', '/../web/index.html', '/../../README.md', '/main/',
                      '/libraries/', '/libraries/versions', '/favicon.ico', '/%2e%2e/CMakeCache.txt']) {
    const answer = await get(tab.url, path);
    if (answer.status !== 404) throw new Failure(`${path} answered ${answer.status}, not 404`);
  }
}

// F1..F10 choose a slot in the main menu; TAB, F11, F12 and Ctrl+Z do nothing there.
async function keysKeptFromBrowser(tab) {
  await watchPreventedKeys(tab.page);
  await tab.keysShowTheSame(['F5'], 'f5', 'F5 in the main menu');
  const more = [...Array.from({length: 10}, (_, n) => `F${n + 1}`), 'TAB', 'F11', 'F12', 'CTRL+Z', 'F3', 'F1'];
  await tab.keysShowTheSame(more, 'slots', 'F1..F12, TAB and Ctrl+Z in the main menu');
  const prevented = await tab.page.evaluate(() => window.spritewerkPrevented);
  for (const key of KEPT_FROM_BROWSER) {
    if (!prevented.includes(key)) throw new Failure(`${key} was left to the browser (prevented: ${prevented})`);
  }
}

// In the editor SPACE sets a pixel and Ctrl+Z undoes the second one; from then on leaving asks.
async function changeAsksOnLeaving(tab) {
  await tab.keysShowTheSame(['b', 'SPACE', 'RIGHT', 'SPACE'], 'paint', 'B, SPACE, RIGHT, SPACE');
  await tab.keysShowTheSame(['CTRL+Z', 'ESC'], 'edit', 'then Ctrl+Z, ESC');
  await waitUntil(tab.page, "document.title == '*Spritewerk'", "the tab's title with an unsaved picture");
  if (!await reloadAsks(tab.page)) throw new Failure('leaving did not ask with a changed picture');
  await waitForScreen(tab.page, readRgb(tab.replay.snap('edit')), 'the page after staying');
}

// Saved through the dialog, which starts in C:\, as HERO.KEL: listed, kept in
// IndexedDB and downloaded as the replay saves it. On the way an umlaut is
// typed, and TAB and Shift+TAB leave and enter the name.
async function saveAndDownload(tab, downloads) {
  const save = throughDialog('6', 'F1', 'HERO.KEL');
  await tab.keysShowTheSame([...save.slice(0, 6), 'Ä'], 'umlaut', 'an umlaut typed in the file name');
  await tab.keysShowTheSame(['BACKSPACE', 'TAB', 'SHIFT+TAB', ...save.slice(6)], 'save', 'saving C:\\HERO.KEL');
  await waitUntil(tab.page, 'document.body.dataset.synced !== undefined', 'C: kept after the save');
  await waitUntil(tab.page, "document.title == 'Spritewerk'", "the tab's title after the save");
  const listed = await listedFiles(tab.page);
  if (listed.join() !== 'HERO.KEL') throw new Failure(`the page lists ${listed} after the save`);
  await downloadsAsReplaySaved(tab, 'HERO.KEL', downloads);
}

// The file's download link gives the bytes the replay saved under that name.
async function downloadsAsReplaySaved(tab, name, downloads) {
  await tab.page.evaluate(file => Array.from(document.querySelectorAll('#files a')).find(a => a.download == file).click(),
                          name);
  const downloaded = join(downloads, name);
  const deadline = Date.now() + 15000;
  while (!existsSync(downloaded)) {  // the browser renames its partial file when done
    if (Date.now() > deadline) throw new Failure(`the download did not complete: ${readdirSync(downloads)}`);
    await sleep(50);
  }
  if (!readFileSync(downloaded).equals(readFileSync(join(tab.replay.folder, name)))) {
    throw new Failure(`the downloaded ${name} differs from the replay's`);
  }
}

// PNG as on the desktop: an indexed PNG uploaded loads into slot 5, and
// that picture saved as HERO.PNG is, downloaded, the replay's file.
async function pngFiles(tab, pngSource, downloads) {
  copyFileSync(pngSource, join(tab.replay.folder, 'UP.PNG'));
  await upload(tab.page, pngSource);
  await waitUntil(tab.page, "document.getElementById('upload-result').textContent == 'UP.PNG ist jetzt in C:\\\\.'",
                  'the uploaded PNG reported');
  await tab.keysShowTheSame(throughDialog('5', 'F5', 'UP.PNG'), 'png-load', 'UP.PNG loaded into slot 5');
  await tab.keysShowTheSame(throughDialog('6', 'F5', 'HERO.PNG'), 'png-save', 'slot 5 saved as C:\\HERO.PNG');
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#files a')).some(a => a.download == 'HERO.PNG')",
                  'HERO.PNG in the list');
  await downloadsAsReplaySaved(tab, 'HERO.PNG', downloads);
}

// A palette uploaded is taken like a picture; main menu 7 loads it, and the
// page shows the pictures in its colours and its own drawing as before, as
// the replay's screen does, in the menu and in the editor; 9 puts the
// standard palette back.
async function paletteFiles(tab, paletteSource) {
  // A fresh start, so that the replay's keys meet no question the earlier saves would raise.
  if (await reloadAsks(tab.page)) throw new Failure('leaving asked after the PNG was saved');
  await tab.restarted('the start screen before the palette');
  copyFileSync(paletteSource, join(tab.replay.folder, 'GAME.HEX'));
  await upload(tab.page, paletteSource);
  await waitUntil(tab.page, "document.getElementById('upload-result').textContent == 'GAME.HEX ist jetzt in C:\\\\.'",
                  'the uploaded palette reported');
  await tab.keysShowTheSame(['7', 'BACKSPACE', 'BACKSPACE', 'BACKSPACE', ...'GAME.HEX', 'ENTER', 'n'], 'palette',
                            'GAME.HEX loaded as the palette');
  await tab.keysShowTheSame(['b'], 'palette-editor', 'the editor in the loaded palette');
  await tab.keysShowTheSame(['ESC', '9'], 'palette-standard', 'the standard palette back');
}

// After a reload, which no longer asks, the picture loads back into slot 4 from C:.
async function loadAfterReload(tab) {
  if (await reloadAsks(tab.page)) throw new Failure('leaving asked after the picture was saved');
  await tab.restarted('the start screen after the save and a reload');
  await tab.keysShowTheSame(throughDialog('5', 'F4', 'HERO.KEL'), 'load', 'HERO.KEL loaded back after a reload');
}

async function upload(page, ...files) {
  await (await page.$('#upload')).uploadFile(...files);
}

const uploadReports = page => page.evaluate(() =>
  Array.from(document.querySelectorAll('#upload-result li'), item => item.textContent));

// Files uploaded through the page (two at once, each reported) or dropped
// onto it are in C: and load in the dialog; a name that C: would hide is
// refused and changes nothing.
async function uploads(tab, uploadSource) {
  const outside = join(tab.work, 'upload');
  mkdirSync(outside);
  for (const name of ['UP.KEL', 'TWO.KEL', 'DROP.KEL', '.HIDDEN.KEL']) copyFileSync(uploadSource, join(outside, name));
  copyFileSync(uploadSource, join(tab.replay.folder, 'UP.KEL'));
  await upload(tab.page, join(outside, 'UP.KEL'), join(outside, 'TWO.KEL'));
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#upload-result li')).every(li => " +
                  "li.textContent.endsWith('ist jetzt in C:\\\\.'))", 'both uploads reported');
  const reports = await uploadReports(tab.page);
  if (reports.join('|') !== 'UP.KEL ist jetzt in C:\\.|TWO.KEL ist jetzt in C:\\.') {
    throw new Failure(`two uploaded files reported as ${JSON.stringify(reports)}`);
  }
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#files a')).some(a => a.download == 'TWO.KEL')",
                  'the uploaded files in the list');
  await tab.keysShowTheSame(throughDialog('5', 'F3', 'UP.KEL'), 'upload', 'the uploaded UP.KEL loaded in the dialog');

  const drag = {items: [], files: [join(outside, 'DROP.KEL')], dragOperationsMask: 1};
  const at = {x: 400, y: 300};
  await tab.page.mouse.dragEnter(at, drag);
  await tab.page.mouse.dragOver(at, drag);
  await tab.page.mouse.drop(at, drag);
  await waitUntil(tab.page, "FS.analyzePath('/C/DROP.KEL').exists && FS.stat('/C/DROP.KEL').size == " +
                  statSync(uploadSource).size, 'the dropped file in C:');

  await upload(tab.page, join(outside, '.HIDDEN.KEL'));
  await waitUntil(tab.page, "document.getElementById('upload-result').textContent == '\".HIDDEN.KEL\" wurde nicht " +
                  "übernommen: C: zeigt keine Namen, die mit einem Punkt beginnen.'", 'the refusal of a hidden name');
  await holds(tab.page, 'DROP.KEL,HERO.KEL,TWO.KEL,UP.KEL', 'after the refused upload');
}

// The file chooser is a button in the page's language, the browser's own
// input hidden. Files the editor will not load are kept in C: and reported
// at upload with the reason, in German.
const REFUSED = join(ROOT, 'tests', 'replay', 'files', 'refusal_boxes.files');
const REFUSED_REPORTS = [
  'PHOTO.JPG ist jetzt in C:\\, aber der Editor lädt es nicht: kein Bildformat, das der Editor kennt.',
  'TRUE.PNG ist jetzt in C:\\, aber der Editor lädt es nicht: ein PNG in Echtfarben, nicht mit Palette.',
  'BIG.PNG ist jetzt in C:\\, aber der Editor lädt es nicht: ein Bild von 4000 x 4000 Pixeln, größer als 48 x 48.',
];

async function refusedUploads(tab) {
  const chooser = await tab.page.evaluate(() => {
    const input = document.getElementById('upload'), button = document.getElementById('choose');
    return {inputShown: input.getClientRects().length > 0, button: button.tagName, label: button.textContent};
  });
  if (chooser.inputShown || chooser.button !== 'BUTTON' || chooser.label !== 'Dateien auswählen …') {
    throw new Failure(`the file chooser: ${JSON.stringify(chooser)}`);
  }
  const [fileChooser] = await Promise.all([tab.page.waitForFileChooser({timeout: 15000}), tab.page.click('#choose')]);
  await fileChooser.accept(['PHOTO.JPG', 'TRUE.PNG', 'BIG.PNG'].map(name => join(REFUSED, name)));
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#upload-result li')).every(li => " +
                  "!li.textContent.endsWith('wird gelesen …'))", 'the refused uploads reported');
  const reports = await uploadReports(tab.page);
  if (reports.join('\n') !== REFUSED_REPORTS.join('\n')) {
    throw new Failure(`the uploads the editor will not load reported as ${JSON.stringify(reports)}`);
  }
  await holds(tab.page, 'BIG.PNG,DROP.KEL,GAME.HEX,HERO.KEL,HERO.PNG,PHOTO.JPG,TRUE.PNG,UP.KEL,UP.PNG', 'after the refused uploads');
  if (await tab.page.evaluate('document.activeElement.id') === 'choose') throw new Failure('the button keeps the keys');
}

async function holds(page, files, when) {
  const stored = await page.evaluate("FS.readdir('/C').filter(n => n != '.' && n != '..').sort()");
  if (stored.join() !== files) throw new Failure(`C: holds ${stored} ${when}`);
}

// A file's remove button removes it through the drive layer, for good: it
// stays away after a reload. A hidden file, which the list never shows, is
// refused by the same way in as the editor refuses it.
async function removal(tab) {
  await waitUntil(tab.page, '!spritewerkSync.running && !spritewerkChangePending', 'C: kept before the removal');
  await tab.page.evaluate(() => {
    const item = Array.from(document.querySelectorAll('#files li')).find(li => li.querySelector('a').download == 'TWO.KEL');
    item.querySelector('button').click();
  });
  await waitUntil(tab.page, "document.getElementById('upload-result').textContent == 'TWO.KEL ist gelöscht.'",
                  'the removal reported');
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#files a'), a => a.download).join() == " +
                  "'DROP.KEL,HERO.KEL,UP.KEL'", 'the list after the removal');
  await tab.page.evaluate("FS.writeFile('/C/.KEEP', 'x')");
  const refused = await tab.page.evaluate("spritewerkRemoveThroughDrive('.KEEP')");
  if (refused !== 53) throw new Failure(`removing the hidden .KEEP gave ${refused}, not error 53`);
  await tab.page.evaluate("FS.unlink('/C/.KEEP')");
  await waitUntil(tab.page, 'document.body.dataset.synced && !spritewerkSync.running && !spritewerkChangePending',
                  'C: kept after the removal');
  if (await reloadAsks(tab.page)) throw new Failure('leaving asked after the removal');
  await tab.restarted('the start screen after the removal and a reload');
  await holds(tab.page, 'DROP.KEL,HERO.KEL,UP.KEL', 'after the removal and a reload');
}

// ESC in the main menu ends the program (its end unwinds through every wait);
// the page says so. A fatal error (F9 made one) rescues the changed picture
// into C:, which a reload keeps.
async function programEnds(tab) {
  await press(tab.page, 'ESC');
  await waitUntil(tab.page, "document.body.classList.contains('ended')", 'the end of the program');
  await tab.page.goto(`${tab.url}?test-fatal-key=F9`, {waitUntil: 'load'});
  await tab.restarted('the start screen with a fatal key');
  await pressAll(tab.page, ['b', 'SPACE', 'ESC', 'F9']);
  await waitUntil(tab.page, "FS.analyzePath('/C/RESCUE.KEL').exists", 'the rescue file after the fatal error');
  await press(tab.page, 'SPACE');
  await waitUntil(tab.page, "document.body.classList.contains('ended') && !spritewerkSync.running && " +
                  '!spritewerkChangePending', 'the end after the fatal error');
  await tab.page.goto(tab.url, {waitUntil: 'load'});
  await waitUntil(tab.page, "Array.from(document.querySelectorAll('#files a')).some(a => a.download == 'RESCUE.KEL')",
                  'the rescue file after a reload');
}

// N and W in the editor from a fresh start show the screens of the replay's
// script for them, the keys before each snap; ESC and J end the program then,
// since pictures changed, and the page starts it anew.
const VIEW_KEYS_SCRIPT = join(ROOT, 'tests', 'replay', 'editor', 'view_keys_screens.swr');
const VIEW_KEYS = [
  [['F5', 'b', 'F4', 'SPACE', 'RIGHT', 'SPACE', 'F6', 'DOWN', 'SPACE', 'F5', 'DOWN', 'DOWN', 'RIGHT', 'RIGHT',
    'SPACE', 'HOME', 'n', 'n', 'n'], 'onion', 'the onion skin on both sides (N N N)'],
  [['w'], 'tiles', 'the tile preview (W)'],
  [['x'], 'back', 'the view after the tile preview'],
  [['ESC'], 'menu', 'the main menu after the editor'],
];

async function viewKeys(tab) {
  const snaps = tab.replay.script('view-keys', VIEW_KEYS_SCRIPT);
  await tab.page.goto(tab.url, {waitUntil: 'load'});
  await tab.restarted('the start screen before N and W');
  for (const [words, name, what] of VIEW_KEYS) {
    await pressAll(tab.page, words);
    await waitForScreen(tab.page, readRgb(join(snaps, `${name}.png`)), what);
  }
  await pressAll(tab.page, ['ESC', 'j']);
  await waitUntil(tab.page, "document.body.classList.contains('ended')", 'the end after N and W (ESC, J)');
  await tab.page.goto(tab.url, {waitUntil: 'load'});
  await tab.restarted('the start screen after N and W');
}

// The screen at a whole scale in windows of these sizes: the largest beside
// the panel, or 1 with the panel below it where 800 x 600 does not fit beside.
const WINDOWS = [{width: 800, height: 600, scale: 1, below: true}, {width: 1280, height: 800, scale: 1, below: false},
                 {width: 1920, height: 1080, scale: 1, below: false}, {width: 2560, height: 1440, scale: 2, below: false}];

async function windowSizes(page) {
  for (const {width, height, scale, below} of WINDOWS) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await waitUntil(page, `document.documentElement.clientWidth == ${width}`, `a window of ${width} x ${height}`);
    // The page's resize handler runs before the next frame's callbacks.
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById('screen').getBoundingClientRect();
      const panel = document.getElementById('panel').getBoundingClientRect();
      return {width: canvas.width, height: canvas.height, below: panel.top >= canvas.bottom};
    });
    if (shown.width !== 800 * scale || shown.height !== 600 * scale || shown.below !== below) {
      throw new Failure(`in a ${width} x ${height} window the screen is shown at ${shown.width} x ${shown.height} ` +
                        `with the panel ${shown.below ? 'below' : 'beside'} it`);
    }
  }
  await page.setViewport(null);
}

// The canvas's place and size in the page.
const canvasBox = page => page.evaluate(() => {
  const {left, top, width, height} = document.getElementById('screen').getBoundingClientRect();
  const panel = document.getElementById('panel').getBoundingClientRect();
  return {left, top, width, height, panelLeft: panel.left, panelTop: panel.top};
});

async function keepsItsPlace(page, first, after) {
  const box = await canvasBox(page);
  if (['left', 'top', 'width', 'height'].some(key => box[key] !== first[key])) {
    throw new Failure(`after ${after} the screen is at ${JSON.stringify(box)}, not ${JSON.stringify(first)}`);
  }
}

// In each of these windows the screen stands at a whole scale, centred
// beside the panel (or at the top left above it), and keeps that place after
// every note the page adds: persistent storage (with the first recovery copy,
// 2 s after a change), an upload, a removal and the end of the program,
// which covers the screen with a dimmed layer saying so.
const LAYOUT_WINDOWS = [{width: 800, height: 600}, {width: 1280, height: 800}, {width: 1920, height: 1080}];

async function layoutAfterNotes(tab, uploadSource) {
  const page = tab.page;
  const outside = join(tab.work, 'layout');
  mkdirSync(outside);
  copyFileSync(uploadSource, join(outside, 'NOTE.KEL'));
  for (const {width, height} of LAYOUT_WINDOWS) {
    const where = `in a ${width} x ${height} window`;
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await page.goto(tab.url, {waitUntil: 'load'});
    await tab.restarted(`the start screen ${where}`);
    const first = await canvasBox(page);
    const below = first.panelTop >= first.top + first.height;
    const centred = below ? first.left === 0 && first.top === 0
                          : Math.abs(first.left - (first.panelLeft - first.left - first.width)) <= 1 &&
                            Math.abs(first.top - (height - first.top - first.height)) <= 1;
    if (first.width % 800 || first.height !== first.width * 3 / 4 || !centred) {
      throw new Failure(`${where} the screen is at ${JSON.stringify(first)}`);
    }
    await tab.keysShowTheSame(['b', 'SPACE', 'ESC'], 'layout', `a change ${where}`);
    const changed = Date.now();
    await waitUntil(page, "!document.getElementById('storage-persisted').hidden", `the note on persistent storage ${where}`);
    await sleep(Math.max(0, changed + 2500 - Date.now()));
    await keepsItsPlace(page, first, `the change and the note on persistent storage ${where}`);
    await upload(page, join(outside, 'NOTE.KEL'));
    await waitUntil(page, "document.getElementById('upload-result').textContent == 'NOTE.KEL ist jetzt in C:\\\\.'",
                    `the upload ${where}`);
    await keepsItsPlace(page, first, `an upload ${where}`);
    await page.evaluate(() => Array.from(document.querySelectorAll('#files li'))
      .find(li => li.querySelector('a').download == 'NOTE.KEL').querySelector('button').click());
    await waitUntil(page, "document.getElementById('upload-result').textContent == 'NOTE.KEL ist gelöscht.'",
                    `the removal ${where}`);
    await keepsItsPlace(page, first, `a removal ${where}`);
    await pressAll(page, ['ESC', 'j']);
    await waitUntil(page, "document.body.classList.contains('ended')", `the end of the program ${where}`);
    await keepsItsPlace(page, first, `the end of the program ${where}`);
    await endedLayerCovers(page, where);
  }
  await page.setViewport(null);
}

// The layer lies over the whole screen, and it is what the screen's middle shows.
async function endedLayerCovers(page, where) {
  const layer = await page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const layer = document.getElementById('ended-layer');
    const box = layer.getBoundingClientRect();
    const top = document.elementFromPoint(screen.left + screen.width / 2, screen.top + screen.height / 2);
    return {covers: box.left <= screen.left && box.top <= screen.top && box.right >= screen.right &&
                    box.bottom >= screen.bottom, onTop: layer.contains(top), text: layer.innerText,
            dimmed: getComputedStyle(layer).backgroundColor};
  });
  const text = 'Das Programm ist beendet.\nLaden Sie die Seite neu (F5), um es wieder zu starten.';
  if (!layer.covers || !layer.onTop || layer.text.replace(/\n+/g, '\n') !== text) {
    throw new Failure(`${where} the ended program's layer: ${JSON.stringify(layer)}`);
  }
}

// A browser without WebAssembly's promise integration cannot run the
// program: the layer over the screen says so instead of a live-looking tab.
async function withoutPromiseIntegration(tab) {
  const page = await tab.page.browser().newPage();
  try {
    await page.evaluateOnNewDocument(() => { delete WebAssembly.Suspending; });
    await page.goto(`${tab.url}?lang=de`, {waitUntil: 'load'});
    await waitUntil(page, "document.body.classList.contains('ended')", 'the layer without promise integration');
    const text = await page.evaluate(() => document.getElementById('ended-layer').innerText);
    if (!text.startsWith('Das Programm kann in diesem Browser nicht starten.\n') || !text.includes('Promise Integration')) {
      throw new Failure(`the layer without promise integration: ${JSON.stringify(text)}`);
    }
  } finally {
    await page.close();
  }
}

// ?lang=en: the page and the program in English, the screens those of the
// replay with --lang en, Y the yes key; ?lang=de German again in a browser
// of any language; without ?lang a browser in English gets English.
async function languages(tab, replayBinary, work) {
  const english = new Replay(replayBinary, join(work, 'replay-en'), ['--lang', 'en']);
  const {page} = tab;
  await page.goto(`${tab.url}?lang=en`, {waitUntil: 'load'});
  await waitForScreen(page, readRgb(english.run('start', [])), 'the start screen with ?lang=en');
  await pageSpeaks(page, 'en');
  await pressAll(page, ['b']);
  await waitForScreen(page, readRgb(english.run('editor', ['key b'])), 'the editor with ?lang=en');
  await pressAll(page, ['SPACE', 'ESC', 'ESC']);
  await waitForScreen(page, readRgb(english.run('question', ['key b SPACE ESC ESC'])), 'the quit question in English');
  await pressAll(page, ['j']);
  await waitForScreen(page, readRgb(english.run('no', ['key b SPACE ESC ESC j'])), 'J as no in English');
  await pressAll(page, ['ESC', 'y']);
  await waitUntil(page, "document.body.classList.contains('ended')", 'the end after ESC and Y in English');
  const ended = await page.evaluate(() => document.getElementById('ended-layer').innerText);
  if (!ended.includes('The program has ended.')) throw new Failure(`the ended layer in English: ${ended}`);
  await page.goto(`${tab.url}?lang=de`, {waitUntil: 'load'});
  await tab.restarted('the start screen with ?lang=de');
  await pageSpeaks(page, 'de');
  const chromium = await openChromium(join(work, 'profile-en'), undefined, 'en-GB');
  try {
    await chromium.page.goto(tab.url, {waitUntil: 'load'});
    await waitForScreen(chromium.page, readRgb(english.snap('start')), 'the start screen in a browser in English');
    await pageSpeaks(chromium.page, 'en');
    await chromium.page.goto(`${tab.url}?lang=de`, {waitUntil: 'load'});
    await waitForScreen(chromium.page, readRgb(tab.replay.snap('start')), 'the start screen with ?lang=de in English');
    await pageSpeaks(chromium.page, 'de');
  } finally {
    await closeChromium(chromium);
  }
}

async function check(page, url, replay, sources, work, downloads) {
  const tab = new Tab(page, url, replay, work);
  await startScreen(tab);
  await pageSpeaks(page, 'de', ['Noch keine Dateien.']);
  await served(tab);
  await keysKeptFromBrowser(tab);
  await changeAsksOnLeaving(tab);
  await saveAndDownload(tab, downloads);
  await loadAfterReload(tab);
  await uploads(tab, sources.kel);
  await removal(tab);
  await pngFiles(tab, sources.png, downloads);
  await paletteFiles(tab, sources.palette);
  await refusedUploads(tab);
  await windowSizes(page);
  await layoutAfterNotes(tab, sources.kel);
  await viewKeys(tab);
  await programEnds(tab);
  await languages(tab, replay.binary, work);
  await withoutPromiseIntegration(tab);
}

// A second picture, saved by the replay as UP.KEL and as the indexed UP.PNG.
function makeUploadSources(replayBinary, folder) {
  const save = name => ['key 6 F1 ENTER BACKSPACE BACKSPACE BACKSPACE', `type ${name}`, 'key ENTER'];
  new Replay(replayBinary, folder).run('picture', ['key b RIGHT SPACE DOWN SPACE ESC', ...save('UP.KEL'),
                                                   ...save('UP.PNG')]);
  // Entries 0 to 15 unlike the standard table's.
  const palette = Array.from({length: 16}, (_, i) => [i * 16 + 1, 255 - i * 16, 0x40 + i]
    .map(c => c.toString(16).padStart(2, '0')).join('')).join('\n') + '\n';
  writeFileSync(join(folder, 'GAME.HEX'), palette);
  return {kel: join(folder, 'UP.KEL'), png: join(folder, 'UP.PNG'), palette: join(folder, 'GAME.HEX')};
}

async function main() {
  const [webBuild, replayBinary] = process.argv.slice(2).map(path => resolve(path));
  if (!existsSync(join(webBuild, 'index.html'))) {
    console.error(`no web build in ${webBuild}: tools/build-web makes it`);
    return 1;
  }
  const work = mkdtempSync(join(tmpdir(), 'spritewerk-web-'));
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  let server, chromium;
  try {
    server = await serveWeb(webBuild);
    const sources = makeUploadSources(replayBinary, join(work, 'source'));
    chromium = await openChromium(join(work, 'profile'), downloads);
    await check(chromium.page, server.url, new Replay(replayBinary, join(work, 'replay')), sources, work, downloads);
  } catch (failure) {
    const words = chromium && !(failure instanceof Failure) ? `\nthe browser's last words: ${chromium.lastWords()}` : '';
    console.error(`FAIL: ${failure instanceof Failure ? failure.message : failure.stack}${words}`);
    return 1;
  } finally {
    await closeChromium(chromium);
    server?.stop();
    rmSync(work, {recursive: true, force: true});
  }
  console.log('browser test passed');
  return 0;
}

process.exitCode = await main();
