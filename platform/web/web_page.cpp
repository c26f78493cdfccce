/*
 * Joins the C++ game to the page's script: the EM_JS functions read or change objects hung on
 * Module, and the functions of cw::web wrap them in C++ types. The state stays on the page's side,
 * so each query asks the page afresh. Numbers and flags cross as plain values, several results
 * through pointers into the WebAssembly memory, and text for C++ as a malloc'd UTF-8 buffer that
 * the C++ caller copies and frees. mountSavedFolder hooks the saved folder up to the tab logic
 * before it starts that logic.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/phrase.h"

namespace cw::web {
namespace {

// clang-format off
EM_JS(void, jsMountSavedFolder, (const char* folder), {
  var page = Module.coralwickPage;
  var saved = Module.coralwickSaved;
  var tabs = Module.coralwickTabs;
  saved.folder = UTF8ToString(folder);
  FS.mkdirTree(saved.folder);
  page.savedFolderReady = false;
  tabs.onPlay = function () {
    // Lowered before the claim starts, so the game sees the folder as not ready until the promise
    // resolves; a claim that is rejected leaves it so.
    page.savedFolderReady = false;
    return saved.claim(function () { Module._coralwick_leave_saved_folder(); })
        .then(function () { page.savedFolderReady = true; });
  };
  tabs.onTake = function () {
    // Runs before saved.writing is read, so that a write begun during this call can be the one
    // handed back to the tab logic.
    Module._coralwick_page_hidden();
    return saved.writing;
  };
  saved.onStale = tabs.stale;
  tabs.start();
});

EM_JS(int, jsSavedFolderReady, (), { return Module.coralwickPage.savedFolderReady ? 1 : 0; });
EM_JS(int, jsPlayingInThisTab, (), { return Module.coralwickTabs.playing ? 1 : 0; });
EM_JS(void, jsPersistSavedFolder, (), { Module.coralwickSaved.write(); });
EM_JS(int, jsSavedFolderChanges, (), { return Module.coralwickSaved.changes; });

// The problem's name (malloc'd, empty when stored); `lost` is set to 1 once the folder was not kept.
EM_JS(char*, jsSavedFolderState, (int* lost), {
  var saved = Module.coralwickSaved;
  HEAP32[lost >> 2] = saved.kept ? 0 : 1;
  var size = lengthBytesUTF8(saved.problem) + 1;
  var text = _malloc(size);
  stringToUTF8(saved.problem, text, size);
  return text;
});

// Does nothing in a browser without navigator.storage.persist, and a rejected request is
// swallowed: the game plays on either way.
EM_JS(void, jsKeepSavedFolderForGood, (), {
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().then(function (granted) {
      if (!granted) console.warn('STORAGE: the browser may still clear the saved game when it needs room');
    }, function () {});
});

// Fills three floats at `out` and returns 1, or returns 0 and leaves them untouched. The shift by
// 2 turns a byte address into an index of 4-byte floats.
EM_JS(int, jsDeviceMotion, (float* out), {
  var m = Module.coralwickPage.screenMotion();
  if (!m) return 0;
  HEAPF32[(out >> 2) + 0] = m[0];
  HEAPF32[(out >> 2) + 1] = m[1];
  HEAPF32[(out >> 2) + 2] = m[2];
  return 1;
});

// Reading and zeroing happen in one run of script, so no press can arrive between them and be lost
// or counted twice.
EM_JS(int, jsTakeBackPresses, (), {
  var page = Module.coralwickPage;
  var n = page.backPresses;
  page.backPresses = 0;
  return n;
});

EM_JS(int, jsTurnScreenShown, (), { return Module.turnScreenShown ? 1 : 0; });

EM_JS(void, jsSetBackWanted, (int wanted), { Module.coralwickPage.setBackWanted(!!wanted); });

// The early return lets onTitleShown run only on a real change, so the game may repeat the same
// value without cost.
EM_JS(void, jsSetTitleShown, (int shown), {
  var page = Module.coralwickPage;
  if (page.titleShown === !!shown) return;
  page.titleShown = !!shown;
  if (page.onTitleShown) page.onTitleShown();
});

// A phone with a pixel ratio of 3 gives 160 * 3 = 480; a desktop screen with a ratio of 1 gives
// 96. A missing ratio counts as 1.
EM_JS(float, jsScreenDpi, (), {
  var finger = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  return (finger ? 160 : 96) * (window.devicePixelRatio || 1);
});

EM_JS(void, jsRequestWakeLock, (), { Module.coralwickPage.requestWakeLock(); });

// Returns 0 only when the file cannot be read. Sharing finishes later, so 1 means that the offer
// was started, not that the player accepted it.
EM_JS(int, jsOfferFile, (const char* pathText, const char* typeText, int share), {
  var path = UTF8ToString(pathText);
  var type = UTF8ToString(typeText);
  var bytes;
  try {
    bytes = FS.readFile(path);  // a copy, so it outlives a change of the file
  } catch (e) {
    return 0;
  }
  var name = path.substring(path.lastIndexOf('/') + 1);
  var file = new File([bytes], name, {type: type});
  function download() {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download may still be reading from the object URL after click() returns, so the URL is
    // released a minute later; without the release the page would hold the bytes until it closes.
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }
  if (share && navigator.canShare && navigator.canShare({files: [file]})) {
    navigator.share({files: [file]}).catch(function (e) {
      // The player closing the sheet is an answer; a refusal (no recent touch, say) gets the download.
      if (e && e.name !== 'AbortError') download();
    });
  } else {
    download();
  }
  return 1;
});

EM_JS(void, jsOpenInNewTab, (const char* address), {
  window.open(UTF8ToString(address), '_blank', 'noopener');
});

// The null check keeps the first time, so calling this again on later frames changes nothing.
EM_JS(void, jsMarkFirstFrame, (), {
  var page = Module.coralwickPage;
  if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
});

EM_JS(void, jsMarkMaking, (), { if (Module.coralwickPage.onMaking) Module.coralwickPage.onMaking(); });

// A bare "?" has length 1 and counts as no query; the result is then an empty string, still
// malloc'd.
EM_JS(char*, jsPageQuery, (), {
  var query = location.search.length > 1 ? location.search.substring(1) : '';
  var size = lengthBytesUTF8(query) + 1;
  var text = _malloc(size);
  stringToUTF8(query, text, size);
  return text;
});
// clang-format on

}  // namespace

void mountSavedFolder(const std::filesystem::path& folder) { jsMountSavedFolder(folder.c_str()); }
bool savedFolderReady() { return jsSavedFolderReady() != 0; }
bool playingInThisTab() { return jsPlayingInThisTab() != 0; }
void persistSavedFolder() { jsPersistSavedFolder(); }

int savedFolderChanges() { return jsSavedFolderChanges(); }

// Fetches the problem's name and the lost flag in one call, so both describe the same moment.
SavedFolderState savedFolderState() {
    int lost = 0;
    char* text = jsSavedFolderState(&lost);
    const std::string problem(text);
    std::free(text);
    // The page names what failed (platform/web/saved_folder.js); the player reads it in words.
    std::string reason;
    // A name other than "full" and "cleared" falls through to the general wording, so a new kind
    // of failure still reaches the player.
    if (problem == "full") reason = playerText("the browser's storage for this page is full");
    else if (problem == "cleared") reason = playerText("this page's stored data was cleared");
    else if (!problem.empty()) reason = playerText("the browser's storage failed");
    return {reason, lost != 0};
}

void keepSavedFolderForGood() { jsKeepSavedFolderForGood(); }

std::optional<Vec3> deviceMotion() {
    float reading[3];
    // `reading` is uninitialised until the page fills it, so it must not be used when the call
    // returns 0.
    if (!jsDeviceMotion(reading)) return std::nullopt;
    // The browser reports the push that holds the device up (+z when it lies screen up); the game reads
    // the pull of gravity, in g, as a phone's accelerometer API gives it.
    constexpr float standardGravity = 9.80665f;
    // Lying screen up, the browser reports about (0, 0, 9.81); negated and divided this becomes
    // about (0, 0, -1).
    return Vec3(-reading[0], -reading[1], -reading[2]) / standardGravity;
}

int takeBackPresses() { return jsTakeBackPresses(); }
void setBackWanted(bool wanted) { jsSetBackWanted(wanted ? 1 : 0); }
void setTitleShown(bool shown) { jsSetTitleShown(shown ? 1 : 0); }
bool turnScreenShown() { return jsTurnScreenShown() != 0; }
float screenDpi() { return jsScreenDpi(); }
void requestWakeLock() { jsRequestWakeLock(); }

bool offerFile(const std::filesystem::path& file, const std::string& type, bool share) {
    return jsOfferFile(file.c_str(), type.c_str(), share ? 1 : 0) != 0;
}

void openInNewTab(const std::string& address) { jsOpenInNewTab(address.c_str()); }
void markFirstFrame() { jsMarkFirstFrame(); }
void markMaking() { jsMarkMaking(); }

std::string pageQuery() {
    char* text = jsPageQuery();
    std::string query(text);
    std::free(text);
    return query;
}

}  // namespace cw::web
