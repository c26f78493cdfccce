// The preferences store's costs with the real key-derivation limits: opening (Argon2id included),
// one read, and one write followed by a save (encryption, fsync of the file and of its folder).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "game/saved_keys.h"
#include "platform/prefs_store.h"

namespace {

constexpr std::string_view password = "0123456789abcdef";

// A store file with the game's full saved state, in a fresh temporary folder.
class StoreFolder {
public:
    StoreFolder() {
        cw::EncryptedPreferencesStore store(file());
        store.open(password, savedKeys::storeSalt);
        store.writeInt(savedKeys::coins, 1000);
        store.writeInt(savedKeys::shareDay, 200);
        for (int game = 0; game < savedKeys::gameLockCount; ++game)
            store.writeInt(savedKeys::gameLockKey(game), 3);
        for (int item = 0; item < savedKeys::itemCount; ++item) store.writeInt(savedKeys::itemKey(item), 1);
        if (!store.save()) std::abort();
    }
    std::filesystem::path file() const { return folder_.path() / "prefs.dat"; }

private:
    bench::ScratchFolder folder_;
};

void openStore(benchmark::State& state) {
    StoreFolder folder;
    for (auto _ : state) {
        cw::EncryptedPreferencesStore store(folder.file());
        store.open(password, savedKeys::storeSalt);
        benchmark::DoNotOptimize(store.readInt(savedKeys::coins, 0));
    }
}
BENCHMARK(openStore)->Unit(benchmark::kMillisecond);

void readOne(benchmark::State& state) {
    StoreFolder folder;
    cw::EncryptedPreferencesStore store(folder.file());
    store.open(password, savedKeys::storeSalt);
    const std::string key = savedKeys::itemKey(12);
    for (auto _ : state) benchmark::DoNotOptimize(store.readInt(key, 0));
}
BENCHMARK(readOne);

void writeAndSave(benchmark::State& state) {
    StoreFolder folder;
    cw::EncryptedPreferencesStore store(folder.file());
    store.open(password, savedKeys::storeSalt);
    int coins = 0;
    for (auto _ : state) {
        store.writeInt(savedKeys::coins, ++coins);
        if (!store.save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(writeAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
