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

test('a tap starts a game, a touch drag turns the swimmer, the browser\'s back leaves the game', async () => {
  const context = await live.browser.newContext({viewport: {width: 1280, height: 640}, hasTouch: true});
  const page = await openGame(context, live.address);
  await tapFreeSwim(page);
  assert.equal((await query(page, 'get keyHint')).enabled, true, 'with no motion sensor the keys are named');

  const before = await yaw(page);
  const touch = await context.newCDPSession(page);
  const finger = (type, x, y) =>
    touch.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
  await finger('touchStart', 640, 320);
  for (let step = 1; step <= 8; ++step) await finger('touchMove', 640 + step * 20, 320);
  await waitForTurn(page, before, 'dragging the joystick to the right');
  assert.equal((await query(page, 'state')).joyActive, true);
  await finger('touchEnd');

  await page.goBack();
  await waitForState(page, (s) => s.gameState !== playing, 'the game left');
  assert.equal((await query(page, 'get mainPanel')).activeInTree, true);
  await context.close();
});

test('tilting the device turns the swimmer', async () => {
  const context = await live.browser.newContext({viewport: {width: 1280, height: 640}, hasTouch: true});
  await context.grantPermissions(['accelerometer', 'gyroscope']);
  const page = await context.newPage();
  // The browser's own sensors, emulated; they must be in place before the page listens to them.
  const sensors = await context.newCDPSession(page);
  const read = (type, x, y, z) => sensors.send('Emulation.setSensorOverrideReadings', {type, reading: {xyz: {x, y, z}}});
  for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
    await sensors.send('Emulation.setSensorOverrideEnabled', {enabled: true, type});
    await read(type, 0, 0, 0);
  }
  // Held level, screen up and toward the player: what the game reads at rest.
  await read('accelerometer', 0, 4.9, 8.53);
  await page.goto(live.address + '?seed=3');
  await waitForGame(page);
  await tapFreeSwim(page);
  assert.equal((await query(page, 'get keyHint')).enabled, false, 'a device that tilts is told of no keys');
  const level = await yaw(page);
  await page.waitForTimeout(500);
  assert.ok(turned(level, await yaw(page)) < 5, 'held level, the swimmer keeps its heading');

  await read('accelerometer', -3.27, 4.9, 7.9);  // turned to the right
  await waitForTurn(page, level, 'the device tilted to the right');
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
