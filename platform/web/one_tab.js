// One tab plays at a time. The tab holding the page's Web Lock plays; a tab opened beside it shows
// "Coralwick is open in another tab" with a button that moves the game there: the playing tab answers
// at once that it is saving, saves, stands still with the same notice and lets the lock go. The game is
// taken without waiting only from a tab that never answers (one the browser froze) or never finishes.
// A page without Web Locks (one that is not a secure context, such as plain http on a local network)
// agrees with the other tabs over a BroadcastChannel the same way.
// The page sets `onPlay` (take the saved folder and start or restart the game; returns a promise) and
// `onTake` (save now; returns a promise that ends when the save has been written), then calls start().
Module.coralwickTabs = (function () {
  var name = 'coralwick-saved-folder';
  var answerMs = 500;   // how long a tab without Web Locks waits for a playing tab to answer
  var handOverMs = 4000;  // how long a tab waits for the playing one to answer before taking the game
  var savingMs = 30000;   // how long it then waits for that tab's save; a busy phone can be slow
  var tabs = {playing: false, onPlay: null, onTake: null};
  if (typeof window === 'undefined' || typeof document === 'undefined') return tabs;  // a worker thread

  var locks = navigator.locks || null;
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(name) : null;
  var letGo = null;  // resolves the held lock's promise
  var notice = null;

  function showNotice(show) {
    if (!notice) {
      notice = document.createElement('div');
      notice.id = 'other-tab';
      notice.className = 'screen';
      notice.innerHTML = '<div data-text>Coralwick is open in another tab</div><button type="button" data-text>Play here</button>';
      if (typeof pageTexts !== 'undefined') pageTexts.translate(notice);
      notice.querySelector('button').addEventListener('click', playHere);
      document.body.appendChild(notice);
    }
    notice.hidden = !show;
    notice.querySelector('button').disabled = false;
  }

  function play() {
    tabs.playing = true;
    showNotice(false);
    return tabs.onPlay();
  }

  function standStill() {
    tabs.playing = false;
    if (letGo) letGo();
    letGo = null;
    showNotice(true);
  }

  // Resolves true once the lock is this tab's, false when `options.ifAvailable` and another holds it.
  function takeLock(options) {
    return new Promise(function (granted) {
      locks.request(name, options, function (lock) {
        granted(!!lock);
        if (!lock) return;
        return new Promise(function (release) { letGo = release; });
      }).catch(function (error) {
        // Taken from us by a tab that waited too long for our answer: what we have not saved is lost.
        if (error && error.name === 'AbortError' && tabs.playing) {
          console.warn('TABS: another tab took the game without waiting for this one to save');
          Module.coralwickSaved.release();
          letGo = null;
          standStill();
        } else {
          granted(false);
        }
      });
    });
  }

  // Waits up to `ms` for one of `answers` from another tab; resolves with it, or null.
  function hear(answers, ms) {
    return new Promise(function (done) {
      if (!channel) return setTimeout(done, ms, null);
      var timer = setTimeout(function () { finish(null); }, ms);
      function finish(answer) {
        clearTimeout(timer);
        channel.removeEventListener('message', listen);
        done(answer);
      }
      function listen(event) { if (answers.indexOf(event.data) >= 0) finish(event.data); }
      channel.addEventListener('message', listen);
    });
  }

  function anotherTabPlays() {
    if (locks) return Promise.resolve(false);  // the lock is ours while we play
    var answered = hear(['playing'], answerMs);
    channel && channel.postMessage('ask');
    return answered.then(function (answer) { return answer !== null; });
  }

  if (channel) {
    channel.addEventListener('message', function (event) {
      if (event.data === 'ask' && tabs.playing) channel.postMessage('playing');
      if (event.data !== 'take' || !tabs.playing) return;
      tabs.playing = false;
      channel.postMessage('saving');
      Promise.resolve(tabs.onTake()).then(function () {
        Module.coralwickSaved.release();
        standStill();
        channel.postMessage('released');
      });
    });
  }

  // Asks the playing tab to give the game up. Resolves 'released' once it has saved and let go, or
  // null when it did not answer in time or did not finish its save.
  function askToGiveUp() {
    var answered = hear(['saving', 'released'], handOverMs);
    if (channel) channel.postMessage('take');
    return answered.then(function (answer) {
      return answer === 'saving' ? hear(['released'], savingMs) : answer;
    });
  }

  function playHere() {
    notice.querySelector('button').disabled = true;
    if (tabs.stopWaiting) tabs.stopWaiting();
    tabs.stopWaiting = null;
    var gaveUp = askToGiveUp();
    if (!locks) {
      gaveUp.then(play);
      return;
    }
    var waiting = new AbortController();
    var took = takeLock({signal: waiting.signal});
    // The lock comes once the playing tab lets it go, at the latest a moment after its 'released'.
    var late = gaveUp.then(function (answer) { return answer ? took : 'late'; });
    Promise.race([took, late]).then(function (first) {
      if (first !== 'late') return play();
      waiting.abort();
      return takeLock({steal: true}).then(play);
    });
  }

  // A write found a newer save than this tab's: read it again, and play on unless another tab plays.
  tabs.stale = function () {
    if (!tabs.playing) return;
    anotherTabPlays().then(function (other) { other ? standStill() : play(); });
  };

  // A lock held but no tab answering is a page going away (a reload lets go of it a moment after the
  // new page starts): this one waits for it, and shows the notice only if that takes long.
  tabs.start = function () {
    if (!locks) {
      anotherTabPlays().then(function (other) { other ? standStill() : play(); });
      return;
    }
    takeLock({ifAvailable: true}).then(function (got) {
      if (got) return play();
      var answered = hear(['playing'], answerMs);
      if (channel) channel.postMessage('ask');
      answered.then(function (answer) {
        if (answer) return standStill();
        var waiting = new AbortController();
        var shown = setTimeout(function () { if (!tabs.playing) standStill(); }, handOverMs);
        takeLock({signal: waiting.signal}).then(function (got) {
          clearTimeout(shown);
          if (got) play();
        });
        // A tab that shows the notice may yet be taken by its button: the wait above then gives way.
        tabs.stopWaiting = function () { waiting.abort(); };
      });
    });
  };
  return tabs;
})();
