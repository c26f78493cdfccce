// Drawn frames of the real game at 1280 x 640 on the offscreen driver (Mesa's software GL when there is
// no GPU), each waited for with glFinish so the time is the whole frame's cost:
// - the title screen, and a full piranha game (level 5, every good at its maximum); budget 16.7 ms;
// - the title tank with N extra fish of the game's own meshes (`--fish N`), for the largest N drawn at
//   60 and at 30 frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include <epoxy/gl.h>

#include "app/game_session.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "game/menu.h"
#include "platform/sdl_window.h"

namespace {

cw::SdlWindow& window() {
    const cw::WindowOptions app;  // the size the game's window opens at
    static cw::SdlWindow instance(cw::offscreenWindowOptions(app.width, app.height));
    return instance;
}

class DrawnTank {
public:
    DrawnTank(int extraFish, bool piranhaGame) {
        window();
        session_ = std::make_unique<GameSession>(bench::sessionOptions(folder_.path(), extraFish));
        session_->engine().screen().width = 1280;
        session_->engine().screen().height = 640;
        if (piranhaGame) {
            bench::ownEveryGoodAtItsMaximum();
            session_->frame();
            menu::whichGame = menu::piranhaGame;
            menu::level = 5;
            menu::gameState = menu::startRequested;
        }
        session_->runFor(1.0);
        renderer_ = std::make_unique<cw::Renderer>(session_->engine().resources());
        // Uploads every mesh and texture, and makes the pictures of the meshes small on screen.
        for (int i = 0; i < 8; ++i) drawFrame();
    }
    // The timed frame, out of line so a profiler can count it without the first one's uploads:
    // valgrind --tool=callgrind --toggle-collect='*DrawnTank::draw()' (LP_NUM_THREADS=0 keeps Mesa's
    // rasterising on this thread, where it is counted too).
    [[gnu::noipa]] void draw() { drawFrame(); }
    const cw::RenderStats& stats() const { return renderer_->stats(); }

private:
    void drawFrame() {
        renderer_->draw(session_->engine().scene(), session_->engine().screen());
        glFinish();
    }

    // In this order so the renderer goes first and the folder last.
    bench::ScratchFolder folder_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<cw::Renderer> renderer_;
};

void report(benchmark::State& state, const DrawnTank& tank) {
    state.counters["drawn"] = tank.stats().instancesDrawn;
    state.counters["culled"] = tank.stats().instancesCulled;
    state.counters["hidden"] = tank.stats().instancesHidden;
    state.counters["picturesHidden"] = tank.stats().picturesHidden;
    state.counters["triangles"] = double(tank.stats().trianglesDrawn);
    state.counters["drawCalls"] = tank.stats().meshDrawCalls;
    state.counters["pictures"] = tank.stats().picturesDrawn;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void drawTitleScreen(benchmark::State& state) {
    DrawnTank tank(0, false);
    for (auto _ : state) tank.draw();
    report(state, tank);
    state.SetLabel("budget 16.7 ms");
}
BENCHMARK(drawTitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void drawFullPiranhaGame(benchmark::State& state) {
    DrawnTank tank(0, true);
    for (auto _ : state) tank.draw();
    report(state, tank);
    state.SetLabel("budget 16.7 ms");
}
BENCHMARK(drawFullPiranhaGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void drawTitleWithFish(benchmark::State& state) {
    DrawnTank tank(int(state.range(0)), false);
    for (auto _ : state) tank.draw();
    report(state, tank);
}
BENCHMARK(drawTitleWithFish)
    ->Arg(100)->Arg(300)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Arg(10000)->Arg(30000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace
