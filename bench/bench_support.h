#pragma once
// What the benchmark programs share: a scratch folder for the game's data, the session options every
// benchmark starts the game with (fixed seed, device and day, so runs are comparable), and a full
// tank's saved state.
#include <cstddef>
#include <filesystem>

#include "app/game_session.h"
#include "game/game_context.h"
#include "game/saved_keys.h"
#include "platform/prefs_store.h"
#include "tests/support/temp_folder.h"
#include "ui/catalogue.h"

namespace bench {

// A fresh empty folder made by mkdtemp, removed with everything in it when the object goes.
using ScratchFolder = cw::test::TempFolder;

// The options of a benchmarked session: seed 11, device "bench-device", day 100 of the year, data in
// `dataDir` and `extraFish` more idle fish (`--fish N`).
inline SessionOptions sessionOptions(const std::filesystem::path& dataDir, int extraFish = 0) {
    SessionOptions options;
    options.seed = 11;
    options.dataDir = dataDir;
    options.deviceId = "bench-device";
    options.dayOfYear = 100;
    options.extraFish = extraFish;
    return options;
}

// Writes every good of the shop at its maximum into the saved state of the running session (call it
// after the session is made, before the frames that should show a full tank).
inline void ownEveryGoodAtItsMaximum() {
    for (int item = 0; item < catalogue::goodsCount; ++item)
        gameContext().prefs->writeInt(savedKeys::itemKey(item),
                                      catalogue::goods[std::size_t(item)].maxAllowed);
}

}  // namespace bench
