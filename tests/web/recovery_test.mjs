// The recovery copy in a real browser tab (Debian's chromium, headless, over
// puppeteer-core): a picture is edited, the copy is written, and the tab is
// lost without beforeunload (its renderer crashes). Opened again, the page
// asks as spritewerk-replay asks after a killed run, pixel for pixel; J
// brings the picture back, unsaved. A tab open at the same time is not
// offered the first one's copy; the page says whether storage persists.
// A tab that is hidden or left writes its copy at once, not 2 s later.
//
// Usage: node recovery_test.mjs WEB_BUILD REPLAY
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';

import {closeChromium, openChromium, serveWeb} from './chromium.mjs';
import {Replay} from './replay.mjs';
import {differingPixels, Failure, readRgb, waitForScreen} from './snapshot.mjs';

// The replay's screens: a run that edits and is left running, then the next
// run's question and its screen after J.
function replayScreens(binary, work) {
  const replay = new Replay(binary, join(work, 'replay'), ['--recovery', join(work, 'recovery')]);
  replay.run('edit', ['key b SPACE ESC', 'seconds 3']);
  const question = replay.snap('question');
  const restored = replay.run('restored', [`snap ${question}`, 'key j']);
  return {question: readRgb(question), restored: readRgb(restored)};
}

const copyKeys = page => page.evaluate(() => new Promise((done, fail) => {
  const open = indexedDB.open('spritewerk-recovery');
  open.onsuccess = () => {
    const request = open.result.transaction('copies').objectStore('copies').getAllKeys();
    request.onsuccess = () => done(request.result.length);
    request.onerror = () => fail(request.error);
  };
  open.onerror = () => fail(open.error);
}));

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function main() {
  const [web, replay] = process.argv.slice(2).map(p => resolve(p));
  const work = mkdtempSync(join(tmpdir(), 'spritewerk-recovery-'));
  let chromium, server;
  try {
    const screens = replayScreens(replay, work);
    server = await serveWeb(web);
    chromium = await openChromium(join(work, 'profile'));
    const first = chromium.page;
    await first.goto(server.url, {waitUntil: 'load'});
    await sleep(500);
    for (const key of ['b', 'Space', 'Escape']) await first.keyboard.press(key);
    await sleep(3000);
    if (await copyKeys(first) !== 1) throw new Failure('no recovery copy in IndexedDB 3 s after a change');
    const granted = await first.evaluate(() => document.getElementById('storage-persisted')?.dataset.granted);
    if (granted !== 'true' && granted !== 'false') throw new Failure('the page does not say whether storage persists');
    const client = await first.createCDPSession();
    await Promise.race([client.send('Page.crash').catch(() => {}), sleep(2000)]);
    await first.close().catch(() => {});

    const second = await openPage(chromium.browser, server.url);
    await waitForScreen(second, screens.question, 'the question after the tab was lost', 20);
    await second.keyboard.press('j');
    await waitForScreen(second, screens.restored, 'the picture after J', 20);
    if (await second.title() !== '*Spritewerk') throw new Failure('the restored picture does not count as unsaved');

    const third = await openPage(chromium.browser, server.url);
    await sleep(1500);
    if (!(await differingPixels(third, screens.question)).length) {
      throw new Failure('a second tab was offered the first tab\'s copy');
    }
    if (await copyKeys(third) !== 1) throw new Failure('not exactly the restoring tab\'s copy after J');
    await third.close();
    await second.close();  // pagehide: the restored state is written again, and its lock goes

    // Hidden at once after a change: the copy is there well within the 2 s.
    const fourth = await openPage(chromium.browser, server.url);
    await waitForScreen(fourth, screens.question, 'the question after the tab was closed', 20);
    await fourth.keyboard.press('n');
    await sleep(300);
    if (await copyKeys(fourth) !== 0) throw new Failure('N left the copy');
    for (const key of ['b', 'Space', 'Escape']) await fourth.keyboard.press(key);
    await sleep(300);
    if (await copyKeys(fourth) !== 0) throw new Failure('a copy written before its 2 s');
    await fourth.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(300);
    if (await copyKeys(fourth) !== 1) throw new Failure('no copy at once when the tab was hidden');
    console.log(`recovery browser test passed (persistent storage granted: ${granted})`);
  } finally {
    await closeChromium(chromium);
    server?.stop();
    rmSync(work, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error(error instanceof Failure ? `FAILED: ${error.message}` : error);
  process.exit(1);
});
