#include "platform/data_folder.h"

#include <SDL.h>

#include <system_error>

namespace cw {
namespace {

namespace fs = std::filesystem;

// Not logged here: the caller shows the one sentence (the game stops its start with it).
DataFolder failure(std::string text) { return {{}, std::move(text)}; }

DataFolder prepare(const fs::path& wanted) {
    std::error_code ec;
    const fs::path folder = fs::absolute(wanted, ec);
    if (ec) return failure("data folder " + wanted.string() + ": " + ec.message());
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            return failure("data folder " + folder.string() +
                           " exists but is not a folder; remove it or pass another --data-dir");
        }
        return {folder, {}};
    }
    fs::create_directories(folder, ec);
    if (ec) return failure("cannot create data folder " + folder.string() + ": " + ec.message());
    // Only the owner reads the player's store and the device identifier.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return failure("cannot restrict data folder " + folder.string() + ": " + ec.message());
    return {folder, {}};
}

}  // namespace

DataFolder openDataFolder(const std::optional<fs::path>& overrideDir) {
    if (overrideDir) {
        if (overrideDir->empty()) return failure("--data-dir needs a folder name");
        return prepare(*overrideDir);
    }
    char* prefPath = SDL_GetPrefPath(nullptr, "Coralwick");
    if (!prefPath) return failure(std::string("no data folder for Coralwick: ") + SDL_GetError());
    fs::path folder(prefPath);
    SDL_free(prefPath);
    return prepare(folder);
}

}  // namespace cw
