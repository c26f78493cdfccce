/*
 * Sums the folder up as text and compares that with the text of the previous call. A folder that
 * cannot be opened reads as empty.
 */
#include "app/saved_folder_watch.h"

#include <sys/stat.h>

#include <set>

namespace fs = std::filesystem;

std::string SavedFolderWatch::look() const {
    std::error_code ec;
    std::set<std::string> entries;  // in name order, whatever order the folder lists them in
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat status {};
        // Skips an entry that vanished after it was listed.
        if (::lstat(it->path().c_str(), &status) != 0) continue;
        // The inode number exposes a replacement even when size and time are equal.
        entries.insert(it->path().filename().string() + ' ' + std::to_string(status.st_ino) + ' ' +
                       std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
                       std::to_string(status.st_mtim.tv_nsec));
    }
    std::string signature;
    for (const std::string& entry : entries) signature += entry + '\n';
    return signature;
}

bool SavedFolderWatch::changed() {
    std::string now = look();
    if (now == last_) return false;
    last_ = std::move(now);
    return true;
}
