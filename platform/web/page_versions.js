// The page's versions, kept whole by its service worker (sw.js; a page over plain http has none, and
// plays without the offline copy). A page runs one version from its first file to its last:
// - a page that starts anew while a newer version waits starts that one;
// - a version made ready while the game runs is offered on the title screen ("A new version is
//   ready"), where a tap saves the game and restarts into it;
// - a page whose version was replaced under it (another tab started the newer one) saves and
//   restarts too, since the files it would fetch next are the new version's.
// The page sets `saveGame` (returns a promise that ends when the game is written) and `mayOffer`
// (whether the title screen shows and this tab plays), and calls `offer` when either changes.
var pageVersions = (function () {
  var versions = {saveGame: null, mayOffer: null};
  var button = document.getElementById('newVersion');
  var ready = null;  // the service worker of the version that waits
  var restarting = false;

  function saveThen(next) {
    restarting = true;
    versions.offer();
    Promise.resolve(versions.saveGame && versions.saveGame()).then(next, next);
  }

  versions.offer = function () {
    button.hidden = !(ready && !restarting && versions.mayOffer && versions.mayOffer());
  };
  button.addEventListener('click', function () {
    if (!ready || restarting) return;
    var worker = ready;
    saveThen(function () { worker.postMessage('activate'); });
  });

  // Lets the version that waits in, asking again now and then (the browser may have let its worker
  // stop); a page that restarts into it never resolves. Should it not take over (the browser holds
  // it back), the page plays the version that runs, and restarts whenever the new one takes over.
  var askMs = 2000, asks = 5;
  function startWaitingVersion(registration) {
    return new Promise(function (playRunning) {
      var asked = 0;
      function ask() {
        if (restarting) return;
        if (!registration.waiting || asked++ === asks) return playRunning();
        registration.waiting.postMessage('activate');
        setTimeout(ask, askMs);
      }
      if (document.readyState === 'complete') ask();
      else window.addEventListener('load', ask, {once: true});
    });
  }

  // Offers each version made ready from now on (and one held back at the start): not at the first
  // visit, whose first version takes the page at once.
  function watchForNewVersions(registration) {
    function offer(worker) {
      if (!worker || registration.waiting !== worker || !navigator.serviceWorker.controller) return;
      ready = worker;
      versions.offer();
    }
    offer(registration.waiting);
    function watch(worker) {
      if (worker) worker.addEventListener('statechange', function () { if (worker.state === 'installed') offer(worker); });
    }
    watch(registration.installing);  // found while the page was loading
    registration.addEventListener('updatefound', function () { watch(registration.installing); });
    // A page left open is asked about a newer version whenever the player comes back to it.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'visible') registration.update().catch(function () {});
    });
  }

  // Resolves once the game may load; a page that restarts into a newer version never resolves.
  versions.start = function (build) {
    if (!('serviceWorker' in navigator)) return Promise.resolve();
    var workers = navigator.serviceWorker;
    // The first version this page runs under: the one that served it, or, at the very first visit,
    // the one that takes it over once it has kept every file.
    var running = !!workers.controller;
    workers.addEventListener('controllerchange', function () {
      if (running) saveThen(function () { location.reload(); });
      running = true;
    });
    return workers.register('sw.js?build=' + build).then(function (registration) {
      var letIn = registration.waiting && running ? startWaitingVersion(registration) : Promise.resolve();
      return letIn.then(function () { watchForNewVersions(registration); });
    }, function (error) {
      console.warn('The page keeps no offline copy: ' + error.message);
    });
  };
  return versions;
})();
