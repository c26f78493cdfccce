// Playing with a finger and with the device's motion sensor, as on a phone.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {openGame, query, run, servedPage, waitForGame, waitForState, widgetCentre} from './page.mjs';

const live = servedPage();
const playing = 2;

// The swimmer's heading in degrees.
async function yaw(page) {
  return (await query(page, 'get Player')).euler[1];
}

// Degrees between two headings, the short way.
function turned(from, to) {
  const d = Math.abs(to - from) % 360;
  return Math.min(d, 360 - d);
}

async function waitForTurn(page, from, what) {
  for (let i = 0; i < 180; ++i) {
    if (turned(from, await yaw(page)) > 20) return;
    await page.waitForTimeout(16);
  }
  assert.fail(`the swimmer did not turn: ${what}`);
}

async function tapFreeSwim(page) {
  const free = await widgetCentre(page, 'get-child "content panel" 0');
  await page.touchscreen.tap(free.x, free.y);
  await waitForState(page, (s) => s.gameState === playing, 'a game playing');
}

test('a tap starts a game, a touch drag turns the swimmer, the browser\'s back leaves the game, then the page', async () => {
  const context = await live.browser.newContext({viewport: {width: 1280, height: 640}, hasTouch: true});
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  const before = live.address + 'manifest.webmanifest';  // the page the player came from
  await page.goto(before);
  await page.goto(live.address + '?seed=3');
  await waitForGame(page);
  await tapFreeSwim(page);
  assert.equal((await query(page, 'get keyHint')).enabled, true, 'with no motion sensor the keys are named');

  const heading = await yaw(page);
  const touch = await context.newCDPSession(page);
  const finger = (type, x, y) =>
    touch.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  await finger('touchStart', 640, 320);
  for (let step = 1; step <= 8; ++step) await finger('touchMove', 640 + step * 20, 320);
  await waitForTurn(page, heading, 'dragging the joystick to the right');
  assert.equal((await query(page, 'state')).joyActive, true);
  await finger('touchEnd');

  // In a game and in a panel the browser's back is the phone's back key: the game is left, the shop
  // closed, the page stays.
  await page.goBack();
  await waitForState(page, (s) => s.gameState !== playing, 'the game left');
  await waitForState(page, () => true, 'a frame');
  const shop = await widgetCentre(page, 'get shopButton');
  await page.touchscreen.tap(shop.x, shop.y);
  await page.waitForFunction(() => Module.coralwickConsole('get ShopCanvas')[0].activeInTree);
  await page.goBack();
  await page.waitForFunction(() => !Module.coralwickConsole('get ShopCanvas')[0].activeInTree);
  assert.equal((await query(page, 'get mainPanel')).activeInTree, true);
  assert.ok(page.url().startsWith(live.address + '?'), `still on the game: ${page.url()}`);

  // On the title it is the browser's own: one press leaves the page.
  await waitForState(page, () => true, 'a frame');
  await page.goBack();
  await page.waitForURL(before);
  await context.close();
});

// The screen's axes turned into the device's at the screen's angle (the inverse of what the page does).
function deviceAxes([x, y, z], angle) {
  return {0: [x, y, z], 90: [y, -x, z], 180: [-x, -y, z], 270: [-y, x, z]}[angle];
}

