// Phones, with touch: 800 x 360 CSS pixels at a pixel ratio of 3 and 915 x 412 at 2.6, held turned
// (the way the game is played) and upright.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForState, widgetCentre} from './page.mjs';

const live = servedPage();
// The least a finger presses reliably, in CSS pixels, in both directions (less a rounding of the
// layout's floats).
const finger = 44 - 0.05;

function phoneContext(width, height, ratio) {
  return live.browser.newContext({viewport: {width, height}, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
}

// The rectangles, in CSS pixels ([x0, y0, x1, y1], y up), of the shown widgets the console names.
async function rects(page, lines, ratio) {
  const found = [];
  for (const line of lines) {
    const widget = await query(page, line);
    if (widget.activeInTree) found.push({name: line.replace(/^get(-child)? /, ''), rect: widget.rect.map((v) => v / ratio)});
  }
  return found;
}

const overlap = (a, b) => a[0] < b[2] - 0.5 && b[0] < a[2] - 0.5 && a[1] < b[3] - 0.5 && b[1] < a[3] - 0.5;

// What a screen must keep on a phone: every control a finger presses at least `finger` CSS pixels both
// ways, and no widget over another (a control's own label below it aside).
async function checkScreen(page, ratio, {pressed, shown = []}) {
  const controls = await rects(page, pressed, ratio);
  for (const {name, rect: [x0, y0, x1, y1]} of controls)
    assert.ok(x1 - x0 >= finger && y1 - y0 >= finger, `${name} is ${(x1 - x0).toFixed(1)} x ${(y1 - y0).toFixed(1)} CSS px`);
  const all = [...controls, ...(await rects(page, shown, ratio))];
  for (let i = 0; i < all.length; ++i)
    for (let j = i + 1; j < all.length; ++j)
      if (!all[j].name.startsWith(all[i].name) && !all[i].name.startsWith(all[j].name))
        assert.ok(!overlap(all[i].rect, all[j].rect), `${all[i].name} and ${all[j].name} overlap`);
  return all;
}

for (const [width, height, ratio] of [[800, 360, 3], [915, 412, 2.6]]) {
  test(`turned, ${width} x ${height} at ${ratio} shows the desktop's screens with finger-sized controls`, async () => {
    const context = await phoneContext(width, height, ratio);
    const page = await openGame(context, live.address);
    await waitForState(page, (s) => s.banner === 'shown', 'the banner shown');

    // The title: the banner at most 15 % of the height and over nothing, the coin count clear, four
    // games of the chooser in view, each finger-high.
    const entries = Array.from({length: 8}, (_, i) => `get-child "content panel" ${i}`);
    const title = await checkScreen(page, ratio, {
      pressed: ['get houseBanner', 'get shopButton', 'get wwwButton', 'get moreGamesButton', 'get soundButton',
                'get helpButton', 'get viewButton', 'get settingsButton'],
      shown: ['get coins', 'get levelChooser', 'get infoBack', 'get shopButtonText', 'get wwwButtonText',
              'get moreGamesButtonText'],
    });
    const banner = title.find((w) => w.name === 'houseBanner').rect;
    assert.ok(banner[3] - banner[1] <= 0.15 * height + 0.5, `the banner is ${banner[3] - banner[1]} of ${height} CSS px high`);
    const view = title.find((w) => w.name === 'levelChooser').rect;
    const inView = (await rects(page, entries, ratio)).filter(({rect}) => rect[1] >= view[1] - 0.5 && rect[3] <= view[3] + 0.5);
    assert.ok(inView.length >= 4, `${inView.length} games of the chooser in view`);
    for (const {name, rect} of inView) assert.ok(rect[3] - rect[1] >= finger, `${name} is finger-high`);

    // A game: the back and pause labels, the coins and the timer.
    await run(page, 'click-child "content panel" 2', 'wait 0.2');
    await checkScreen(page, ratio, {pressed: ['get-child pickLevel 1', 'get pickLevelBack'], shown: ['get lock2', 'get coins']});
    const [coins, picker] = await rects(page, ['get coins', 'get pickLevel'], ratio);
    assert.ok(!overlap(coins.rect, picker.rect), 'the level picker leaves the coin count clear');
    const level = await widgetCentre(page, 'get-child pickLevel 1');
    await page.touchscreen.tap(level.x, level.y);
    await waitForState(page, (s) => s.gameState === 2, 'a game playing');
    await checkScreen(page, ratio, {pressed: ['get backOutOfGame', 'get pause'], shown: ['get coins', 'get swimTimer']});

    // The shop and its question.
    await run(page, 'key back', 'wait 4', 'click shopButton', 'wait 0.2');
    await checkScreen(page, ratio, {pressed: ['get closeShop', 'get-child "shop content panel" 0'], shown: ['get youHaveCoins', 'get shopTitle']});
    await run(page, 'click-child "shop content panel" 0', 'wait 0.2');
    await checkScreen(page, ratio, {pressed: ['get confirmYes', 'get confirmNo', 'get confirmBack'], shown: ['get itemToBuy']});

    // The full-screen advertisement after a game left (the first is asked for 20 s after the start).
    await run(page, 'key back', 'wait 0.2', 'key back', 'wait 21', 'click-child "content panel" 0', 'wait 1', 'key back', 'wait 1.5');
    await waitForState(page, (s) => s.interstitial === 'showing', 'the advertisement shown');
    await checkScreen(page, ratio, {pressed: ['get houseAdClose', 'get houseAdPicture'], shown: ['get houseAdBadge', 'get houseAdTitle']});
    await context.close();
  });
}

test('held upright, a phone is asked to be turned while the game stands still, and turned it plays by touch', async () => {
  const ratio = 2.6;
  const context = await phoneContext(412, 915, ratio);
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
  const free = await widgetCentre(page, 'get-child "content panel" 0');
  await page.touchscreen.tap(free.x, free.y);
  await waitForState(page, (s) => s.gameState === 2, 'a game playing');
  await context.close();
});
