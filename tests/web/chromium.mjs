// Debian's chromium, headless, driven by puppeteer-core over a pipe
// (tools/install-npm installs it): puppeteer-core brings no browser of its
// own and downloads none. Also the web build served from 127.0.0.1.
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {createInterface} from 'node:readline';
import {fileURLToPath} from 'node:url';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const CHROMIUM = '/usr/bin/chromium';

async function puppeteer() {
  try {
    return (await import('puppeteer-core')).default;
  } catch (error) {
    throw new Error(`puppeteer-core is not installed (tools/install-npm installs it): ${error.message}`);
  }
}

// A browser with its one page; downloads, if given, is where downloads go.
// Its language (navigator.language) is German unless given: the page
// speaks the browser's language where the URL names none.
export async function openChromium(profile, downloads, language = 'de-DE') {
  if (!existsSync(CHROMIUM)) throw new Error(`${CHROMIUM} is missing (tools/packages lists chromium)`);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-component-update',
                '--window-size=1400,900', `--accept-lang=${language}`];
  if (process.getuid() === 0) args.push('--no-sandbox');  // the sandbox refuses to run as root
  const browser = await (await puppeteer()).launch({
    executablePath: CHROMIUM, headless: true, pipe: true, userDataDir: profile, args,
    defaultViewport: null,  // the window's own size, no emulated one
    downloadBehavior: downloads ? {policy: 'allow', downloadPath: downloads} : undefined,
  });
  // Read all along, or chromium stalls on a full pipe; the last lines say why it ended.
  const said = [];
  browser.process().stderr.on('data', chunk => {
    said.push(...String(chunk).split('\n').filter(line => line && !line.includes('dbus')));
    said.splice(0, said.length - 5);
  });
  const [page] = await browser.pages();
  return {browser, page, lastWords: () => said.join('\n')};
}

// Closes the browser, or kills it when it no longer answers; nothing for none.
export async function closeChromium(chromium) {
  await chromium?.browser.close().catch(() => chromium.browser.process()?.kill('SIGKILL'));
}

// tools/serve-web on a free port; resolves to its URL and a stop().
export function serveWeb(folder) {
  const server = spawn(join(ROOT, 'tools', 'serve-web'), ['--port', '0', folder],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const stop = () => server.kill();
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    createInterface({input: server.stdout}).once('line', url => {
      if (url.startsWith('http://127.0.0.1:')) resolve({url, stop});
      else {
        stop();
        reject(new Error(`the server did not start: ${JSON.stringify(url)}`));
      }
    });
    server.on('exit', code => reject(new Error(`the server ended (${code}) before it listened`)));
  });
}
