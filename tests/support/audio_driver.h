#pragma once
// Sets SDL_AUDIODRIVER for the lifetime of the object (one test) and restores what it was, so a test can
// open audio on a named driver, or on one that does not exist.
#include <cstdlib>
#include <optional>
#include <string>

namespace cw::test {

class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace cw::test
