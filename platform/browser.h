#pragma once
// Hands addresses and files to the desktop: web pages to the system browser, a written picture to the
// program the desktop opens it with. The checks live here, so every implementation refuses the same.
#include <filesystem>
#include <string>
#include <vector>

namespace cw {

class Browser {
public:
    virtual ~Browser() = default;

    // Opens an http or https address (the address may come from a settings file). Any other scheme, an
    // address without a host, or one with spaces or control characters is refused with a log line.
    // Returns whether the address was handed on.
    bool open(const std::string& url);
    // Opens a file the app itself wrote (an absolute path to an existing regular file) as a file://
    // address. Returns whether it was handed on; a refusal is logged.
    bool openFile(const std::filesystem::path& file);

    // True for the addresses `open` accepts.
    static bool isWebAddress(const std::string& url);

protected:
    // Hands a checked address on; false (and a log line) when the desktop could not take it.
    virtual bool launch(const std::string& address) = 0;
    // Hands a checked file on; by default as its file:// address through launch.
    virtual bool launchFile(const std::filesystem::path& file);
};

// The desktop browser: SDL_OpenURL.
class SdlBrowser final : public Browser {
protected:
    bool launch(const std::string& address) override;
};

// Keeps the addresses instead of opening them, for headless runs and tests.
class RecordingBrowser final : public Browser {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool launch(const std::string& address) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace cw
