// The web build's figures for bench/run, as JSON on standard output: the page
// in Debian's headless chromium (puppeteer-core), served from 127.0.0.1. Idle
// CPU is the renderer's as the browser counts it (SystemInfo.getProcessInfo);
// the CPU of one key comes from a trace of the renderer's threads, since the
// process's count moves in ticks of 10 ms. The cursor move is set against
// the floor of the browser: the page's own index.html whose script only makes
// the program's putImageData calls of the same move on the same canvas,
// measured in turns with the program in the same browser.
//
// Usage: node web_figures.mjs WEB_BUILD
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

import {openChromium, serveWeb} from '../tests/web/chromium.mjs';

const IDLE_SECONDS = 10;
const MOVES = 200;
const TURNS = 4;  // each page's moves in this many turns, taking turns
// The frame's production (ProduceCanvasResource, DispatchFrame) runs after the key's task,
// outside the toplevel category.
const CATEGORIES = ['toplevel', 'devtools.timeline', 'blink', 'renderer.scheduler'];

async function rendererCpu(browserSession) {
  const {processInfo} = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.filter(p => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

const isKeydown = e => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown';

// Of the renderer that took the keys, per key from each keydown to the next:
// the thread CPU microseconds of every outermost event on every thread
// (cpu), and of the keydown's dispatch, where the page's handler runs (keydown).
function cpuPerKey(events) {
  const renderer = events.find(isKeydown)?.pid;
  const mine = events.filter(e => e.pid === renderer && e.ph === 'X' && e.tdur !== undefined);
  const downs = mine.filter(isKeydown).sort((a, b) => a.ts - b.ts);
  const bins = downs.slice(0, -1).map(down => ({cpu: 0, keydown: down.tdur}));
  const threads = new Map();
  for (const e of mine) {
    if (!threads.has(e.tid)) threads.set(e.tid, []);
    threads.get(e.tid).push(e);
  }
  for (const tasks of threads.values()) {
    tasks.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    let end = -Infinity;
    for (const task of tasks) {
      if (task.ts < end) continue;  // inside an outer event
      end = task.ts + task.dur;
      // The key's own task begins a little before its dispatch.
      const bin = downs.findLastIndex(down => down.ts <= task.ts + 1000);
      if (bin >= 0 && bin < bins.length) bins[bin].cpu += task.tdur;
    }
  }
  return bins;
}

// MOVES times each key of the list in turn, a frame and more apart so that
// each is presented on its own, in one trace; the bins of each key.
async function traceKeys(page, keys, work) {
  const path = join(work, 'keys.json');
  await page.bringToFront();
  await page.tracing.start({path, categories: CATEGORIES});
  for (let i = 0; i <= MOVES / TURNS * keys.length; i++) {
    await page.keyboard.press(keys[i % keys.length]);
    await sleep(20);
  }
  await page.tracing.stop();
  const bins = cpuPerKey(JSON.parse(readFileSync(path)).traceEvents);
  return keys.map((_, k) => bins.filter((_, i) => i % keys.length === k));
}

// Between the moves, the browser's own cost of delivering a key: Control
// alone, which both pages leave alone.
const KEYS = ['ArrowRight', 'Control', 'ArrowLeft', 'Control'];

// Each page's medians in milliseconds: the move's CPU, a Control key's, and
// the keydown dispatch of each; the pages take turns.
async function movesInTurns(pages, work) {
  const bins = pages.map(() => KEYS.map(() => []));
  for (let turn = 0; turn < TURNS; turn++) {
    for (const [p, page] of pages.entries()) {
      const turnBins = await traceKeys(page, KEYS, work);
      turnBins.forEach((keyBins, k) => bins[p][k].push(...keyBins));
    }
  }
  const ms = (keyBins, field) => median(keyBins.map(bin => bin[field])) / 1000;
  return bins.map(([right, control, left]) => ({
    moveMs: (ms(right, 'cpu') + ms(left, 'cpu')) / 2,
    deliveryMs: ms(control, 'cpu'),
    keydownMs: (ms(right, 'keydown') + ms(left, 'keydown')) / 2,
    controlKeydownMs: ms(control, 'keydown'),
  }));
}

// The program's putImageData calls of one key, as [x, y, w, h] of each.
async function putsOfKey(page, key) {
  await page.evaluate(() => {
    window.spritewerkPuts = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(image, dx, dy, x, y, w, h) {
      window.spritewerkPuts.push([x, y, w, h]);
      return put.apply(this, arguments);
    };
    window.spritewerkPut = put;
  });
  await page.keyboard.press(key);
  await sleep(200);
  return page.evaluate(() => {
    CanvasRenderingContext2D.prototype.putImageData = window.spritewerkPut;
    return window.spritewerkPuts;
  });
}

// The floor page: the program's index.html with a script of its own as
// spritewerk.js, which gives each arrow key the program's puts of it, on a
// canvas made as the program makes it.
function floorPage(webBuild, folder, puts) {
  mkdirSync(folder);
  copyFileSync(join(webBuild, 'index.html'), join(folder, 'index.html'));
  writeFileSync(join(folder, 'spritewerk.js'), `
var puts = ${JSON.stringify(puts)};
var context = document.getElementById('screen').getContext('2d', {alpha: false, desynchronized: true});
var image = new ImageData(new Uint8ClampedArray(new ArrayBuffer(16 * 1024 * 1024), 0, 800 * 600 * 4), 800, 600);
window.addEventListener('keydown', function(event) {
  var rects = puts[event.key];
  if (!rects) return;
  event.preventDefault();
  rects.forEach(function(r) { context.putImageData(image, 0, 0, r[0], r[1], r[2], r[3]); });
});
`);
}

async function measure(chromium, browserSession, webBuild, url, work) {
  const page = chromium.page;
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction("performance.getEntriesByName('spritewerk-first-frame').length > 0",
                             {polling: 20, timeout: 15000});
  const firstFrameMs = await page.evaluate("performance.getEntriesByName('spritewerk-first-frame')[0].startTime");

  await sleep(1000);
  const before = await rendererCpu(browserSession);
  await sleep(IDLE_SECONDS * 1000);
  const idlePercent = (await rendererCpu(browserSession) - before) / IDLE_SECONDS * 100;

  await page.keyboard.press('b');
  await sleep(200);
  const puts = {ArrowRight: await putsOfKey(page, 'ArrowRight'), ArrowLeft: await putsOfKey(page, 'ArrowLeft')};
  floorPage(webBuild, join(work, 'floor'), puts);
  const floorServer = await serveWeb(join(work, 'floor'));
  try {
    const floor = await chromium.browser.newPage();
    await floor.goto(floorServer.url, {waitUntil: 'load'});
    // Moves before the measured ones, while the browser compiles the hot code anew.
    for (const warm of [page, floor]) {
      await warm.bringToFront();
      for (let i = 0; i < MOVES; i++) await warm.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    }
    await sleep(500);
    const [program, floorFigures] = await movesInTurns([page, floor], work);
    return {firstFrameMs, idleSeconds: IDLE_SECONDS, idlePercent, moves: MOVES, puts: puts.ArrowRight.length,
            ...program, floor: floorFigures};
  } finally {
    floorServer.stop();
  }
}

const work = mkdtempSync(join(tmpdir(), 'spritewerk-bench-web-'));
let server, chromium;
try {
  server = await serveWeb(process.argv[2]);
  chromium = await openChromium(join(work, 'profile'));
  const browserSession = await chromium.browser.target().createCDPSession();
  console.log(JSON.stringify(await measure(chromium, browserSession, process.argv[2], server.url, work)));
} finally {
  await chromium?.browser.close();
  server?.stop();
  rmSync(work, {recursive: true, force: true});
}
