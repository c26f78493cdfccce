// An installed page: the manifest and its icons, and a second visit without any network.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, servedPage, waitForGame} from './page.mjs';

const live = servedPage();

test('a second visit starts without a network', async () => {
  const context = await live.browser.newContext();
  const page = await openGame(context, live.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const manifest = await (await page.request.get(live.address + 'manifest.webmanifest')).json();
  for (const icon of manifest.icons) {
    const response = await page.request.get(live.address + icon.src);
    assert.equal(response.headers()['content-type'], 'image/png', icon.src);
  }

  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.equal(await page.evaluate(() => crossOriginIsolated), true, 'the kept page keeps its isolation');
  assert.equal((await query(page, 'state')).coins, 250);
  await context.close();
});
