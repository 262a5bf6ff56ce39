// The web build's figures for bench/run, as JSON on standard output: the page
// in Debian's headless chromium (puppeteer-core), served from 127.0.0.1. CPU
// is the renderer's as the browser counts it (SystemInfo.getProcessInfo).
//
// Usage: node web_figures.mjs WEB_BUILD
import {mkdtempSync, rmSync} from 'node:fs';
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

// Renderer CPU milliseconds per key, pressed a frame and more apart so that
// each is presented on its own, less the idle share.
async function keysCpu(page, browserSession, keys, idleShare) {
  const begun = performance.now(), cpu = await rendererCpu(browserSession);
  for (let i = 0; i < MOVES; i++) {
    await page.keyboard.press(keys[i % keys.length]);
    await sleep(20);
  }
  const seconds = (performance.now() - begun) / 1000;
  const spent = await rendererCpu(browserSession) - cpu - idleShare / 100 * seconds;
  return spent / MOVES * 1000;
}

async function measure(page, browserSession, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction("performance.getEntriesByName('spritewerk-first-frame').length > 0",
                             {polling: 20, timeout: 15000});
  const firstFrameMs = await page.evaluate("performance.getEntriesByName('spritewerk-first-frame')[0].startTime");

  await sleep(1000);
  const before = await rendererCpu(browserSession);
  await sleep(IDLE_SECONDS * 1000);
  const idlePercent = (await rendererCpu(browserSession) - before) / IDLE_SECONDS * 100;

  await page.keyboard.press('b');
  await sleep(500);
  const moveMs = await keysCpu(page, browserSession, ['ArrowRight', 'ArrowLeft'], idlePercent);
  // The browser's own cost of delivering a key: Control alone, which the page leaves alone.
  const deliveryMs = await keysCpu(page, browserSession, ['Control'], idlePercent);
  return {firstFrameMs, idleSeconds: IDLE_SECONDS, idlePercent, moveMs, deliveryMs};
}

const work = mkdtempSync(join(tmpdir(), 'spritewerk-bench-web-'));
let server, chromium;
try {
  server = await serveWeb(process.argv[2]);
  chromium = await openChromium(join(work, 'profile'));
  const browserSession = await chromium.browser.target().createCDPSession();
  console.log(JSON.stringify(await measure(chromium.page, browserSession, server.url)));
} finally {
  await chromium?.browser.close();
  server?.stop();
  rmSync(work, {recursive: true, force: true});
}
