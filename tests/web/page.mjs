// What the browser tests share: the page served from the build on 127.0.0.1, Debian's chromium driven
// by playwright-core, and the game's console through the page's exported function.
// The environment names the page folder (CORALWICK_PAGE) and playwright-core (CORALWICK_PLAYWRIGHT,
// the module's folder); CTest sets both (tests/web/CMakeLists.txt).
import {after, before} from 'node:test';
import {startServer} from './serve.mjs';

const {chromium} = await import(`${process.env.CORALWICK_PLAYWRIGHT}/index.mjs`);

// Starts the server and the browser before the file's tests and stops them after; returns the live
// state: {browser, address}. `isolation: false` serves without the cross-origin isolation headers;
// `args` are more of chromium's switches.
// `folder` (a function giving it, called when the server starts) serves another page folder.
export function servedPage({isolation = true, args = [], folder = () => process.env.CORALWICK_PAGE} = {}) {
  const live = {};
  before(async () => {
    live.server = await startServer(folder(), 0, {isolation});
    live.port = live.server.address().port;
    live.address = `http://127.0.0.1:${live.port}/`;
    live.browser = await chromium.launch({
      executablePath: process.env.CORALWICK_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', ...args],
    });
  });
  after(async () => {
    await live.browser?.close();
    live.server?.close();
  });
  return live;
}

// Opens the game in `context` (a new page) at `query` and waits for its first frame.
export async function openGame(context, address, query = '?seed=3') {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  if (process.env.CORALWICK_PAGE_CONSOLE) page.on('console', (m) => console.error('console:', m.text()));
  await page.goto(address + query);
  await waitForGame(page);
  return page;
}

// The wait is a guard against a page that never plays, not a speed check: a busy machine may take long.
export async function waitForGame(page) {
  await page.waitForFunction(() => globalThis.Module?.coralwickPage?.firstFrameAt != null, null, {timeout: 60000});
}

// Runs console lines in the page; returns the JSON values they printed, in order.
export async function run(page, ...lines) {
  return page.evaluate((all) => all.flatMap((line) => Module.coralwickConsole(line)), lines);
}

// The one JSON value of a query such as `state` or `get NAME`.
export async function query(page, line) {
  const [value] = await run(page, line);
  if (value === undefined || value.error) throw new Error(`${line}: ${value ? value.error : 'no answer'}`);
  return value;
}

// The centre in the page's CSS pixels of the widget a console query names (`get NAME`,
// `get-child PARENT N`); the console's rect is in canvas pixels, y up.
export async function widgetCentre(page, line) {
  const {rect} = await query(page, line);
  return page.evaluate(([x0, y0, x1, y1]) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return {x: box.left + (x0 + x1) / 2 * sx, y: box.top + (canvas.height - (y0 + y1) / 2) * sy};
  }, rect);
}

// Waits, frame by frame of the page, until `predicate(state)` holds for the console's `state`.
export async function waitForState(page, predicate, what, frames = 240) {
  for (let i = 0; i < frames; ++i) {
    const state = await query(page, 'state');
    if (predicate(state)) return state;
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }
  throw new Error(`the game never reached: ${what}`);
}

// The page's picture against tests/web/golden/NAME.png, reduced as the desktop goldens are (every
// 2 x 2 block averaged, each channel rounded to a step of 16) and compared with their tolerance. With
// CORALWICK_REFRESH_GOLDENS set the golden is written anew instead. Returns {mean, farOff} (the mean
// difference per channel of 255, and the share of pixels with a channel more than 80 off).
export async function compareWithGolden(page, name) {
  const {readFile, writeFile, mkdir} = await import('node:fs/promises');
  const golden = new URL(`golden/${name}.png`, import.meta.url);
  const shot = (await page.screenshot()).toString('base64');
  const expected = process.env.CORALWICK_REFRESH_GOLDENS ? null : (await readFile(golden)).toString('base64');
  const result = await page.evaluate(async ([shot, expected]) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const frame = await pixels(shot);
    const width = frame.width >> 1, height = frame.height >> 1;
    const reduced = new ImageData(width, height);
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x)
        for (let c = 0; c < 4; ++c) {
          let sum = 0;
          for (let dy = 0; dy < 2; ++dy)
            for (let dx = 0; dx < 2; ++dx) sum += frame.data[((2 * y + dy) * frame.width + 2 * x + dx) * 4 + c];
          const mean = (sum + 2) >> 2;
          reduced.data[(y * width + x) * 4 + c] = c === 3 ? 255 : Math.min(255, Math.floor((mean + 8) / 16) * 16);
        }
    if (!expected) {
      const canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(reduced, 0, 0);
      const bytes = new Uint8Array(await (await canvas.convertToBlob({type: 'image/png'})).arrayBuffer());
      return {png: btoa(String.fromCharCode(...bytes))};
    }
    const wanted = await pixels(expected);
    if (wanted.width !== width || wanted.height !== height) return {size: [wanted.width, wanted.height, width, height]};
    let total = 0, far = 0;
    for (let i = 0; i < reduced.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(reduced.data[i + c] - wanted.data[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > 80) ++far;
    }
    return {mean: total / (width * height * 3), farOff: far / (width * height)};
  }, [shot, expected]);
  if (result.png) {
    await mkdir(new URL('golden/', import.meta.url), {recursive: true});
    await writeFile(golden, Buffer.from(result.png, 'base64'));
    return {mean: 0, farOff: 0};
  }
  if (result.size) throw new Error(`golden ${name} is ${result.size[0]}x${result.size[1]}, the page ${result.size[2]}x${result.size[3]}`);
  return result;
}
