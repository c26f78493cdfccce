#pragma once
// What the player is told about the saved game: whether it is being kept, and why not.
//
// More than one thing can keep the game from being saved: the store's own file (the disk is full, the
// data folder is gone) and, in a browser, the page's storage behind that file (no IndexedDB, a quota,
// site data cleared). Each reports under its own source, with the whole line the player reads:
//
//     status.notSaved(SaveStatus::Source::browserStorage, "Progress is not kept in this browser window");
//     status.saved(SaveStatus::Source::browserStorage);   // once a write-through succeeded again
//
// The game is saved when no source reports a problem; while one does, its line stays on screen (the
// store's first, then the browser's). A run that ends while not saved says so and exits with a status of
// its own (app/main.cpp). Lines told once (a saved game that could not be read and is kept aside) are
// queued for the screen and taken by the one view that shows them.
//
// Any thread may report: on a phone the app's background save runs on the system's thread.
#include <array>
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/phrase.h"

namespace cw {

class SaveStatus {
public:
    enum class Source { store, browserStorage };

    // `source` could not keep the game; `notice` is the line the player sees until it reports `saved`.
    void notSaved(Source source, Phrase notice);
    void saved(Source source);
    // A line the player sees once, for a while.
    void tellOnce(Phrase notice);

    // The line shown while the game is not saved; an empty pattern when every source saves.
    Phrase notSavedNotice() const;
    // The oldest line told once and not yet shown, removed from the queue; an empty pattern when none.
    Phrase takeOnceNotice();

private:
    mutable std::mutex mutex_;
    std::array<Phrase, 2> problems_;  // by source; an empty pattern: that source saves
    std::deque<Phrase> onceNotices_;
};

// The reason a save failed with the system's error `error`, in English, as the player reads it after
// "Not saved: " ("the disk is full").
std::string saveFailureReason(int error);
// "Not saved: <reason>", the reason looked up in the player's language.
Phrase notSavedBecause(std::string reason);

}  // namespace cw
