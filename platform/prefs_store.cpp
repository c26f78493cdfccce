/*
 * Keeps the decrypted values in memory between open(), which derives the key and fills them, and
 * save(), which seals a copy and replaces the file. The presence of a key decides whether saving
 * is possible at all. A separate flag remembers that an unusable file still sits at the path and
 * has to be renamed before anything is written there.
 */
#include "platform/prefs_store.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace cw {
namespace {

// Enough for any number of unreadable files a player will ever meet, and a bound on the search.
constexpr int maxKeptAsideFiles = 1000;

std::string unusableReason(const std::optional<std::vector<std::uint8_t>>& file,
                           const ParsedPrefsHeader& parsed) {
    if (!file) return "could not be read";
    if (parsed.status == PrefsHeaderStatus::unknownVersion) {
        return "has format version " + std::to_string(parsed.version) + ", which this build does not know";
    }
    // Also reached for a wrong magic or refused parameters, not just for a failed decryption.
    return "does not decipher (another device's key, or a damaged file)";
}

}  // namespace

EncryptedPreferencesStore::EncryptedPreferencesStore(std::filesystem::path file, FileOps& files,
                                                     KeyDerivationLimits limits)
    : path_(std::move(file)), files_(files), newFileLimits_(limits) {}

void EncryptedPreferencesStore::open(std::string_view password, std::string_view salt) {
    // Everything from an earlier open is dropped first, so a failure below leaves defaults and not
    // the previous values.
    key_.reset();
    contents_ = {};
    keepAsideBeforeSave_ = false;

    const std::optional<std::vector<std::uint8_t>> file = files_.readFile(path_, maxFileBytes);
    // An empty result alone does not mean a first start: a file that exists but gave no bytes must
    // go on to be kept aside.
    if (!file && !files_.exists(path_)) {
        startNewFile(password, salt);
        return;
    }
    // A default header has status notPrefsFile, which sends an unread file down the unusable path.
    const ParsedPrefsHeader parsed = file ? parsePrefsHeader(*file) : ParsedPrefsHeader{};
    if (parsed.status == PrefsHeaderStatus::ok) {
        // The salt and limits come from the file, since other ones would give a different key.
        key_ = SecretKey::derive(password, salt, parsed.header.installSalt, parsed.header.limits);
        if (!key_) {
            // The file may well be sound: without a key it is neither read nor replaced.
            logLine("PREFS", "no key could be derived; using defaults and not saving");
            return;
        }
        limits_ = parsed.header.limits;
        installSalt_ = parsed.header.installSalt;
        if (std::optional<PrefsContents> contents = openPrefsFile(*file, *key_)) {
            contents_ = std::move(*contents);
            return;
        }
        // The new file reuses this header's salt and limits, so the key derived above serves it.
    }
    keepAsideBeforeSave_ = true;
    logLine("PREFS", path_.filename().string() + " " + unusableReason(file, parsed) +
                         "; using defaults, it will be kept aside at the next save");
    // A key is present here only when the header was sound but the contents did not open.
    if (!key_) startNewFile(password, salt);
}

void EncryptedPreferencesStore::startNewFile(std::string_view password, std::string_view salt) {
    limits_ = newFileLimits_;
    installSalt_ = randomInstallSalt();
    key_ = SecretKey::derive(password, salt, installSalt_, limits_);
    if (!key_) logLine("PREFS", "no key could be derived; using defaults and not saving");
}

int EncryptedPreferencesStore::readInt(std::string_view key, int fallback) const {
    const auto found = contents_.values.find(key);
    return found == contents_.values.end() ? fallback : found->second;
}

void EncryptedPreferencesStore::writeInt(std::string_view key, int value) {
    contents_.values.insert_or_assign(std::string(key), value);
}

bool EncryptedPreferencesStore::save() {
    if (!key_) return false;
    // Renaming comes before the replacement, which would otherwise overwrite the unreadable file.
    if (keepAsideBeforeSave_ && !keepUnreadableFileAside()) return false;
    // The count moves on in a copy. With generation 4 in memory the file gets 5, and a failed
    // write leaves 4, so the retry writes 5 again.
    PrefsContents next{contents_.generation + 1, contents_.values};
    if (!replaceFileAtomically(files_, path_, sealPrefsFile(limits_, installSalt_, next, *key_)))
        return false;
    contents_.generation = next.generation;
    return true;
}

bool EncryptedPreferencesStore::keepUnreadableFileAside() {
    std::filesystem::path aside;
    // Takes the lowest free number: with -1 and -3 present, the file becomes -2.
    for (int n = 1; n <= maxKeptAsideFiles && aside.empty(); ++n) {
        std::filesystem::path candidate = path_;
        candidate += ".unreadable-" + std::to_string(n);
        if (!files_.exists(candidate)) aside = std::move(candidate);
    }
    if (aside.empty()) {
        logLine("PREFS",
                "not saved: no free name to keep the unreadable " + path_.filename().string() + " aside");
        return false;
    }
    // The folder sync of the save that follows makes this rename durable together with its own.
    if (!files_.rename(path_, aside)) {
        // ENOENT means the file has vanished since open(), so there is nothing to keep and the
        // save may go on.
        if (errno != ENOENT) {
            logLine("PREFS", "not saved: could not keep the unreadable " + path_.filename().string() +
                                 " aside (" + std::strerror(errno) + ")");
            return false;
        }
    } else {
        logLine("PREFS", "kept the unreadable " + path_.filename().string() + " aside as " +
                             aside.filename().string());
    }
    // Cleared even if the write that follows fails, because the path no longer holds the old file
    // and a retry must not look for it.
    keepAsideBeforeSave_ = false;
    return true;
}

}  // namespace cw
