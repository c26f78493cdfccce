#pragma once
// A file system in memory that knows what a power cut could leave behind.
//
// One folder. File data counts as on the device only once its file is synced, and creations, renames
// and removals only once the folder is synced. `statesAfterPowerCut` lists every combination a cut at
// this moment could leave: each unsynced file with none, some or all of its unsynced writes (the last
// of them possibly torn in half), and each run of unsynced folder changes with any leading part of it
// applied, in order. `cutPowerAfter(n)` makes every change after the n-th one fail (EIO) and do nothing.
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_ops.h"

namespace cw::test {

using Bytes = std::vector<std::uint8_t>;
using FolderState = std::map<std::string, Bytes>;  // file name -> content

class MemoryFileOps final : public FileOps {
public:
    explicit MemoryFileOps(const FolderState& durable = {}) {
        for (const auto& [name, content] : durable) {
            auto inode = std::make_shared<Inode>();
            inode->durable = content;
            names_[name] = inode;
        }
        durableNames_ = names_;
    }

    void cutPowerAfter(int changes) { changesLeft_ = changes; }
    int changesMade() const { return changesMade_; }

    // The folder as the running program sees it.
    FolderState current() const {
        FolderState state;
        for (const auto& [name, inode] : names_) state[name] = inode->content();
        return state;
    }

    std::vector<FolderState> statesAfterPowerCut() const {
        std::vector<FolderState> states;
        for (std::size_t applied = 0; applied <= pendingChanges_.size(); ++applied) {
            Names names = durableNames_;
            for (std::size_t i = 0; i < applied; ++i) pendingChanges_[i](names);
            addContentCombinations(
                std::vector<std::pair<std::string, std::shared_ptr<Inode>>>(names.begin(), names.end()), 0,
                {}, states);
        }
        return states;
    }

    int createNew(const std::filesystem::path& path) override {
        const std::string name = path.filename().string();
        if (names_.contains(name)) {
            errno = EEXIST;
            return -1;
        }
        if (!change()) return -1;
        auto inode = std::make_shared<Inode>();
        names_[name] = inode;
        pendingChanges_.push_back([name, inode](Names& names) { names[name] = inode; });
        handles_[nextHandle_] = inode;
        return nextHandle_++;
    }
    bool write(int handle, std::span<const std::uint8_t> bytes) override {
        if (!change()) return false;
        handles_.at(handle)->unsynced.emplace_back(bytes.begin(), bytes.end());
        return true;
    }
    bool sync(int handle) override {
        if (!change()) return false;
        Inode& inode = *handles_.at(handle);
        inode.durable = inode.content();
        inode.unsynced.clear();
        return true;
    }
    bool close(int handle) override {
        const bool done = change();
        handles_.erase(handle);
        return done;
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const std::string source = from.filename().string(), target = to.filename().string();
        if (!names_.contains(source)) return failWith(ENOENT);
        if (!change()) return false;
        auto rename = [source, target](Names& names) {
            if (auto found = names.find(source); found != names.end()) {
                names[target] = found->second;
                names.erase(source);
            }
        };
        rename(names_);
        pendingChanges_.push_back(rename);
        return true;
    }
    bool syncDirectory(const std::filesystem::path&) override {
        if (!change()) return false;
        durableNames_ = names_;
        pendingChanges_.clear();
        return true;
    }
    std::optional<Bytes> readFile(const std::filesystem::path& path, std::size_t maxBytes) override {
        const auto found = names_.find(path.filename().string());
        if (found == names_.end()) {
            errno = ENOENT;
            return std::nullopt;
        }
        Bytes content = found->second->content();
        if (content.size() > maxBytes) {
            errno = EFBIG;
            return std::nullopt;
        }
        return content;
    }
    bool remove(const std::filesystem::path& path) override {
        const std::string name = path.filename().string();
        if (!names_.contains(name)) return true;
        if (!change()) return false;
        names_.erase(name);
        pendingChanges_.push_back([name](Names& names) { names.erase(name); });
        return true;
    }
    bool exists(const std::filesystem::path& path) override {
        return names_.contains(path.filename().string());
    }
    std::vector<std::string> namesIn(const std::filesystem::path&) override {
        std::vector<std::string> names;
        for (const auto& [name, inode] : names_) names.push_back(name);
        return names;
    }
    // One process only: the lock is always had, and a handle that writes nothing.
    int openLocked(const std::filesystem::path&) override { return nextHandle_++; }

private:
    struct Inode {
        Bytes durable;
        std::vector<Bytes> unsynced;
        Bytes content() const {
            Bytes all = durable;
            for (const Bytes& piece : unsynced) all.insert(all.end(), piece.begin(), piece.end());
            return all;
        }
        // What the device may hold: none, some or all of the unsynced writes, the last one maybe torn.
        std::vector<Bytes> possibleContents() const {
            std::vector<Bytes> contents{durable};
            Bytes soFar = durable;
            for (const Bytes& piece : unsynced) {
                Bytes torn = soFar;
                torn.insert(torn.end(), piece.begin(), piece.begin() + static_cast<long>(piece.size() / 2));
                contents.push_back(torn);
                soFar.insert(soFar.end(), piece.begin(), piece.end());
                contents.push_back(soFar);
            }
            return contents;
        }
    };
    using Names = std::map<std::string, std::shared_ptr<Inode>>;

    static void addContentCombinations(
        const std::vector<std::pair<std::string, std::shared_ptr<Inode>>>& names, std::size_t next,
        FolderState partial, std::vector<FolderState>& out) {
        if (next == names.size()) {
            out.push_back(std::move(partial));
            return;
        }
        for (const Bytes& content : names[next].second->possibleContents()) {
            FolderState extended = partial;
            extended[names[next].first] = content;
            addContentCombinations(names, next + 1, std::move(extended), out);
        }
    }

    bool change() {
        if (changesLeft_ == 0) return failWith(EIO);
        if (changesLeft_ > 0) --changesLeft_;
        ++changesMade_;
        return true;
    }
    static bool failWith(int error) {
        errno = error;
        return false;
    }

    Names names_;
    Names durableNames_;
    std::vector<std::function<void(Names&)>> pendingChanges_;
    std::map<int, std::shared_ptr<Inode>> handles_;
    int nextHandle_ = 3;
    int changesLeft_ = -1;
    int changesMade_ = 0;
};

}  // namespace cw::test
