// A phone: 412 x 915 CSS pixels at a pixel ratio of 2.6, with touch, held upright and then turned.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, servedPage, waitForState, widgetCentre} from './page.mjs';

const live = servedPage();
const ratio = 2.6;
// A finger's comfortable target is about 48 CSS pixels (9 mm on a phone).
const fingerSize = 48 * ratio;

// Every title-screen button inside the canvas, none smaller than `smallest`, none over another; the
// level chooser's buttons finger-high.
async function checkTitleLayout(page, smallest) {
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const names = ['shopButton', 'wwwButton', 'moreGamesButton', 'soundButton', 'helpButton', 'viewButton', 'settingsButton'];
  const rects = [];
  for (const name of names) {
    const {rect} = await query(page, `get ${name}`);
    const [x0, y0, x1, y1] = rect;
    assert.ok(x0 >= 0 && y0 >= 0 && x1 <= canvas[0] + 0.5 && y1 <= canvas[1] + 0.5, `${name} inside ${canvas}: ${rect}`);
    assert.ok(Math.min(x1 - x0, y1 - y0) >= smallest, `${name} is big enough: ${rect}`);
    for (const [other, [a0, b0, a1, b1]] of rects)
      assert.ok(x1 <= a0 || a1 <= x0 || y1 <= b0 || b1 <= y0, `${name} and ${other} overlap`);
    rects.push([name, rect]);
  }
  const first = (await query(page, 'get-child "content panel" 0')).rect;
  assert.ok(first[3] - first[1] >= fingerSize, `the first game's button is finger-high: ${first}`);
  return canvas;
}

test('held upright, a phone is asked to be turned while the game stands still, and turned it plays by touch', async () => {
  const context = await live.browser.newContext(
    {viewport: {width: 412, height: 915}, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
  const page = await openGame(context, live.address);
  // The canvas has the device's pixels (the browser's ratio is a float: within one).
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.ok(Math.abs(canvas[0] - 412 * ratio) <= 1 && Math.abs(canvas[1] - 915 * ratio) <= 1, `canvas ${canvas}`);
  const turn = page.locator('#turn');
  assert.equal(await turn.isVisible(), true, 'the turn screen is shown');
  assert.match(await turn.innerText(), /Turn your phone/);
  assert.ok(await page.evaluate(() => document.querySelector('#turn img').naturalWidth > 0), 'with its picture');
  const still = (await query(page, 'state')).gameTime;
  await page.waitForTimeout(500);
  assert.equal((await query(page, 'state')).gameTime, still, 'no game time passes behind it');
  // The first tap asks for the whole screen (and a landscape lock, which a desktop browser refuses).
  await page.touchscreen.tap(200, 450);
  await page.waitForFunction(() => document.fullscreenElement !== null);

  await page.setViewportSize({width: 915, height: 412});
  await turn.waitFor({state: 'hidden'});
  await waitForState(page, (s) => s.gameTime > still, 'game time passing again');
  await checkTitleLayout(page, fingerSize);

  const free = await widgetCentre(page, 'get-child "content panel" 0');
  await page.touchscreen.tap(free.x, free.y);
  await waitForState(page, (s) => s.gameState === 2, 'a game playing');
  await context.close();
});
