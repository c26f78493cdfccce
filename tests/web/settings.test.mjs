// The settings panel on a phone: opened by a tap on the title's settings button, rows a finger can
// take, the volume kept in IndexedDB with the rest of the saved folder, the browser's back closing it.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, servedPage, waitForGame, widgetCentre} from './page.mjs';

const live = servedPage();
const ratio = 2.6;
const fingerSize = 48 * ratio;

async function shown(page, name) {
  return (await query(page, `get ${name}`)).activeInTree;
}

async function tap(page, name) {
  const at = await widgetCentre(page, `get ${name}`);
  await page.touchscreen.tap(at.x, at.y);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

test('a phone opens the settings by touch, keeps the volume across a reload, and back closes them', async () => {
  const context = await live.browser.newContext(
    {viewport: {width: 915, height: 412}, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
  let page = await openGame(context, live.address);
  await tap(page, 'settingsButton');
  assert.ok(await shown(page, 'settings'), 'the panel is open');
  for (const name of ['quitButton', 'keysColumn', 'fullscreenButton', 'frameCapButton'])
    assert.equal(await shown(page, name), false, `a page has no ${name}`);
  for (const name of ['volumeDown', 'volumeUp', 'languageButton', 'settingsClose']) {
    const [x0, y0, x1, y1] = (await query(page, `get ${name}`)).rect;
    assert.ok(Math.min(x1 - x0, y1 - y0) >= fingerSize, `${name} is finger-sized: ${[x0, y0, x1, y1]}`);
  }
  await tap(page, 'volumeDown');
  await tap(page, 'volumeDown');
  assert.equal((await query(page, 'state')).masterVolume, 0.8);

  await page.goBack();
  await page.waitForFunction(() => Module.coralwickPage.backPresses === 0);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  assert.equal(await shown(page, 'settings'), false, 'the browser\'s back closes the panel');
  assert.equal(await shown(page, 'quitQuestion'), false, 'and asks nothing: a page does not quit');

  await page.close({runBeforeUnload: true});
  page = await openGame(context, live.address);
  assert.equal((await query(page, 'state')).masterVolume, 0.8, 'the level is kept with the saved folder');
  await page.reload();
  await waitForGame(page);
  assert.equal((await query(page, 'state')).masterVolume, 0.8);
  await context.close();
});
