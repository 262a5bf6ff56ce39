// The replay's snapshots, an indexed 8-bit PNG (or, while a palette is
// loaded, an 8-bit RGB one) as bytes R, G, B per pixel, and the page's
// canvas compared with them pixel for pixel.
import {readFileSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';
import {inflateSync} from 'node:zlib';

// A failed check, told apart from a fault of the test itself.
export class Failure extends Error {}

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows' bytes without their filters (`size` bytes a pixel).
function unfilter(data, width, height, size) {
  const stride = width * size;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const kind = data[y * (stride + 1)], row = y * stride, from = y * (stride + 1) + 1;
    for (let x = 0; x < stride; x++) {
      const left = x >= size ? out[row + x - size] : 0, up = y ? out[row - stride + x] : 0;
      const upperLeft = x >= size && y ? out[row - stride + x - size] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upperLeft)][kind];
      if (predicted === undefined) throw new Error(`filter ${kind}`);
      out[row + x] = (data[from + x] + predicted) & 0xff;
    }
  }
  return out;
}

export function readRgb(path) {
  const data = readFileSync(path);
  if (!data.subarray(0, 8).equals(SIGNATURE)) throw new Error(`${path}: not a PNG`);
  let width = 0, height = 0, colourType = 3, palette = Buffer.alloc(0);
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (kind === 'IHDR') {
      [width, height, colourType] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      if (body[8] !== 8 || (colourType !== 3 && colourType !== 2)) throw new Error(`${path}: not an 8-bit indexed or RGB PNG`);
    } else if (kind === 'PLTE') palette = body;
    else if (kind === 'IDAT') idat.push(body);
  }
  if (colourType === 2) return unfilter(inflateSync(Buffer.concat(idat)), width, height, 3);
  const indices = unfilter(inflateSync(Buffer.concat(idat)), width, height, 1);
  const rgb = Buffer.alloc(indices.length * 3);
  indices.forEach((index, i) => palette.copy(rgb, 3 * i, 3 * index, 3 * index + 3));
  return rgb;
}

// The canvas's pixels as bytes R, G, B, A per pixel.
async function canvasRgba(page) {
  const encoded = await page.evaluate(() => {
    const c = document.querySelector('#screen');
    const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < rgba.length; i += 0x8000) s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(encoded, 'base64');
}

// The pixels, as indices, in which the canvas differs from the screen `rgb`.
export async function differingPixels(page, rgb) {
  const rgba = await canvasRgba(page);
  if (rgba.length / 4 !== rgb.length / 3) {
    throw new Failure(`the canvas has ${rgba.length / 4} pixels, the replay's screen ${rgb.length / 3}`);
  }
  const differ = [];
  for (let p = 0; p < rgb.length / 3; p++) {
    if (rgba[4 * p] !== rgb[3 * p] || rgba[4 * p + 1] !== rgb[3 * p + 1] || rgba[4 * p + 2] !== rgb[3 * p + 2]) {
      differ.push(p);
    }
  }
  return differ;
}

// Waits until the canvas shows the screen `rgb`, for at most `seconds`.
export async function waitForScreen(page, rgb, what, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const differ = await differingPixels(page, rgb);
    if (!differ.length) return;
    if (Date.now() > deadline) {
      const p = differ[0], colour = at => Array.from(at, c => c.toString(16).padStart(2, '0')).join('');
      throw new Failure(`${what}: the canvas differs from the replay's screen in ${differ.length} pixels, ` +
                        `the first at (${p % 800}, ${Math.floor(p / 800)}): #${colour((await canvasRgba(page)).subarray(4 * p, 4 * p + 3))}` +
                        ` for #${colour(rgb.subarray(3 * p, 3 * p + 3))}`);
    }
    await sleep(100);
  }
}