test('tilting the device steers alike whichever way the phone is turned', async () => {
  const context = await live.browser.newContext({viewport: {width: 800, height: 360}, hasTouch: true});
  await context.grantPermissions(['accelerometer', 'gyroscope']);
  const page = await context.newPage();
  // The browser's own sensors and screen orientation, emulated; the sensors must be in place before
  // the page listens to them.
  const cdp = await context.newCDPSession(page);
  const read = (type, [x, y, z]) => cdp.send('Emulation.setSensorOverrideReadings', {type, reading: {xyz: {x, y, z}}});
  for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
    await cdp.send('Emulation.setSensorOverrideEnabled', {enabled: true, type});
    await read(type, [0, 0, 0]);
  }
  // In the screen's axes: held level, screen up and toward the player (what the game reads at rest),
  // and the same turned to the player's right.
  const level = [0, 4.9, 8.53], right = [-3.27, 4.9, 7.9];
  await read('accelerometer', level);
  await page.goto(live.address + '?seed=3');
  await waitForGame(page);
  await tapFreeSwim(page);
  assert.equal((await query(page, 'get keyHint')).enabled, false, 'a device that tilts is told of no keys');

  // A phone held turned either way (90, 270) and a tablet whose screen is landscape at rest (0) or
  // turned round (180).
  for (const [angle, type] of [[0, 'landscapePrimary'], [90, 'landscapePrimary'], [180, 'landscapeSecondary'],
                               [270, 'landscapeSecondary']]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', {width: 800, height: 360, deviceScaleFactor: 1, mobile: true,
                                                          screenOrientation: {type, angle}});
    assert.equal(await page.evaluate(() => screen.orientation.angle), angle);
    await read('accelerometer', deviceAxes(level, angle));
    await page.waitForTimeout(300);  // the pitch and roll of the last case settle
    const start = await yaw(page);
    await page.waitForTimeout(500);
    assert.ok(turned(start, await yaw(page)) < 5, `held level at ${angle} degrees, the swimmer keeps its heading`);

    await read('accelerometer', deviceAxes(right, angle));
    let toRight = 0;
    for (let i = 0; i < 180 && Math.abs(toRight) < 20; ++i) {
      await page.waitForTimeout(16);
      toRight = ((await yaw(page)) - start + 540) % 360 - 180;
    }
    assert.ok(toRight >= 20, `tilted right at ${angle} degrees, the swimmer turns right (${toRight} degrees)`);
  }
  await context.close();
});

test('F12 downloads the picture and keeps no copy in the page', async () => {
  const context = await live.browser.newContext({viewport: {width: 1280, height: 640}});
  const page = await openGame(context, live.address);
  const downloading = page.waitForEvent('download');
  await page.keyboard.press('F12');
  const picture = await downloading;
  assert.match(picture.suggestedFilename(), /^coralwick-.*\.png$/);
  const {readFile} = await import('node:fs/promises');
  assert.deepEqual([...(await readFile(await picture.path())).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47], 'a PNG');
  assert.deepEqual(await page.evaluate(() => FS.readdir('/tmp').filter((name) => name.endsWith('.png'))), []);
  await context.close();
});

test('the daily share offers the picture as a JPEG, and the web-page button opens a new tab', async () => {
  const context = await live.browser.newContext({viewport: {width: 1280, height: 640}, hasTouch: true});
  const page = await openGame(context, live.address);
  // Chromium on Linux has no share sheet: the picture is downloaded.
  assert.equal(await page.evaluate(() => typeof navigator.share), 'undefined');
  const downloading = page.waitForEvent('download');
  const [share] = await run(page, 'click-child "content panel" 7', 'wait 0.5', 'state');
  const picture = await downloading;
  assert.match(picture.suggestedFilename(), /\.jpg$/);
  const {readFile} = await import('node:fs/promises');
  assert.deepEqual([...(await readFile(await picture.path())).subarray(0, 3)], [0xff, 0xd8, 0xff], 'a JPEG');
  assert.equal(share.coins, 350, 'the bonus is paid');

  const addresses = [];
  context.on('request', (request) => addresses.push(request.url()));
  const opening = context.waitForEvent('page');
  const web = await widgetCentre(page, 'get wwwButton');
  await page.touchscreen.tap(web.x, web.y);
  await opening;
  await page.waitForTimeout(200);
  assert.ok(addresses.some((a) => /^https?:\/\//.test(a) && !a.startsWith(live.address)), addresses.join(' '));
  await context.close();
});
