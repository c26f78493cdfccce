#pragma once
// The game's saved state: 32-bit integers under case-sensitive text keys, kept in an encrypted file.
//
// Contract of every `PreferencesStore`:
// - `open` comes first and once (a second call starts over from what is on disk); before it, reads give
//   the caller's default and `save` fails.
// - Reading never fails the game: a missing key, or a store that could not be read, gives `fallback`.
// - `writeInt` changes memory only; nothing reaches the disk before `save`, which writes every value
//   written so far, and reports false when that did not happen (the values stay in memory and the next
//   `save` tries again from scratch).
// - One thread uses a store.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_ops.h"
#include "platform/prefs_file.h"
#include "platform/prefs_key.h"

namespace cw {

class SaveStatus;

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // `password` and `salt` select the key; the password is a secret and is never logged or stored.
    virtual void open(std::string_view password, std::string_view salt) = 0;
    virtual int readInt(std::string_view key, int fallback) const = 0;
    virtual void writeInt(std::string_view key, int value) = 0;
    virtual bool save() = 0;
};

// The store in one file (format in platform/prefs_file.h): Argon2id key derivation once per `open`,
// XChaCha20-Poly1305 for the whole map at every save, the file replaced atomically (a crash or power
// cut leaves the old or the new values, never a mix).
// - A file that exists but does not open (another password, a damaged or truncated file, an older
//   unknown format, one that cannot be read) is left untouched by `open`, which logs one line under
//   "PREFS". `open` then tries the files kept aside earlier, newest first (the newest `keptFilesTried`):
//   the first that opens with this password is the saved game again. When none does, the store starts
//   from the defaults and the player is told once that the file is kept, under the name it will have.
//   The next `save` renames the file that did not open to "<file>.unreadable-<n>" (n one above the
//   highest kept; nothing is ever overwritten), writes the new file, removes the kept file it came back
//   from (its values are in the new one) and the oldest kept files beyond `keptFilesBound`.
// - A file of a newer format than this build knows is never moved aside nor overwritten: the store
//   runs on the defaults, every `save` fails without touching the disk, and the player is told once.
// - When no key can be had (libsodium does not start, Argon2's memory is not available) every read
//   gives its default and `save` fails without touching the disk.
// - With a SaveStatus given (`reportTo`), every save reports to it under Source::store: "Not saved:
//   <reason>" when it failed, nothing left to tell once it succeeded; `open` clears it (a store just
//   opened holds nothing unsaved) and tells it the lines told once.
// - Writes not saved are lost when the store is destroyed.
class EncryptedPreferencesStore final : public PreferencesStore {
public:
    // `files` must outlive the store. `limits` is for new files; a file keeps the limits it was made with.
    explicit EncryptedPreferencesStore(std::filesystem::path file, FileOps& files = realFileOps(),
                                       KeyDerivationLimits limits = defaultKeyDerivationLimits);

    // `status` must outlive the store.
    void reportTo(SaveStatus& status) { status_ = &status; }

    void open(std::string_view password, std::string_view salt) override;
    int readInt(std::string_view key, int fallback) const override;
    void writeInt(std::string_view key, int value) override;
    bool save() override;

    // Files larger than this are not preferences files of this game.
    static constexpr std::size_t maxFileBytes = 1 << 20;
    // Kept files tried at `open`, and kept at most after a save.
    static constexpr int keptFilesTried = 10;
    static constexpr int keptFilesBound = 10;

private:
    struct KeptFile {
        long number;
        std::filesystem::path path;
    };

    bool openFile(const std::vector<std::uint8_t>& file, std::string_view password, std::string_view salt);
    bool openKeptFile(std::string_view password, std::string_view salt);
    void startNewFile(std::string_view password, std::string_view salt);
    std::vector<KeptFile> keptFiles();  // newest first
    std::filesystem::path nextKeptName();  // empty when none is free
    bool keepUnreadableFileAside();
    void removeSurplusKeptFiles();
    bool refuse(const std::string& reason);

    std::filesystem::path path_;
    FileOps& files_;
    KeyDerivationLimits newFileLimits_;
    SaveStatus* status_ = nullptr;

    std::optional<SecretKey> key_;
    KeyDerivationLimits limits_;  // those `key_` was derived with
    InstallSalt installSalt_{};
    PrefsContents contents_;
    bool keepAsideBeforeSave_ = false;
    bool newerFormat_ = false;        // the file is a newer build's: never saved over
    std::filesystem::path cameBackFrom_;  // the kept file the values came from, removed after a save
};

}  // namespace cw
