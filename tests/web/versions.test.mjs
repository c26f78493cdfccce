// New versions of the page: one made ready while the game runs is offered on the title screen, clear
// of every widget, and a tap saves and restarts into it; a version whose files are not all the listed
// ones is never kept, and is taken once they are.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame} from './page.mjs';

// The page is served from a copy that the tests publish new versions into.
const folder = await mkdtemp(join(tmpdir(), 'coralwick-page-'));
await cp(process.env.CORALWICK_PAGE, folder, {recursive: true});
after(() => rm(folder, {recursive: true, force: true}));
const live = servedPage({folder: () => folder});
const built = {page: await readFile(join(folder, 'index.html'), 'utf8'), worker: await readFile(join(folder, 'sw.js'), 'utf8')};
const sha256 = (text) => createHash('sha256').update(text).digest('hex');

// Publishes the version whose page carries `mark`, as a host serves it: with `whole: false` the worker
// and the page are up, but the game's script is still the older one, which the worker does not list.
async function publish(mark, {whole = true} = {}) {
  const page = built.page.replace('<head>', `<head>\n<meta name="version-mark" content="${mark}">`);
  let worker = built.worker.replace(sha256(built.page), sha256(page))
    .replace(/const version = 'coralwick-[^']*'/, `const version = 'coralwick-${mark}'`);
  if (!whole) worker = worker.replace(/(\['\.\/coralwick\.js', ')[0-9a-f]{64}/, `$1${sha256(mark)}`);
  await writeFile(join(folder, 'index.html'), page);
  await writeFile(join(folder, 'sw.js'), worker);
}

const markOf = (page) => page.evaluate(() => document.querySelector('meta[name="version-mark"]')?.content ?? null);
const markShown = (page, mark) => page.waitForFunction(
  (mark) => document.querySelector('meta[name="version-mark"]')?.content === mark, mark, {timeout: 120000, polling: 250});

// Once the page's first version has kept its files and taken the page.
const keptFirstVersion = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller)
    await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, {once: true}));
});

// Asks the worker for a new version and waits for its installing to end: 'installed' (it waits to be
// let in) or 'redundant' (refused).
const checkForUpdate = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return 'no new version';
  if (worker.state === 'installed' || worker.state === 'redundant') return worker.state;
  return new Promise((done) => worker.addEventListener('statechange', () => {
    if (worker.state === 'installed' || worker.state === 'redundant') done(worker.state);
  }));
});

const offerOf = (page) => page.getByRole('button', {name: 'A new version is ready'});

// The offer's box and the title screen's widgets, in CSS pixels, top down.
async function offerClearOfTheTitle(page, width, height) {
  await page.setViewportSize({width, height});
  await page.waitForFunction(() => document.getElementById('canvas').width === Math.round(innerWidth * devicePixelRatio),
                             null, {timeout: 60000});
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const box = await offerOf(page).boundingBox();
  assert.ok(box && box.height >= 44 - 0.05, `the offer is ${box?.height} CSS px high at ${width} x ${height}`);
  const ratio = await page.evaluate(() => document.getElementById('canvas').width / window.innerWidth);
  for (const name of ['coins', 'shopButton', 'shopButtonText', 'wwwButton', 'wwwButtonText', 'moreGamesButton',
                      'moreGamesButtonText', 'soundButton', 'helpButton', 'viewButton', 'settingsButton',
                      'levelChooser', 'infoBack', 'houseBanner']) {
    const {activeInTree, rect: [x0, y0, x1, y1]} = await query(page, `get ${name}`);
    if (!activeInTree) continue;
    const [left, right, top, bottom] = [x0 / ratio, x1 / ratio, height - y1 / ratio, height - y0 / ratio];
    const over = box.x < right && left < box.x + box.width && box.y < bottom && top < box.y + box.height;
    assert.ok(!over, `the offer covers ${name} at ${width} x ${height}`);
  }
}

test('a new version is offered on the title screen, clear of its widgets, and a tap restarts into it keeping the saves', async () => {
  const context = await live.browser.newContext({viewport: {width: 800, height: 360}, deviceScaleFactor: 3,
                                                 isMobile: true, hasTouch: true});
  const page = await openGame(context, live.address);
  await keptFirstVersion(page);
  assert.deepEqual((await run(page, 'click shopButton', 'wait 4.1', 'click-child "shop content panel" 0',
                              'click confirmYes', 'wait 2', 'click closeShop')).filter((line) => line.error), []);

  await publish('second');
  assert.equal(await checkForUpdate(page), 'installed');
  const offer = offerOf(page);
  await offer.waitFor({timeout: 60000});
  await offerClearOfTheTitle(page, 800, 360);
  await offerClearOfTheTitle(page, 915, 412);
  // Until the tap, the page runs on the files of its own version.
  assert.equal(await page.evaluate(() => fetch('./').then((r) => r.text()).then((t) => t.includes('version-mark'))), false);
  // Only the title screen offers it.
  await run(page, 'click shopButton', 'wait 0.5');
  assert.equal(await offer.isVisible(), false, 'the shop hides the offer');
  await run(page, 'click closeShop');
  await offer.waitFor({timeout: 60000});

  await offer.tap();
  await markShown(page, 'second');
  await waitForGame(page);
  assert.equal(await offer.isVisible(), false, 'the new version is the one running');
  assert.equal((await query(page, 'prefs item0')).value, 1, 'the crab is still bought');
  assert.equal((await query(page, 'state')).coins, 150);
  await context.close();
});

test('a version whose files are not all the listed ones is never kept, and is taken once they are', async () => {
  const context = await live.browser.newContext();
  const page = await openGame(context, live.address);
  await keptFirstVersion(page);
  const kept = await markOf(page);

  await publish('fourth', {whole: false});
  assert.equal(await checkForUpdate(page), 'redundant', 'the worker refuses a script it does not list');
  await page.reload();
  await waitForGame(page);
  assert.equal(await markOf(page), kept, 'the kept version still plays');

  await publish('fourth');
  assert.equal(await checkForUpdate(page), 'installed', 'the whole upload is taken');
  await offerOf(page).waitFor({timeout: 60000});
  await context.close();
});
