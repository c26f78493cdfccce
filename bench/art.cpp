// Making every asset of the game from its recipes, as the game does at start-up.
#include <benchmark/benchmark.h>

#include "art/game_assets.h"
#include "engine/core/content_loader.h"

static void makeAllGameAssets(benchmark::State& state) {
    for (auto _ : state) {
        cw::Resources resources;
        cw::makeGameAssets(resources, cw::defaultContentDir());
        benchmark::DoNotOptimize(resources.findImage("share"));
    }
    state.SetLabel("budget 300 ms");
}
BENCHMARK(makeAllGameAssets)->Unit(benchmark::kMillisecond)->MinTime(2.0);
