// The played game's costs, headless and seeded, through the same GameSession the app runs:
// - one fixed step of the full tank: a piranha game at level 5 (30 fish, 5 piranhas) with every good
//   at its maximum (135 goods); budget 0.2 ms, 1 % of the 20 ms step;
// - one fixed step of the title tank with N extra swimming fish (`--fish N`, up to 30,000); 10,000
//   within 20 ms;
// - one game check with 5 piranhas choosing among 10,000 fish (every piranha without a target, the
//   worst case of its once-a-second scan); budget 1 ms.
// Each iteration advances the game by exactly one fixed step (a frame of 20 ms), so the figure also
// holds that frame's per-frame work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/game_session.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "game/menu.h"
#include "tank/pirnaha.h"

namespace {

class BenchTank {
public:
    BenchTank(int extraFish, bool allGoods)
        : session_(std::make_unique<GameSession>(bench::sessionOptions(folder_.path(), extraFish))) {
        if (allGoods) bench::ownEveryGoodAtItsMaximum();
        session_->frame();
    }

    // Asks for the piranha game at level 5 as the level chooser does and runs until it is in play.
    void startPiranhaGame() {
        menu::whichGame = menu::piranhaGame;
        menu::level = 5;
        menu::gameState = menu::startRequested;
        for (int i = 0; i < 120 && menu::gameState != menu::playing; ++i) session_->frame();
        if (menu::gameState != menu::playing) std::abort();
    }
    void step() { session_->frame(cw::fixedStepSeconds); }
    cw::Scene& scene() { return session_->engine().scene(); }
    GameSession& session() { return *session_; }

private:
    bench::ScratchFolder folder_;  // declared first: it outlives the session that writes into it
    std::unique_ptr<GameSession> session_;
};

void fixedStepFullTank(benchmark::State& state) {
    BenchTank tank(0, true);
    tank.startPiranhaGame();
    for (int i = 0; i < 25; ++i) tank.step();
    for (auto _ : state) tank.step();
    state.counters["objects"] = double(tank.scene().objectCount());
    state.counters["goods"] = double(tank.scene().countByTag("good") + tank.scene().countByTag("stingray") +
                                     tank.scene().countByTag("starfish"));
    state.counters["fish"] = double(tank.scene().countByTag("fish"));
    state.SetLabel("budget 0.2 ms");
}
// 250 steps are 5 s of play: the piranhas eat a few fish, the tank stays full.
BENCHMARK(fixedStepFullTank)->Iterations(250)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void fixedStepWithFish(benchmark::State& state) {
    const auto count = int(state.range(0));
    BenchTank tank(count, false);
    for (int i = 0; i < 25; ++i) tank.step();
    for (auto _ : state) tank.step();
    state.counters["fish"] = double(tank.scene().countByTag("fish"));
    state.counters["drifting"] = double(tank.session().physics().driftingBodyCount());
    state.counters["perFish"] = benchmark::Counter(double(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("budget 20 ms at 10000");
}
BENCHMARK(fixedStepWithFish)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Iterations(100)->Unit(benchmark::kMillisecond);

void gameCheckAmong10000Fish(benchmark::State& state) {
    BenchTank tank(0, false);
    tank.startPiranhaGame();  // the start clears the tank, so the crowd joins afterwards
    menu* controller = tank.session().controller();
    while (tank.scene().countByTag("fish") < 10000) controller->addFish();
    tank.step();
    std::vector<pirnaha*> piranhas;
    for (cw::GameObject* p : tank.scene().findAllByTag("piranha")) piranhas.push_back(p->get<pirnaha>());
    for (auto _ : state) {
        controller->gameControl();
        for (pirnaha* p : piranhas) {
            p->targetFish = cw::ObjectRef{};
            p->distToSupper = pirnaha::noLimit;
            p->chooseFish();
        }
    }
    state.counters["piranhas"] = double(piranhas.size());
    state.counters["fish"] = double(tank.scene().countByTag("fish"));
    state.SetLabel("budget 1 ms");
}
BENCHMARK(gameCheckAmong10000Fish)->Unit(benchmark::kMicrosecond);

}  // namespace
