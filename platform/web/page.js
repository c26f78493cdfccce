// The page's side of the web build, run before the game's code starts. It keeps what the browser tells
// between frames (the device's motion, the history's back) in Module.coralwickPage,
// which the game reads once a frame (platform/web/web_page.cpp), and gives tests and the page the
// console's commands as Module.coralwickConsole(line) -> array of parsed JSON lines.
Module.coralwickPage = {
  motion: null,          // the latest accelerationIncludingGravity in m/s^2, device axes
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

  // The browser's back is the game's back key: one history entry of our own is kept on top, and each
  // step back from it is counted and the entry put back.
  if (!history.state || !history.state.coralwick) history.pushState({coralwick: true}, '');
  window.addEventListener('popstate', function () {
    page.backPresses++;
    history.pushState({coralwick: true}, '');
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
