// A phone: 412 x 915 CSS pixels at a pixel ratio of 2.6, with touch, held upright and then turned.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, servedPage, waitForState, widgetCentre} from './page.mjs';

const live = servedPage();
const ratio = 2.6;
// A finger's comfortable target is about 48 CSS pixels (9 mm on a phone). The game lays its screen out
// for a landscape phone: held upright, the three round buttons of the corner get the width's share,
// about 29 CSS pixels, still a fingertip's 24 (5 mm).
const fingerSize = 48 * ratio;
const fingertipSize = 24 * ratio;

// Every title-screen button inside the canvas, none smaller than `smallest`, none over another; the
// level chooser's buttons finger-high.
async function checkTitleLayout(page, smallest) {
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const names = ['shopButton', 'wwwButton', 'moreGamesButton', 'soundButton', 'helpButton', 'viewButton'];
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

test('a phone lays the title screen out for fingers, upright and turned, and plays by touch', async () => {
  const context = await live.browser.newContext(
    {viewport: {width: 412, height: 915}, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
  const page = await openGame(context, live.address);
  const upright = await checkTitleLayout(page, fingertipSize);
  // The canvas has the device's pixels (the browser's ratio is a float: within one).
  assert.ok(Math.abs(upright[0] - 412 * ratio) <= 1 && Math.abs(upright[1] - 915 * ratio) <= 1, `canvas ${upright}`);

  await page.setViewportSize({width: 915, height: 412});
  await page.waitForFunction(() => document.getElementById('canvas').width > document.getElementById('canvas').height);
  await page.waitForTimeout(100);  // the next frame lays the screen out again
  await checkTitleLayout(page, fingerSize);

  const free = await widgetCentre(page, 'get-child "content panel" 0');
  await page.touchscreen.tap(free.x, free.y);
  await waitForState(page, (s) => s.gameState === 2, 'a game playing');
  await context.close();
});
