#pragma once
// Shared pieces of the preferences tests: cheap key-derivation limits, a store folder on disk, and a
// file-operations wrapper that fails one chosen call.
#include <cerrno>
#include <map>
#include <string>

#include "platform/file_ops.h"
#include "platform/prefs_store.h"
#include "tests/platform/test_support.h"

namespace cw::test {

// Argon2id's smallest work factors keep the many opens of these tests fast; the real ones are
// exercised by PrefsStore.RoundTripWithTheRealLimits and the benchmark.
inline constexpr KeyDerivationLimits cheapLimits{1, 8};
inline constexpr std::string_view devicePassword = "a1b2c3d4e5f60718-device";
inline constexpr std::string_view testSalt = "roroduvttttt";

using Values = std::map<std::string, int>;

inline void writeAll(PreferencesStore& store, const Values& values) {
    for (const auto& [key, value] : values) store.writeInt(key, value);
}

// True when a store opened on `file` through `files` holds exactly `values` for their keys.
inline bool holds(FileOps& files, const std::filesystem::path& file, const Values& values,
                  std::string_view password = devicePassword, std::string_view salt = testSalt) {
    EncryptedPreferencesStore store(file, files, cheapLimits);
    store.open(password, salt);
    for (const auto& [key, value] : values) {
        if (store.readInt(key, value ^ 0x5a5a) != value) return false;
    }
    return true;
}

// Writes `values` into a new store file at `file` and saves it.
inline void makeStoreFile(FileOps& files, const std::filesystem::path& file, const Values& values) {
    EncryptedPreferencesStore store(file, files, cheapLimits);
    store.open(devicePassword, testSalt);
    writeAll(store, values);
    if (!store.save()) throw std::runtime_error("could not make the store file " + file.string());
}

enum class FileCall { createNew, write, sync, close, rename, syncDirectory };

// The real file operations, except that the chosen call fails once (ENOSPC) without doing its work;
// a failed close still releases the handle. Counts every call by kind.
class FailingFileOps final : public FileOps {
public:
    void failNext(FileCall call) { failing_ = call; }
    int calls(FileCall call) const { return counts_.contains(call) ? counts_.at(call) : 0; }

    int createNew(const std::filesystem::path& path) override {
        return fails(FileCall::createNew) ? -1 : real_.createNew(path);
    }
    int openLocked(const std::filesystem::path& path) override { return real_.openLocked(path); }
    bool write(int handle, std::span<const std::uint8_t> bytes) override {
        return !fails(FileCall::write) && real_.write(handle, bytes);
    }
    bool sync(int handle) override { return !fails(FileCall::sync) && real_.sync(handle); }
    bool close(int handle) override {
        const bool failed = fails(FileCall::close);
        return real_.close(handle) && !failed;
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return !fails(FileCall::rename) && real_.rename(from, to);
    }
    bool syncDirectory(const std::filesystem::path& folder) override {
        return !fails(FileCall::syncDirectory) && real_.syncDirectory(folder);
    }
    std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes) override {
        return real_.readFile(path, maxBytes);
    }
    bool remove(const std::filesystem::path& path) override { return real_.remove(path); }
    bool exists(const std::filesystem::path& path) override { return real_.exists(path); }
    std::vector<std::string> namesIn(const std::filesystem::path& folder) override {
        return real_.namesIn(folder);
    }

private:
    bool fails(FileCall call) {
        ++counts_[call];
        if (failing_ != call) return false;
        failing_.reset();
        errno = ENOSPC;
        return true;
    }

    FileOps& real_ = realFileOps();
    std::optional<FileCall> failing_;
    std::map<FileCall, int> counts_;
};

}  // namespace cw::test
