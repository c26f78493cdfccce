#pragma once
// The web page around the game: what the browser reports and what the game asks of it, through the
// page's script (platform/web/page.js). Every call runs on the page's main thread.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace cw::web {

// The saved-data folder: `folder` in the virtual file system, kept in the browser's IndexedDB
// (platform/web/saved_folder.js) by the one tab that plays (platform/web/one_tab.js).
// mountSavedFolder finds out whether this tab plays and reads the folder back; the game may start once
// savedFolderReady() is true. When another tab takes the game, this one stands still
// (playingInThisTab() false); taken back, the page calls coralwick_leave_saved_folder, reads the
// folder again and savedFolderReady() is true once more, for a new game on what was read.
void mountSavedFolder(const std::filesystem::path& folder);
bool savedFolderReady();
bool playingInThisTab();
// Starts writing the folder's changes to IndexedDB; a write that fails is tried again by the page.
void persistSavedFolder();

// How the folder is kept in the browser.
struct SavedFolderState {
    std::string problem;  // why the latest change is not stored, as the player reads it after
                          // "Not saved: " (a write is owed and tried again); empty when it is stored
    bool lost = false;    // the browser did not keep the folder at some point of this visit
};
// Counts the changes of the state, so that a frame reads it only when it moved.
int savedFolderChanges();
SavedFolderState savedFolderState();
// Asks the browser not to clear the saved folder when it needs room.
void keepSavedFolderForGood();

// The device's pull in units of gravity, in the game's convention (a phone lying flat, screen up,
// reads (0, 0, -1)), in the screen's axes as the player sees it (x to the screen's right, y to its
// top, whichever way the phone is turned); none while the browser has reported no motion.
std::optional<Vec3> deviceMotion();
// Steps back through the browser's history since the last call.
int takeBackPresses();
// Whether the browser's back is the game's back key (true) or leaves the page (false, the title
// screen); the page keeps at most one history entry of its own for it.
void setBackWanted(bool wanted);
// Tells the page whether the title screen is shown (where a new version of the page is offered).
void setTitleShown(bool shown);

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
