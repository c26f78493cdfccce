// The web build's figures in headless chromium: what the page downloads (as sent, compressed), the
// first frame's time from navigation, and frames per second on the title screen with extra fish.
// Usage: node bench/web/measure.mjs [PAGE_FOLDER] [SECONDS]   (scripts/web --build-only first)
// Prints one JSON line per measurement. The machine's load shows in the timings: run it on a quiet one.
import {startServer} from '../../tests/web/serve.mjs';

const [folder = 'build/web/page', seconds = '5'] = process.argv.slice(2);
const playwright = process.env.CORALWICK_PLAYWRIGHT || new URL('../../build/web/npm/node_modules/playwright-core', import.meta.url).pathname;
const {chromium} = await import(`${playwright}/index.mjs`);
const server = await startServer(folder, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader'],
});

async function visit(query) {
  const context = await browser.newContext({viewport: {width: 1280, height: 640}});
  const page = await context.newPage();
  const files = [];
  page.on('requestfinished', async (request) => {
    const sizes = await request.sizes();
    files.push({file: new URL(request.url()).pathname, bytes: sizes.responseBodySize + sizes.responseHeadersSize});
  });
  await page.goto(address + query);
  await page.waitForFunction(() => globalThis.Module?.coralwickPage?.firstFrameAt != null, null, {timeout: 60000});
  const firstFrameMs = await page.evaluate(() => Module.coralwickPage.firstFrameAt);
  await page.waitForTimeout(1000);  // the first frames settle
  const fps = await page.evaluate((seconds) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = (now) => {
      ++frames;
      if (now - start < seconds * 1000) requestAnimationFrame(count);
      else done(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  }), Number(seconds));
  const fish = (await page.evaluate(() => Module.coralwickConsole('count fish')))[0].count;
  await context.close();
  return {files, firstFrameMs, fps, fish};
}

const first = await visit('?seed=3');
const total = first.files.reduce((sum, f) => sum + f.bytes, 0);
console.log(JSON.stringify({download: {totalBytes: total, files: first.files}}));
console.log(JSON.stringify({fish: first.fish, firstFrameMs: Math.round(first.firstFrameMs), fps: +first.fps.toFixed(1)}));
for (const extra of [1000, 10000]) {
  const run = await visit(`?seed=3&fish=${extra}`);
  console.log(JSON.stringify({fish: run.fish, firstFrameMs: Math.round(run.firstFrameMs), fps: +run.fps.toFixed(1)}));
}
await browser.close();
server.close();
