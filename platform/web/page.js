// The page's side of the web build, run before the game's code starts. It keeps what the browser tells
// between frames (the device's motion, the history's back) in Module.coralwickPage,
// which the game reads once a frame (platform/web/web_page.cpp), and gives tests and the page the
// console's commands as Module.coralwickConsole(line) -> array of parsed JSON lines.
Module.coralwickPage = {
  motion: null,          // the latest accelerationIncludingGravity in m/s^2, device axes
  screenMotion: null,    // () -> that reading in the screen's axes (below), or null
  backPresses: 0,        // history back steps not yet handed to the game
  wakeLock: null,
  wantWakeLock: false,
  firstFrameAt: null,    // performance.now() when the first frame was drawn
};

(function () {
  var page = Module.coralwickPage;
  if (typeof window === 'undefined' || typeof document === 'undefined') return;  // a worker thread

  window.addEventListener('devicemotion', function (event) {
    var a = event.accelerationIncludingGravity;
    if (a && a.x !== null && a.y !== null && a.z !== null) page.motion = [a.x, a.y, a.z];
  });
  // The sensor reports in the device's own axes (x to the right and y to the top of its natural
  // orientation); the steering is written for x to the right and y to the top of the screen as the
  // player sees it, so a phone turned either way, or turned round, steers alike. The angle is the one
  // the screen's content is turned by now, not at the reading's time.
  page.screenMotion = function () {
    var m = page.motion;
    if (!m) return null;
    var angle = screen.orientation && typeof screen.orientation.angle === 'number' ? screen.orientation.angle
              : typeof window.orientation === 'number' ? window.orientation : 0;
    switch (((Math.round(angle / 90) % 4) + 4) % 4) {
      case 1: return [-m[1], m[0], m[2]];
      case 2: return [-m[0], -m[1], m[2]];
      case 3: return [m[1], -m[0], m[2]];
      default: return m;
    }
  };

  // The browser's back is the phone's back key while the game answers it (a game, a panel, an
  // advertisement): one history entry of our own, the guard, is kept on top then, and a step back from
  // it is counted for the game. On the title screen there is no guard, so back leaves the page as it
  // does everywhere; a guard left over (the game went back to its title) is stepped off at once.
  // A page reloaded on a guard an earlier page pushed takes that entry as its own: stepping back off
  // it would go to the earlier page's entry and load the page again.
  if (history.state && history.state.coralwick) history.replaceState(null, '');
  var guarded = false;
  var steppingOff = false;
  page.setBackWanted = function (wanted) {
    if (steppingOff || wanted === guarded) return;
    if (wanted) {
      history.pushState({coralwick: true}, '');
      guarded = true;
    } else {
      steppingOff = true;
      history.back();
    }
  };
  window.addEventListener('popstate', function () {
    if (steppingOff) steppingOff = false;
    else if (guarded) page.backPresses++;
    guarded = !!(history.state && history.state.coralwick);
  });

  // Motion sensors that need the player's permission (iOS) can only ask for it in a touch's handler.
  var asked = false;
  function askForMotion() {
    if (asked) return;
    asked = true;
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(function () {});
  }
  window.addEventListener('touchend', askForMotion);
  window.addEventListener('pointerup', askForMotion);

  // A wake lock ends whenever the page is hidden; it is asked for again when the page comes back.
  page.requestWakeLock = function () {
    page.wantWakeLock = true;
    if (!navigator.wakeLock || page.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      page.wakeLock = lock;
      lock.addEventListener('release', function () { page.wakeLock = null; });
    }).catch(function () {});
  };
  // Hidden or going away (another tab, the home screen, the tab closing): the game saves at once.
  function hidden() {
    if (Module._coralwick_page_hidden) Module._coralwick_page_hidden();
  }
  window.addEventListener('pagehide', hidden);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (page.wantWakeLock) page.requestWakeLock();
  });
})();

Module.coralwickConsole = function (line) {
  var text = Module.ccall('coralwick_console', 'string', ['string'], [line]);
  return text.split('\n').filter(function (l) { return l.length > 0; }).map(function (l) { return JSON.parse(l); });
};
