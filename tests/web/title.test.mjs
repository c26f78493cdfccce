// The first visit: the page draws the title screen with smooth edges, and everything it downloads fits
// the budget.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {compareWithGolden, openGame, servedPage} from './page.mjs';

const live = servedPage();

test('the page draws the title screen the golden picture shows', async () => {
  const context = await live.browser.newContext({viewport: {width: 640, height: 320}, deviceScaleFactor: 1});
  const page = await openGame(context, live.address, '?seed=3&dpi=100');
  await page.waitForTimeout(500);  // the fish swim on: the tolerance covers where they are
  const {mean, farOff} = await compareWithGolden(page, 'title_screen');
  // The desktop goldens' tolerance (tests/desktop/golden_scenes_test.cpp): a title without its
  // panel is 26 off on the mean with 21 % of the pixels far off.
  assert.ok(mean <= 14, `mean difference ${mean.toFixed(2)}`);
  assert.ok(farOff <= 0.05, `${(farOff * 100).toFixed(1)} % of the pixels far off`);
  await context.close();
});

test('the canvas is drawn with smooth edges unless the address says no-smooth-edges', async () => {
  const antialias = async (query) => {
    const context = await live.browser.newContext({viewport: {width: 640, height: 320}, deviceScaleFactor: 1});
    const page = await openGame(context, live.address, query);
    // Asking the canvas for the context it has gives that context back, with its attributes.
    const on = await page.evaluate(() => document.querySelector('canvas').getContext('webgl2').getContextAttributes().antialias);
    await context.close();
    return on;
  };
  assert.equal(await antialias('?seed=3'), true);
  assert.equal(await antialias('?seed=3&no-smooth-edges'), false);
});

test('everything the page downloads is under 8 MB as sent', async () => {
  const context = await live.browser.newContext();
  const page = await context.newPage();
  const sizes = [];
  page.on('requestfinished', async (request) => {
    const {responseBodySize, responseHeadersSize} = await request.sizes();
    sizes.push({url: request.url(), bytes: responseBodySize + responseHeadersSize});
  });
  await page.goto(live.address);
  await page.waitForFunction(() => globalThis.Module?.coralwickPage?.firstFrameAt != null);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const total = sizes.reduce((sum, s) => sum + s.bytes, 0);
  assert.ok(sizes.some((s) => s.url.endsWith('.wasm')), 'the game itself was downloaded');
  assert.ok(total < 8 * 1024 * 1024, `${(total / 1048576).toFixed(2)} MB`);
  await context.close();
});
