#pragma once
// The console's `screenshot FILE`: draws the session's current frame into an offscreen OpenGL context
// (SDL's offscreen driver and Mesa, no display needed) at the engine's screen size and writes it as PNG.
// The context and the renderer are made on the first screenshot and kept; they are made again when the
// session has restarted (a new engine with new resources), the screen size changed or smoothing was
// switched. Edges are smoothed by multisampling as the session's smoothEdges() says.
// Particles are drawn where the session's frames left them (the console does not simulate them).
#include <filesystem>
#include <memory>
#include <string>

class GameSession;

namespace cw {
class SdlWindow;
class Renderer;
class Engine;
}  // namespace cw

class ConsoleScreenshots {
public:
    ConsoleScreenshots();
    ~ConsoleScreenshots();
    ConsoleScreenshots(const ConsoleScreenshots&) = delete;
    ConsoleScreenshots& operator=(const ConsoleScreenshots&) = delete;

    // Empty on success, else why no picture was written.
    std::string take(GameSession& session, const std::filesystem::path& file);

private:
    std::unique_ptr<cw::SdlWindow> window_;
    std::unique_ptr<cw::Renderer> renderer_;
    const cw::Engine* drawnEngine_ = nullptr;
    int samples_ = 0;  // multisamples the context was asked for
};
