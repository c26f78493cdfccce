// Storage that fails is never silent: the game starts without IndexedDB or with one that fails, the
// player is told once that progress is not kept, and a save that fails is told while it is owed, is
// tried again and is kept once the browser has room again.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame} from './page.mjs';

const live = servedPage();
const notKept = 'Progress is not kept in this browser window';
const full = "Not saved: the browser's storage for this page is full";

// The save notice's lines as the player reads them, '' while it is hidden.
async function notice(page) {
  const label = await query(page, 'get saveNoticeText');
  return label.activeInTree ? label.text : '';
}

async function waitForNotice(page, predicate, what) {
  for (let i = 0; i < 200; ++i) {
    if (predicate(await notice(page))) return;
    await page.waitForTimeout(50);
  }
  assert.fail(`the notice never read ${what}: "${await notice(page)}"`);
}

async function buyCrab(page) {
  const errors = (await run(page, 'click shopButton', 'wait 4.1', 'click-child "shop content panel" 0',
                            'click confirmYes', 'wait 2.1', 'click closeShop')).filter((line) => line.error);
  assert.deepEqual(errors, []);
}

for (const {name, init} of [
  {name: 'no IndexedDB, as in some private modes', init: () => Object.defineProperty(window, 'indexedDB', {value: undefined})},
  {name: 'an IndexedDB that refuses to open',
   init: () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'InvalidStateError'); }; }},
]) {
  test(`with ${name} the game starts, plays and says once that progress is not kept`, async () => {
    const context = await live.browser.newContext();
    await context.addInitScript(init);
    const page = await openGame(context, live.address);
    await waitForNotice(page, (text) => text === notKept, notKept);
    await buyCrab(page);
    assert.equal((await query(page, 'state')).coins, 150, 'the purchase plays on in this window');
    await waitForNotice(page, (text) => text === '', 'nothing once told');
    await context.close();
  });
}

test('a save refused for want of room is told while owed, tried again, and kept once there is room', async () => {
  const context = await live.browser.newContext();
  const page = await context.newPage();
  const storage = await context.newCDPSession(page);
  const origin = new URL(live.address).origin;
  await storage.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
  await page.goto(live.address + '?seed=3');
  await waitForGame(page);
  await waitForNotice(page, (text) => text.includes(notKept) && text.includes(full), `${notKept} and ${full}`);
  await buyCrab(page);
  await storage.send('Storage.overrideQuotaForOrigin', {origin});
  await waitForNotice(page, (text) => !text.includes('Not saved'), 'saved again');
  await page.close({runBeforeUnload: true});
  const again = await openGame(context, live.address);
  assert.equal((await query(again, 'prefs item0')).value, 1, 'the crab bought while the storage was full is kept');
  await context.close();
});

test("the site's data cleared while playing is told, and the next save keeps the game again", async () => {
  const context = await live.browser.newContext();
  const page = await openGame(context, live.address);
  const storage = await context.newCDPSession(page);
  await storage.send('Storage.clearDataForOrigin', {origin: new URL(live.address).origin, storageTypes: 'indexeddb'});
  await waitForNotice(page, (text) => text.includes(notKept), notKept);
  await buyCrab(page);
  await waitForNotice(page, (text) => !text.includes('Not saved'), 'saved again');
  await page.close({runBeforeUnload: true});
  const again = await openGame(context, live.address);
  assert.equal((await query(again, 'prefs item0')).value, 1);
  await context.close();
});

test('the browser is asked to keep the saves for good once a good is bought, and only then', async () => {
  const context = await live.browser.newContext();
  await context.addInitScript(() => {
    globalThis.persistAsked = 0;
    navigator.storage.persist = () => { ++globalThis.persistAsked; return Promise.resolve(true); };
  });
  const page = await openGame(context, live.address);
  await run(page, 'wait 1');
  assert.equal(await page.evaluate(() => persistAsked), 0);
  await buyCrab(page);
  await run(page, 'wait 1');
  assert.equal(await page.evaluate(() => persistAsked), 1);
  await context.close();
});
