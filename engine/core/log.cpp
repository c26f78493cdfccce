/*
 * Joins module and text into one "module: text" line for SDL's log and the observer, each of which
 * can be off; quiet lines go to their own sink alone.
 */
#include "engine/core/log.h"

#include <SDL.h>

namespace cw {
namespace {
// Built on first use, so logging during another file's static initialisation finds a constructed
// function.
std::function<void(const std::string&)>& observer() {
    static std::function<void(const std::string&)> instance;
    return instance;
}
bool toStderr = true;
}  // namespace

void logLine(std::string_view module, std::string_view text) {
    std::string line;
    line.reserve(module.size() + text.size() + 2);
    line.append(module).append(": ").append(text);
    // Passed as an argument, not as the format, so a percent sign prints literally.
    if (toStderr) SDL_Log("%s", line.c_str());
    if (observer()) observer()(line);
}

std::function<void(const std::string&)>& quietSink() {
    static std::function<void(const std::string&)> instance;
    return instance;
}

void logQuietly(std::string_view module, std::string_view text) {
    if (!quietSink()) return;
    std::string line;
    line.append(module).append(": ").append(text);
    quietSink()(line);
}

void setQuietLogSink(std::function<void(const std::string&)> sink) { quietSink() = std::move(sink); }

void setLogObserver(std::function<void(const std::string&)> o) { observer() = std::move(o); }

void setLogToStderr(bool enabled) { toStderr = enabled; }

}  // namespace cw
