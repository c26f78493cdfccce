// What the browser tests share: the page served from the build on 127.0.0.1, Debian's chromium driven
// by playwright-core, and the game's console through the page's exported function.
// The environment names the page folder (CORALWICK_PAGE) and playwright-core (CORALWICK_PLAYWRIGHT,
// the module's folder); CTest sets both (tests/web/CMakeLists.txt).
import {after, before} from 'node:test';
import {startServer} from './serve.mjs';

const {chromium} = await import(`${process.env.CORALWICK_PLAYWRIGHT}/index.mjs`);

// Starts the server and the browser before the file's tests and stops them after; returns the live
// state: {browser, address}.
export function servedPage() {
  const live = {};
  before(async () => {
    live.server = await startServer(process.env.CORALWICK_PAGE, 0);
    live.address = `http://127.0.0.1:${live.server.address().port}/`;
    live.browser = await chromium.launch({
      executablePath: process.env.CORALWICK_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader'],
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
  await page.goto(address + query);
  await waitForGame(page);
  return page;
}

export async function waitForGame(page) {
  await page.waitForFunction(() => globalThis.Module?.coralwickPage?.firstFrameAt != null, null, {timeout: 20000});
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

// The centre of a widget in the page's CSS pixels (the console's rect is in canvas pixels, y up).
export async function widgetCentre(page, name) {
  const {rect} = await query(page, `get ${name}`);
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
