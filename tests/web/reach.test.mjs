// The page plays wherever a player can reach it: over plain http under a name that is not localhost
// (a phone on the same network: no secure context, so no shared memory, no Web Locks and no service
// worker) and from a host that sends no isolation headers. Both play the build without threads and
// keep what the player buys.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame} from './page.mjs';

// The name a phone would open, resolved to this machine by the browser itself.
const networkName = 'coralwick.lan';
const live = servedPage({isolation: false, args: [`--host-resolver-rules=MAP ${networkName} 127.0.0.1`]});

async function where(page) {
  return page.evaluate(() => ({
    secure: isSecureContext, isolated: crossOriginIsolated, serviceWorker: 'serviceWorker' in navigator,
    game: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname)
      .filter((path) => path.endsWith('.wasm')),
  }));
}

for (const {name, host, expected} of [
  {name: 'plain http on a local network', host: () => networkName,
   expected: {secure: false, isolated: false, serviceWorker: false, game: ['/coralwick-nothreads.wasm']}},
  {name: 'a host without isolation headers', host: () => '127.0.0.1',
   expected: {secure: true, isolated: false, serviceWorker: true, game: ['/coralwick-nothreads.wasm']}},
]) {
  test(`the page plays over ${name}, and keeps a purchase`, async () => {
    const context = await live.browser.newContext();
    const address = `http://${host()}:${live.port}/`;
    const page = await openGame(context, address);
    assert.deepEqual(await where(page), expected);
    const errors = (await run(page, 'click shopButton', 'wait 4.1', 'click-child "shop content panel" 0',
                              'click confirmYes')).filter((line) => line.error);
    assert.deepEqual(errors, []);
    await page.reload();
    await waitForGame(page);
    assert.equal((await query(page, 'prefs item0')).value, 1, 'the crab is still bought');
    assert.equal((await query(page, 'state')).coins, 150);
    await context.close();
  });
}

test('a host without isolation headers keeps the offline copy of the build without threads', async () => {
  const context = await live.browser.newContext();
  const page = await openGame(context, live.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  assert.equal((await query(page, 'state')).coins, 250);
  await context.close();
});
