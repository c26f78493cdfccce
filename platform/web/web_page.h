#pragma once
// The web page around the game: what the browser reports and what the game asks of it, through the
// page's script (platform/web/page.js). Every call runs on the page's main thread.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace cw::web {

// The saved-data folder: `folder` in the virtual file system, kept in the browser's IndexedDB.
// mountSavedFolder starts reading it back; the game may start once savedFolderReady() is true.
void mountSavedFolder(const std::filesystem::path& folder);
bool savedFolderReady();
// Starts writing the folder's changes to IndexedDB.
void persistSavedFolder();

// The device's pull in units of gravity, in the game's convention (a phone lying flat, screen up,
// reads (0, 0, -1)), in the screen's axes as the player sees it (x to the screen's right, y to its
// top, whichever way the phone is turned); none while the browser has reported no motion.
std::optional<Vec3> deviceMotion();
// Steps back through the browser's history since the last call.
int takeBackPresses();
// Whether the browser's back is the game's back key (true) or leaves the page (false, the title
// screen); the page keeps at most one history entry of its own for it.
void setBackWanted(bool wanted);

// Whether the page shows its "Turn your phone" screen (the phone is held upright): the game stands
// still behind it.
bool turnScreenShown();

// The page's pixels per inch (see WebDeviceServices::screenDpi).
float screenDpi();

// Asks the browser to keep the screen on while the page is shown (again after each return to it).
void requestWakeLock();

// Offers a file the game wrote through the browser's share sheet (where `share` and the browser has
// one), else as a download. The page takes its own copy at once. False when the file cannot be read.
bool offerFile(const std::filesystem::path& file, const std::string& type, bool share = true);
// Opens a checked web address in a new tab.
void openInNewTab(const std::string& address);

// Records the moment the first frame was drawn (Module.coralwickPage.firstFrameAt).
void markFirstFrame();
// Tells the page's loading screen that the game begins making its tank (the last, silent step).
void markMaking();
// The page address's query without its '?' ("fish=1000&seed=3"), as the browser has it (still
// percent-encoded).
std::string pageQuery();

}  // namespace cw::web
