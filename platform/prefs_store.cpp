/*
 * Holds the saved values as a map in memory and moves them to and from one encrypted file. Opening
 * settles on the file's own contents, those of a file kept aside earlier, or an empty map with a
 * new salt; it reads the disk without changing it and leaves flags that tell the next save what to
 * do with what it found. Saving moves an unreadable file out of the way, then seals the whole map
 * under the key that opening derived. Reading and writing values touch the map alone, so they work
 * without a key too.
 */
#include "platform/prefs_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "platform/save_status.h"

namespace cw {
namespace {

// An unknown version that gets this far is a lower one, since open() has already returned for a
// higher one. A wrong magic, bad parameters and a failed decipher share the last wording.
std::string unusableReason(const std::optional<std::vector<std::uint8_t>>& file,
                           const ParsedPrefsHeader& parsed) {
    if (!file) return "could not be read";
    if (parsed.status == PrefsHeaderStatus::unknownVersion) {
        return "has format version " + std::to_string(parsed.version) + ", which this build does not know";
    }
    return "does not decipher (another device's key, or a damaged file)";
}

// A bare file name has an empty parent path, which names no folder to list, so the current folder
// stands in for it.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The number of a kept file's name "<store>.unreadable-<n>", or 0 when `name` is no such name.
long keptNumber(const std::string& name, const std::string& prefix) {
    // At most nine digits are taken, so the number stays within 999999999 and fits a 32-bit long
    // with room to add one.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.rfind(prefix, 0) != 0) return 0;
    long number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        // For "12" the first digit gives 1 and the second 1 * 10 + 2 = 12.
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

EncryptedPreferencesStore::EncryptedPreferencesStore(std::filesystem::path file, FileOps& files,
                                                     KeyDerivationLimits limits)
    : path_(std::move(file)), files_(files), newFileLimits_(limits) {}

void EncryptedPreferencesStore::open(std::string_view password, std::string_view salt) {
    // Everything from a former open goes first, so each early return below leaves an empty map and
    // no key: reads give their fallback and save() refuses.
    key_.reset();
    contents_ = {};
    keepAsideBeforeSave_ = false;
    newerFormat_ = false;
    cameBackFrom_.clear();
    if (status_) status_->saved(SaveStatus::Source::store);

    const std::string name = path_.filename().string();
    const std::optional<std::vector<std::uint8_t>> file = files_.readFile(path_, maxFileBytes);
    // A file that is there but gave no bytes must still be kept aside, so a failed read is told
    // apart from a missing file.
    const bool there = file || files_.exists(path_);
    // Without bytes the status stays at its default, notPrefsFile, and both branches below are
    // passed over.
    const ParsedPrefsHeader parsed = file ? parsePrefsHeader(*file) : ParsedPrefsHeader{};
    if (parsed.status == PrefsHeaderStatus::unknownVersion && parsed.version > prefsFormatVersion) {
        // A newer build's saved game stays as it is, so that build still finds it.
        newerFormat_ = true;
        logLine("PREFS", name + " has format version " + std::to_string(parsed.version) +
                             ", made by a newer build; using defaults and not saving over it");
        if (status_)
            status_->tellOnce(Phrase("Your saved game was made by a newer Coralwick: it is kept, and this game is not saved"));
        return;
    }
    if (parsed.status == PrefsHeaderStatus::ok) {
        // The key depends on the salt and the limits, so they come from this file's header and not
        // from newFileLimits_.
        key_ = SecretKey::derive(password, salt, parsed.header.installSalt, parsed.header.limits);
        if (!key_) {
            // The file may well be sound: without a key it is neither read nor replaced.
            logLine("PREFS", "no key could be derived; using defaults and not saving");
            return;
        }
        // The limits and salt are taken over together with the key they made: save() writes them
        // into the new header, and the next open derives the key from there.
        if (std::optional<PrefsContents> contents = openPrefsFile(*file, *key_)) {
            limits_ = parsed.header.limits;
            installSalt_ = parsed.header.installSalt;
            contents_ = std::move(*contents);
            return;
        }
        key_.reset();
    }
    // False on a first run, when there is nothing to keep aside and nothing to tell the player. It
    // is set before the kept files are tried, so the file that failed is moved aside even when one
    // of them opens.
    keepAsideBeforeSave_ = there;
    const std::string reason = unusableReason(file, parsed);
    if (openKeptFile(password, salt)) {
        if (there) logLine("PREFS", name + " " + reason + "; it will be kept aside at the next save");
        return;
    }
    if (there) {
        // The name is a forecast: the save works it out again, and a file that takes it in the
        // meantime shifts the number.
        const std::string aside = nextKeptName().filename().string();  // empty in a folder past reading
        logLine("PREFS", name + " " + reason + "; using defaults, it will be kept aside as " + aside +
                             " at the next save");
        if (status_)
            status_->tellOnce(Phrase("Your saved game could not be read; it is kept as {file}").with("file", aside));
    }
    startNewFile(password, salt);
}

// A kept file that opens with this password is the player's saved game (a run under another
// identifier, or a crash between keeping a file aside and writing the new one, left it there).
bool EncryptedPreferencesStore::openKeptFile(std::string_view password, std::string_view salt) {
    std::vector<KeptFile> kept = keptFiles();
    // The list is newest first, so the cut drops the oldest. Each try may cost a whole Argon2id
    // derivation, as every file carries its own salt, and the cap bounds the time spent here.
    if (kept.size() > keptFilesTried) kept.resize(keptFilesTried);
    for (const KeptFile& candidate : kept) {
        const std::optional<std::vector<std::uint8_t>> file = files_.readFile(candidate.path, maxFileBytes);
        if (!file) continue;
        const ParsedPrefsHeader parsed = parsePrefsHeader(*file);
        if (parsed.status != PrefsHeaderStatus::ok) continue;
        // The key stays local until the contents have opened, so a candidate that fails leaves the
        // members as open() reset them.
        std::optional<SecretKey> key =
            SecretKey::derive(password, salt, parsed.header.installSalt, parsed.header.limits);
        if (!key) continue;
        std::optional<PrefsContents> contents = openPrefsFile(*file, *key);
        if (!contents) continue;
        key_ = std::move(key);
        limits_ = parsed.header.limits;
        installSalt_ = parsed.header.installSalt;
        contents_ = std::move(*contents);
        cameBackFrom_ = candidate.path;
        logLine("PREFS", "the saved game is back from " + candidate.path.filename().string());
        return true;
    }
    return false;
}

void EncryptedPreferencesStore::startNewFile(std::string_view password, std::string_view salt) {
    limits_ = newFileLimits_;
    // Nothing is written yet; the salt waits in memory for the first save, which seals generation
    // 1 because the contents were reset to 0.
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
    if (newerFormat_) return refuse(playerText("the saved game was made by a newer Coralwick"));
    if (!key_) return refuse(playerText("no key for the saved game could be made"));
    // The unreadable file must be out of the way before the write below, which would replace it.
    if (keepAsideBeforeSave_ && !keepUnreadableFileAside()) return refuse(saveFailureReason(errno));
    // The raised generation lives in a copy until the write has succeeded. From generation 4 a
    // save seals 5; if it fails, memory still says 4 and the next try seals 5 again.
    PrefsContents next{contents_.generation + 1, contents_.values};
    if (!replaceFileAtomically(files_, path_, sealPrefsFile(limits_, installSalt_, next, *key_)))
        return refuse(saveFailureReason(errno));
    // The kept file is removed after the write, since until then it is the one place on disk
    // holding these values. If its removal fails, the path stays set and the next save tries
    // again.
    contents_.generation = next.generation;
    // The values of the kept file it came back from are in the new file now.
    if (!cameBackFrom_.empty() && files_.remove(cameBackFrom_)) cameBackFrom_.clear();
    removeSurplusKeptFiles();
    if (status_) status_->saved(SaveStatus::Source::store);
    return true;
}

bool EncryptedPreferencesStore::refuse(const std::string& reason) {
    if (status_) status_->notSaved(SaveStatus::Source::store, notSavedBecause(reason));
    return false;
}

std::vector<EncryptedPreferencesStore::KeptFile> EncryptedPreferencesStore::keptFiles() {
    const std::string prefix = path_.filename().string() + ".unreadable-";
    std::vector<KeptFile> kept;
    for (const std::string& name : files_.namesIn(folderOf(path_)))
        if (const long number = keptNumber(name, prefix); number > 0)
            kept.push_back({number, folderOf(path_) / name});
    // Sorted by number, because as text "-9" would come after "-10".
    std::sort(kept.begin(), kept.end(), [](const KeptFile& a, const KeptFile& b) { return a.number > b.number; });
    return kept;
}

// One above the highest kept number; a name taken by something else (or that cannot be told free) is
// passed over, a bounded number of times.
std::filesystem::path EncryptedPreferencesStore::nextKeptName() {
    const std::vector<KeptFile> kept = keptFiles();
    // Gaps are not filled: with 1, 2 and 5 kept, the next is 6, so a higher number means kept
    // later.
    const long first = kept.empty() ? 1 : kept.front().number + 1;
    for (long number = first; number < first + 100; ++number) {
        std::filesystem::path candidate = path_;
        candidate += ".unreadable-" + std::to_string(number);
        if (!files_.exists(candidate)) return candidate;
    }
    return {};
}

bool EncryptedPreferencesStore::keepUnreadableFileAside() {
    const std::filesystem::path aside = nextKeptName();
    if (aside.empty()) {
        logLine("PREFS", "not saved: no name is free to keep the unreadable " + path_.filename().string() + " aside");
        // save() turns errno into the reason the player reads, so this failure without a system
        // call sets one itself.
        errno = EEXIST;
        return false;
    }
    // The folder sync of the save that follows makes this rename durable together with its own.
    if (!files_.rename(path_, aside)) {
        // A file that has vanished since open() leaves nothing to keep, and the save goes on.
        if (errno != ENOENT) {
            // Logging may change errno, so it is held here and put back for save().
            const int error = errno;
            logLine("PREFS", "not saved: could not keep the unreadable " + path_.filename().string() +
                                 " aside (" + std::strerror(error) + ")");
            errno = error;
            return false;
        }
    } else {
        logLine("PREFS", "kept the unreadable " + path_.filename().string() + " aside as " +
                             aside.filename().string());
    }
    // Without this the next save would move the good file just written aside as unreadable.
    keepAsideBeforeSave_ = false;
    return true;
}

// Saving never stops for lack of a name, and the folder does not fill with them: the oldest go.
void EncryptedPreferencesStore::removeSurplusKeptFiles() {
    const std::vector<KeptFile> kept = keptFiles();
    int removed = 0;
    // With 12 files kept, indexes 10 and 11 go, the two oldest. The file the values came from is
    // passed over, as save() handles its removal.
    for (std::size_t i = keptFilesBound; i < kept.size(); ++i)
        if (kept[i].path != cameBackFrom_ && files_.remove(kept[i].path)) ++removed;
    if (removed > 0)
        logLine("PREFS", "removed the " + std::to_string(removed) + " oldest kept files beyond the newest " +
                             std::to_string(keptFilesBound));
}

}  // namespace cw
