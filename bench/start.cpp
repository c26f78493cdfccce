// Start-up to the first drawn frame, phase by phase (budget 0.5 s for the whole), so the largest
// part shows: the game session (data folder, settings, saved-game key, assets, templates, scene),
// each of its asset and content steps on their own, the offscreen window with its GL context, the
// renderer (shaders, font atlas) and the first frame (every mesh and texture uploaded), and all of
// them together as the window game starts. bench_process measures the same in a whole process.
#include <benchmark/benchmark.h>

#include <memory>

#include <epoxy/gl.h>

#include "app/game_session.h"
#include "art/game_assets.h"
#include "bench/bench_support.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/content_loader.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/font_atlas.h"
#include "engine/render/renderer.h"
#include "engine/widgets/register_widgets.h"
#include "game/game_registry.h"
#include "platform/sdl_window.h"

namespace {

std::unique_ptr<cw::SdlWindow> offscreenWindow() {
    const cw::WindowOptions app;  // the size the game's window opens at
    return std::make_unique<cw::SdlWindow>(cw::offscreenWindowOptions(app.width, app.height));
}

// A scratch data folder and the benchmark session options that use it.
class DataFolder {
public:
    SessionOptions options() const { return bench::sessionOptions(folder_.path()); }

private:
    bench::ScratchFolder folder_;
};

void gameSession(benchmark::State& state) {
    DataFolder folder;
    for (auto _ : state) {
        GameSession session(folder.options());
        benchmark::DoNotOptimize(session.controller());
    }
}
BENCHMARK(gameSession)->Unit(benchmark::kMillisecond)->Iterations(5);

void firstGameFrame(benchmark::State& state) {
    DataFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<GameSession>(folder.options());
        state.ResumeTiming();
        session->frame();
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void allAssets(benchmark::State& state) {
    for (auto _ : state) {
        cw::Resources resources;
        cw::makeGameAssets(resources, cw::defaultContentDir());
    }
}
BENCHMARK(allAssets)->Unit(benchmark::kMillisecond)->Iterations(5);

void templatesAndScene(benchmark::State& state) {
    cw::ComponentRegistry registry;
    cw::registerCoreComponents(registry);
    cw::registerWidgetComponents(registry);
    cw::registerPhysicsComponents(registry);
    cw::registerAudioComponents(registry);
    registerGameComponents(registry);
    for (auto _ : state) {
        state.PauseTiming();
        cw::Engine engine;
        cw::makeGameAssets(engine.resources(), cw::defaultContentDir());
        state.ResumeTiming();
        cw::ContentLoader loader(registry, cw::defaultContentDir());
        loader.loadTemplates(engine.resources());
        loader.loadScene(engine.scene(), "scenes/main.json");
    }
}
BENCHMARK(templatesAndScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void windowAndContext(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(offscreenWindow());
}
BENCHMARK(windowAndContext)->Unit(benchmark::kMillisecond)->Iterations(5);

// The renderer's parts need a GL context and a loaded game to draw.
class DrawSetUp {
public:
    DrawSetUp() : session_(folder_.options()), window_(offscreenWindow()) {
        session_.engine().screen().width = 1280;
        session_.engine().screen().height = 640;
        session_.frame();
    }
    cw::Engine& engine() { return session_.engine(); }

private:
    DataFolder folder_;
    GameSession session_;
    std::unique_ptr<cw::SdlWindow> window_;
};

void fontAtlas(benchmark::State& state) {
    DrawSetUp setUp;
    for (auto _ : state) {
        cw::FontAtlas atlas(setUp.engine().resources().fontFile());
        glFinish();
    }
}
BENCHMARK(fontAtlas)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void renderer(benchmark::State& state) {
    DrawSetUp setUp;
    for (auto _ : state) {
        cw::Renderer renderer(setUp.engine().resources());
        glFinish();
    }
}
BENCHMARK(renderer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void firstDrawnFrame(benchmark::State& state) {
    DrawSetUp setUp;
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = std::make_unique<cw::Renderer>(setUp.engine().resources());
        glFinish();
        state.ResumeTiming();
        renderer->draw(setUp.engine().scene(), setUp.engine().screen());
        glFinish();
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// As the window game starts: the window, then the session, whose content is made while the renderer
// is set up.
void startToFirstFrame(benchmark::State& state) {
    DataFolder folder;
    for (auto _ : state) {
        auto window = offscreenWindow();
        std::unique_ptr<cw::Renderer> renderer;
        GameSession session(folder.options(), [&](cw::Engine& engine) {
            renderer = std::make_unique<cw::Renderer>(engine.resources());
        });
        session.engine().screen().width = 1280;
        session.engine().screen().height = 640;
        session.frame();
        renderer->draw(session.engine().scene(), session.engine().screen());
        glFinish();
        renderer.reset();
    }
    state.SetLabel("budget 500 ms");
}
BENCHMARK(startToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
