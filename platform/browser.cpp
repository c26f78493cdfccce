#include "platform/browser.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace cw {
namespace {

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    // The length test comes first, since std::equal would otherwise read past the end of a shorter
    // text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// Percent-encodes everything of a path but unreserved characters and the separators.
std::string fileAddress(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string address = "file://";
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15: a space (0x20) becomes %20,
    // and a two-byte UTF-8 letter becomes two such groups.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            address += char(c);
        } else {
            address += '%';
            address += hex[c >> 4];
            address += hex[c & 15];
        }
    }
    return address;
}

// The address as it may appear in a log line: control characters cannot start a forged line.
std::string printable(std::string text) {
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return text;
}

}  // namespace

bool Browser::isWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) hostStart = 8;
    else if (startsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
        return false;
    }
    // Bytes from 0x80 up pass, so an address with unencoded UTF-8 letters is accepted.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Browser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        logLine("BROWSER", "refused to open \"" + printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    return launch(url);
}

bool Browser::openFile(const std::filesystem::path& file) {
    // With an error code the check yields false instead of throwing when the file cannot be
    // examined.
    std::error_code ec;
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec)) {
        logLine("BROWSER", "refused to open " + printable(file.string()) + ": not an existing file given by full path");
        return false;
    }
    return launchFile(file);
}

bool Browser::launchFile(const std::filesystem::path& file) { return launch(fileAddress(file.string())); }

bool SdlBrowser::launch(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        logLine("BROWSER", "the desktop could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool RecordingBrowser::launch(const std::string& address) {
    opened_.push_back(address);
    return true;
}

}  // namespace cw
