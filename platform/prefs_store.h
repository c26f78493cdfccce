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
#include <string_view>

#include "platform/file_ops.h"
#include "platform/prefs_file.h"
#include "platform/prefs_key.h"

namespace cw {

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
// - A file that exists but cannot be used (another password, a damaged or truncated file, an unknown
//   format version) is left untouched by `open`, which logs one line under "PREFS" and starts from
//   the defaults; the next `save` first renames it to "<file>.unreadable-<n>" (never deleting or
//   overwriting anything, one log line), then writes the new file.
// - When no key can be had (libsodium does not start, Argon2's memory is not available) every read
//   gives its default and `save` fails without touching the disk.
// - Writes not saved are lost when the store is destroyed.
class EncryptedPreferencesStore final : public PreferencesStore {
public:
    // `files` must outlive the store. `limits` is for new files; a file keeps the limits it was made with.
    explicit EncryptedPreferencesStore(std::filesystem::path file, FileOps& files = realFileOps(),
                                       KeyDerivationLimits limits = defaultKeyDerivationLimits);

    void open(std::string_view password, std::string_view salt) override;
    int readInt(std::string_view key, int fallback) const override;
    void writeInt(std::string_view key, int value) override;
    bool save() override;

    // Files larger than this are not preferences files of this game.
    static constexpr std::size_t maxFileBytes = 1 << 20;

private:
    void startNewFile(std::string_view password, std::string_view salt);
    bool keepUnreadableFileAside();

    std::filesystem::path path_;
    FileOps& files_;
    KeyDerivationLimits newFileLimits_;

    std::optional<SecretKey> key_;
    KeyDerivationLimits limits_;  // those `key_` was derived with
    InstallSalt installSalt_{};
    PrefsContents contents_;
    bool keepAsideBeforeSave_ = false;
};

}  // namespace cw
