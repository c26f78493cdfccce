// What the page shows before the game draws: the loading bar, and a browser the game cannot play in.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {servedPage, waitForGame} from './page.mjs';

const live = servedPage();

test('the loading bar follows the download, then gives way to the game', async () => {
  const context = await live.browser.newContext({viewport: {width: 800, height: 360}});
  const page = await context.newPage();
  // A slow link (about 2 MB/s), so the download takes a second or two to watch.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 {offline: false, latency: 40, downloadThroughput: 2 * 1024 * 1024, uploadThroughput: 2 * 1024 * 1024});
  // The page itself notes every value the bar takes: a look from here now and then misses most of
  // them when the machine is busy.
  await page.addInitScript(() => {
    globalThis.barValues = [];
    new MutationObserver((changes) => {
      for (const change of changes) globalThis.barValues.push(change.oldValue, change.target.getAttribute('aria-valuenow'));
    }).observe(document, {subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ['aria-valuenow']});
  });
  await page.goto(live.address + '?seed=3');
  await waitForGame(page);
  const values = [...new Set(await page.evaluate(() => globalThis.barValues.map(Number)))].sort((a, b) => a - b);
  assert.ok(values.filter((v) => v > 0 && v < 85).length >= 3, `the bar moved while downloading: ${values}`);
  await page.locator('#loading').waitFor({state: 'detached'});
  await context.close();
});

test('a browser without WebGL 2 is told so on a page of its own', async () => {
  const context = await live.browser.newContext({viewport: {width: 800, height: 360}});
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(new URL(request.url()).pathname));
  await page.goto(live.address);
  const notice = page.locator('#unsupported');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.innerText(), /WebGL 2/);
  assert.equal(await page.locator('#loading').isVisible(), false, 'no loading screen left standing');
  assert.ok(!asked.some((path) => path.endsWith('.wasm')), 'the game is not downloaded for nothing');
  await context.close();
});
