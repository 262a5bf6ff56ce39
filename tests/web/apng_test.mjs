// An animated PNG from spritewerk-convert in a real browser tab (Debian's
// chromium, headless): the sheet spritewerk-replay saves with each picture's
// pause, converted to APNG, is shown by an <img>, and its frames' timing is
// read with ImageDecoder where the browser has it, else from the chunks.
// Each frame must last its pause in 60ths of a second (to the millisecond
// that the browser keeps).
//
// Usage: node apng_test.mjs CONVERTER REPLAY
import {spawnSync} from 'node:child_process';
import http from 'node:http';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {closeChromium, openChromium} from './chromium.mjs';
import {Replay} from './replay.mjs';
import {Failure} from './snapshot.mjs';

// Picture 1 keeps none (framePause's 4), picture 2 gets 2, picture 3 40.
const PAUSES = [4, 2, 40];
const SAVE_SHEET = [
  'key b SPACE ESC', 'key a F3 ENTER', 'retrace 10', 'key F2 K K K F3 J', 'retrace 200', 'key ESC', 'retrace 50',
  'key 3 F3 ENTER BACKSPACE BACKSPACE BACKSPACE', 'type TIME.PNG', 'key ENTER', 'expect file TIME.PNG hex 89 50',
];

function convert(binary, folder, args) {
  const done = spawnSync(binary, args, {cwd: folder, encoding: 'utf8'});
  if (done.status !== 0) throw new Failure(`spritewerk-convert ${args.join(' ')}: ${done.stderr}`);
}

// The page and the APNG from 127.0.0.1, a secure context, where ImageDecoder lives.
function serve(apng) {
  const server = http.createServer((request, response) => {
    if (request.url === '/walk.apng') {
      response.writeHead(200, {'Content-Type': 'image/apng'});
      response.end(apng);
    } else {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end('<!DOCTYPE html><img id="walk" src="/walk.apng">');
    }
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

// In the page: the image's size and each frame's duration in milliseconds.
async function readTiming() {
  const img = document.getElementById('walk');
  await img.decode();
  const bytes = new Uint8Array(await (await fetch('/walk.apng')).arrayBuffer());
  if ('ImageDecoder' in window) {
    const decoder = new ImageDecoder({data: bytes, type: 'image/png'});
    await decoder.tracks.ready;
    const durations = [];
    for (let i = 0; i < decoder.tracks.selectedTrack.frameCount; i++) {
      const {image} = await decoder.decode({frameIndex: i});
      durations.push(image.duration / 1000);  // microseconds
      image.close();
    }
    return {via: 'ImageDecoder', width: img.naturalWidth, height: img.naturalHeight, durations};
  }
  const view = new DataView(bytes.buffer);
  const durations = [];
  for (let at = 8; at < bytes.length; at += 12 + view.getUint32(at)) {
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    if (type === 'fcTL') durations.push(1000 * view.getUint16(at + 28) / view.getUint16(at + 30));
  }
  return {via: 'the chunks', width: img.naturalWidth, height: img.naturalHeight, durations};
}

async function main() {
  const [converter, replayBinary] = process.argv.slice(2).map(path => resolve(path));
  const work = mkdtempSync(join(tmpdir(), 'sw-apng-'));
  let chromium, server;
  try {
    const replay = new Replay(replayBinary, join(work, 'replay'));
    replay.run('sheet', SAVE_SHEET);
    convert(converter, replay.folder, ['TIME.PNG', 'walk.apng']);
    server = await serve(readFileSync(join(replay.folder, 'walk.apng')));
    chromium = await openChromium(join(work, 'profile'));
    await chromium.page.goto(`http://127.0.0.1:${server.address().port}/`);
    const shown = await chromium.page.evaluate(readTiming);
    if (shown.width !== 48 || shown.height !== 48) throw new Failure(`shown as ${shown.width} x ${shown.height}`);
    const want = PAUSES.map(n => n * 1000 / 60);
    // Chromium keeps a frame's duration in whole milliseconds, cut down.
    const off = shown.durations.length !== want.length || shown.durations.some((d, k) => Math.abs(d - want[k]) >= 1);
    if (off) throw new Failure(`frames of ${shown.durations.join(', ')} ms by ${shown.via}, not ${want.join(', ')}`);
    console.log(`APNG browser test passed (timing read by ${shown.via})`);
  } finally {
    await closeChromium(chromium);
    server?.close();
    rmSync(work, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error(error instanceof Failure ? `FAILED: ${error.message}` : error);
  process.exit(1);
});
