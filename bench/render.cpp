// A drawn frame at 1280 x 640 on the offscreen driver (Mesa's software GL when there is no GPU), with
// N copies of one fish-like mesh spread through the tank, seen from the high front view.
// Each iteration draws the frame and waits for the GL to finish it (glFinish), so the time is the
// whole frame's cost, not just the submission.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include <epoxy/gl.h>

#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/render/renderer.h"
#include "platform/sdl_window.h"
#include "platform/font_file.h"

namespace {

using namespace cw;

// An ellipsoid body (nose along +z) with a flat tail fin: about 200 triangles, like a game fish.
MeshData fishMesh() {
    MeshData m;
    const int slices = 12, stacks = 8;
    const Vec3 radii{0.25f, 0.4f, 1.0f};
    for (int i = 0; i <= stacks; ++i) {
        const float theta = float(M_PI) * float(i) / float(stacks);  // from the nose (+z) to the tail
        for (int j = 0; j <= slices; ++j) {
            const float phi = 2.0f * float(M_PI) * float(j) / float(slices);
            const Vec3 unit{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
            m.vertices.push_back({unit * radii, glm::normalize(unit / radii), Vec4(1.0f, 0.6f, 0.2f, 1.0f),
                                  {float(j) / slices, float(i) / stacks}});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const auto a = std::uint32_t(i * (slices + 1) + j), b = a + 1, c = a + slices + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    const auto tail = std::uint32_t(m.vertices.size());
    for (Vec3 p : {Vec3(0, 0, -0.9f), Vec3(0, 0.4f, -1.5f), Vec3(0, -0.4f, -1.5f)})
        m.vertices.push_back({p, {1, 0, 0}, Vec4(1.0f, 0.4f, 0.1f, 1.0f), {0, 0}});
    m.indices.insert(m.indices.end(), {tail, tail + 1, tail + 2, tail, tail + 2, tail + 1});  // both sides
    return m;
}

struct RenderBench {
    RenderBench() {
        const WindowOptions app;  // the size the game's window opens at
        window = std::make_unique<SdlWindow>(offscreenWindowOptions(app.width, app.height));
        engine = std::make_unique<Engine>();
        engine->resources().addMesh("mesh/fish1", fishMesh());
        engine->resources().setFontFile(findFontFile(textFont, {}));
        renderer = std::make_unique<Renderer>(engine->resources());
        GameObject& camera = engine->scene().createObject("mainCamera");
        camera.add<Camera>().aspect = 2.0f;
        camera.setPosition({0, 55, 47});
        camera.setLocalEuler({36, 180, 0});
    }
    void setFishCount(int n) {
        while (int(fish.size()) > n) {
            engine->scene().destroyNow(*fish.back());
            fish.pop_back();
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-49, 49), y(3, 30), z(-20, 20), yaw(0, 360);
        while (int(fish.size()) < n) {
            GameObject& f = engine->scene().createObject("fish1(Clone)");
            auto& mesh = f.add<MeshView>();
            mesh.mesh = "mesh/fish1";
            mesh.color = Vec4(0.5f + 0.5f * float(fish.size() % 3) / 2.0f, 0.8f, 1.0f, 1.0f);
            f.setPosition({x(random), y(random), z(random)});
            f.setLocalEuler({0, yaw(random), 0});
            fish.push_back(&f);
        }
        engine->scene().endFrame(0.0);
    }
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::vector<GameObject*> fish;
};

RenderBench& bench() {
    static RenderBench instance;
    return instance;
}

void BM_DrawFrameWithInstancedFish(benchmark::State& state) {
    RenderBench& b = bench();
    b.setFishCount(int(state.range(0)));
    const Screen screen{1280, 640, 0.0f};
    for (auto _ : state) {
        b.renderer->draw(b.engine->scene(), screen);
        glFinish();
    }
    state.counters["drawn"] = b.renderer->stats().instancesDrawn;
    state.counters["drawCalls"] = b.renderer->stats().meshDrawCalls;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrameWithInstancedFish)->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
