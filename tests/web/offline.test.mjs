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
  assert.equal(manifest.orientation, 'landscape', 'installed, the game opens turned');
  for (const icon of manifest.icons) {
    const response = await page.request.get(live.address + icon.src);
    assert.equal(response.headers()['content-type'], 'image/png', icon.src);
    // The picture is as large as the manifest says; a maskable one fills its square to the corners,
    // since the launcher cuts its own shape out of it.
    const {width, height, corner} = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      return {width: bitmap.width, height: bitmap.height, corner: canvas.getContext('2d').getImageData(0, 0, 1, 1).data[3]};
    }, icon.src);
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    if (icon.purpose === 'maskable') assert.equal(corner, 255, `${icon.src} fills its corners`);
  }
  for (const wanted of [(i) => i.sizes === '192x192', (i) => i.purpose === 'maskable'])
    assert.ok(manifest.icons.some(wanted), `the manifest names ${wanted}`);

  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  assert.equal(await page.evaluate(() => crossOriginIsolated), true, 'the kept page keeps its isolation');
  assert.equal((await query(page, 'state')).coins, 250);
  await context.close();
});
