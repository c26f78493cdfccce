// Two tabs of the game: one plays at a time, and no tab writes over a newer save.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame} from './page.mjs';

const live = servedPage();
const crab = 0, clownfish = 1;  // 100 coins each

// Buys the shop's entry `good` (opening the shop first when `open`).
async function buy(page, good, open = true) {
  const lines = [...(open ? ['click shopButton', 'wait 4.1'] : []), `click-child "shop content panel" ${good}`,
                 'click confirmYes', 'wait 2'];  // "You Got It !" goes after a while
  assert.deepEqual((await run(page, ...lines)).filter((line) => line.error), []);
  assert.equal((await query(page, `prefs item${good}`)).value, 1, `good ${good} bought`);
}

async function bought(page) {
  const owned = async (good) => (await query(page, `prefs item${good}`)).value ?? 0;
  return {crab: await owned(crab), clownfish: await owned(clownfish), coins: (await query(page, 'state')).coins};
}

const otherTab = (page) => page.locator('#other-tab');

// A tab that plays and a second one opened beside it, which waits with the notice.
async function playingAndWaiting() {
  const context = await live.browser.newContext();
  const first = await openGame(context, live.address);
  const second = await context.newPage();
  await second.goto(live.address + '?seed=3');
  await otherTab(second).getByText('Coralwick is open in another tab').waitFor();
  return {context, first, second};
}

test('a second tab waits with a notice; "Play here" moves the game there, and nothing bought is lost', async () => {
  const {context, first, second} = await playingAndWaiting();
  assert.equal(await second.evaluate(() => Module.coralwickPage.firstFrameAt), null, 'the second tab does not play');
  await buy(first, crab);

  await otherTab(second).getByRole('button', {name: 'Play here'}).click();
  await waitForGame(second);
  await otherTab(first).getByText('Coralwick is open in another tab').waitFor();
  assert.equal(await otherTab(second).isVisible(), false);
  assert.deepEqual(await bought(second), {crab: 1, clownfish: 0, coins: 150}, 'the second tab reads what the first bought');
  await buy(second, clownfish);

  // The first tab, standing still, is taken back and reads the second tab's purchase.
  await otherTab(first).getByRole('button', {name: 'Play here'}).click();
  await otherTab(second).waitFor();
  await first.waitForFunction(() => Module.coralwickTabs.playing && !Module.coralwickConsole('state')[0].error);
  assert.deepEqual(await bought(first), {crab: 1, clownfish: 1, coins: 50});

  await second.close({runBeforeUnload: true});
  await first.close({runBeforeUnload: true});
  const again = await openGame(context, live.address);
  assert.deepEqual(await bought(again), {crab: 1, clownfish: 1, coins: 50});
  await context.close();
});

test('a tab slow to save is waited for: the other plays only once the first has saved and let go', async () => {
  const {context, first, second} = await playingAndWaiting();
  await buy(first, crab);
  // A busy phone: the first tab answers at once, but its save takes longer than a tab waits for an answer.
  await first.evaluate(() => {
    const tabs = Module.coralwickTabs, save = tabs.onTake;
    tabs.onTake = () => new Promise((done) => setTimeout(done, 6000)).then(save);
  });

  await otherTab(second).getByRole('button', {name: 'Play here'}).click();
  await waitForGame(second);
  assert.equal(await first.evaluate(() => Module.coralwickSaved.owner), false, 'the first tab writes no more');
  assert.equal(await otherTab(first).isVisible(), true, 'the first tab stands still');
  await buy(second, clownfish);
  assert.deepEqual(await bought(second), {crab: 1, clownfish: 1, coins: 50});
  await context.close();
});

test('a stale tab closed after another bought writes nothing over the newer save', async () => {
  const context = await live.browser.newContext();
  // Without Web Locks and without a channel the tabs cannot agree: only the saves' generations guard them.
  await context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined, configurable: true});
    delete globalThis.BroadcastChannel;
  });
  const stale = await openGame(context, live.address);
  const buyer = await openGame(context, live.address);
  await buy(buyer, crab);
  await buy(buyer, clownfish, false);
  await stale.close({runBeforeUnload: true});  // saves its coins as it goes: 250, nothing bought
  await buyer.close({runBeforeUnload: true});
  const again = await openGame(context, live.address);
  assert.deepEqual(await bought(again), {crab: 1, clownfish: 1, coins: 50});
  await context.close();
});
