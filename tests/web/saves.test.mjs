// What the player earns stays in the browser: the encrypted store lives in IndexedDB.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame} from './page.mjs';

const live = servedPage();

test('a purchase survives closing the tab right after it, and reloading the page', async () => {
  const context = await live.browser.newContext();
  let page = await openGame(context, live.address);
  const errors = (await run(page, 'click shopButton', 'wait 4.1', 'click-child "shop content panel" 0',
                            'click confirmYes')).filter((line) => line.error);
  assert.deepEqual(errors, []);
  assert.deepEqual((await query(page, 'prefs item0')).value, 1);
  await page.close({runBeforeUnload: true});

  page = await openGame(context, live.address);
  assert.equal((await query(page, 'prefs item0')).value, 1, 'the crab is still bought');
  assert.equal((await query(page, 'state')).coins, 150);

  await page.reload();
  await waitForGame(page);
  assert.equal((await query(page, 'prefs item0')).value, 1);
  assert.equal((await query(page, 'state')).coins, 150);
  await context.close();
});

test('the page going out of sight saves the coins of a running game', async () => {
  const context = await live.browser.newContext();
  const page = await openGame(context, live.address);
  await run(page, 'click-child "content panel" 0', 'wait 11');  // free swim pays a coin every 5 s
  const earned = (await query(page, 'state')).coins;
  assert.ok(earned > 250, `coins ${earned}`);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal((await query(page, 'prefs Coins')).value, earned, 'saved when hidden');
  await page.reload();
  await waitForGame(page);
  assert.equal((await query(page, 'state')).coins, earned);
  await context.close();
});
