// The web build's figures for bench/run, as JSON on standard output: the page
// in Debian's headless chromium (puppeteer-core), served from 127.0.0.1. Idle
// CPU is the renderer's as the browser counts it (SystemInfo.getProcessInfo);
// the CPU of one key comes from a trace of the renderer's threads, since the
// process's count moves in ticks of 10 ms.
//
// Usage: node web_figures.mjs WEB_BUILD
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

import {openChromium, serveWeb} from '../tests/web/chromium.mjs';

const IDLE_SECONDS = 10;
const MOVES = 200;

async function rendererCpu(browserSession) {
  const {processInfo} = await browserSession.send('SystemInfo.getProcessInfo');
  return processInfo.filter(p => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];

// The thread CPU microseconds of the renderer's outermost tasks from each
// keydown to the next, on every thread of the renderer: one bin per key.
function cpuPerKey(events) {
  const renderer = events.find(e => e.ph === 'M' && e.name === 'process_name' && e.args.name === 'Renderer')?.pid;
  const mine = events.filter(e => e.pid === renderer);
  const downs = mine.filter(e => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown').map(e => e.ts);
  downs.sort((a, b) => a - b);
  const bins = new Array(Math.max(0, downs.length - 1)).fill(0);
  const threads = new Map();
  for (const e of mine) {
    if (e.ph === 'X' && e.tdur !== undefined && e.cat.split(',').includes('toplevel')) {
      if (!threads.has(e.tid)) threads.set(e.tid, []);
      threads.get(e.tid).push(e);
    }
  }
  for (const tasks of threads.values()) {
    tasks.sort((a, b) => a.ts - b.ts);
    let end = -Infinity;
    for (const task of tasks) {
      if (task.ts < end) continue;  // inside an outer task
      end = task.ts + task.dur;
      // The key's own task begins a little before its dispatch.
      const bin = downs.findLastIndex(t => t <= task.ts + 1000);
      if (bin >= 0 && bin < bins.length) bins[bin] += task.tdur;
    }
  }
  return bins;
}

// The renderer CPU milliseconds of each key, pressed a frame and more apart
// so that each is presented on its own: MOVES times each key of the list in
// turn, in one trace, so both kinds of key meet the same conditions.
async function keysCpu(page, keys, work) {
  const path = join(work, 'keys.json');
  await page.tracing.start({path, categories: ['toplevel', 'devtools.timeline']});
  for (let i = 0; i <= MOVES * keys.length; i++) {
    await page.keyboard.press(keys[i % keys.length]);
    await sleep(20);
  }
  await page.tracing.stop();
  const bins = cpuPerKey(JSON.parse(readFileSync(path)).traceEvents);
  return keys.map((_, k) => median(bins.filter((_, i) => i % keys.length === k)) / 1000);
}

async function measure(page, browserSession, url, work) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction("performance.getEntriesByName('spritewerk-first-frame').length > 0",
                             {polling: 20, timeout: 15000});
  const firstFrameMs = await page.evaluate("performance.getEntriesByName('spritewerk-first-frame')[0].startTime");

  await sleep(1000);
  const before = await rendererCpu(browserSession);
  await sleep(IDLE_SECONDS * 1000);
  const idlePercent = (await rendererCpu(browserSession) - before) / IDLE_SECONDS * 100;

  await page.keyboard.press('b');
  // Moves before the measured ones, while the browser compiles the hot code anew.
  for (let i = 0; i < MOVES; i++) await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
  await sleep(500);
  // Between the moves, the browser's own cost of delivering a key: Control alone, which the
  // page leaves alone.
  const [right, deliveryMs, left] = await keysCpu(page, ['ArrowRight', 'Control', 'ArrowLeft', 'Control'], work);
  const moveMs = (right + left) / 2;
  return {firstFrameMs, idleSeconds: IDLE_SECONDS, idlePercent, moveMs, deliveryMs, moves: MOVES};
}

const work = mkdtempSync(join(tmpdir(), 'spritewerk-bench-web-'));
let server, chromium;
try {
  server = await serveWeb(process.argv[2]);
  chromium = await openChromium(join(work, 'profile'));
  const browserSession = await chromium.browser.target().createCDPSession();
  console.log(JSON.stringify(await measure(chromium.page, browserSession, server.url, work)));
} finally {
  await chromium?.browser.close();
  server?.stop();
  rmSync(work, {recursive: true, force: true});
}
