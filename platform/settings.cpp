/*
 * Turns a JSON settings file into a Settings value, falling back to defaults where the input is
 * bad. loadSettings() picks the path and reads the bytes; parseSettings() starts from the defaults
 * and lets Reader overwrite one field at a time, so a rejected field leaves the others as read.
 */
#include "platform/settings.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

using nlohmann::json;

void complain(const std::string& source, const std::string& text) {
    logLine("SETTINGS", source + ": " + text);
}

// Holds references only, so it must not outlive the document and the source name. read() returns
// true only when a value was copied; a missing field and a wrong type both give false.
struct Reader {
    const json& object;
    const std::string& source;

    // Copies the field into `target` when it has the right type; names it in a log line otherwise.
    template <typename T>
    bool read(const char* field, T& target, const char* expected) const {
        const auto found = object.find(field);
        if (found == object.end()) return false;
        // Checked first because get<T>() throws on a wrong type. For a double, whole numbers pass
        // too: 2 is read as 2.0.
        const bool fits = [&] {
            if constexpr (std::is_same_v<T, std::string>) return found->is_string();
            else if constexpr (std::is_same_v<T, bool>) return found->is_boolean();
            else return found->is_number();
        }();
        if (!fits) {
            complain(source, "field \"" + std::string(field) + "\" must be " + expected + "; using " +
                                 json(target).dump());
            return false;
        }
        target = found->template get<T>();
        return true;
    }
};

}  // namespace

Settings parseSettings(const std::string& text, const std::string& source) {
    Settings settings;
    // With the last argument false, malformed text yields a discarded value instead of an
    // exception.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        complain(source, "not valid JSON; using the built-in settings");
        return settings;
    }
    if (!document.is_object()) {
        complain(source, "must hold one JSON object of fields; using the built-in settings");
        return settings;
    }
    const Reader reader{document, source};
    reader.read("storeLink", settings.storeLink, "a text");
    reader.read("webPage", settings.webPage, "a text");
    reader.read("ANDROID_BANNERS_AD_UNIT_ID", settings.ANDROID_BANNERS_AD_UNIT_ID, "a text");
    reader.read("ANDROID_INTERSTITIAL_AD_UNIT_ID", settings.ANDROID_INTERSTITIAL_AD_UNIT_ID, "a text");
    reader.read("fileProviderAuthority", settings.fileProviderAuthority, "a text");
    reader.read("houseAdsFailLoads", settings.houseAdsFailLoads, "true or false");
    const Settings defaults;
    // The range is tested after the copy, so a -1 is already in `settings` by then and the default
    // 2.0 has to be put back.
    if (reader.read("houseAdsLoadSeconds", settings.houseAdsLoadSeconds, "a number of seconds") &&
        !(std::isfinite(settings.houseAdsLoadSeconds) && settings.houseAdsLoadSeconds >= 0.0)) {
        settings.houseAdsLoadSeconds = defaults.houseAdsLoadSeconds;
        complain(source, "field \"houseAdsLoadSeconds\" must be 0 or more; using " +
                             json(settings.houseAdsLoadSeconds).dump());
    }
    // Must name the same fields as the reads above; one missing here would be read and also logged
    // as unknown.
    static const char* const known[] = {"storeLink", "webPage", "ANDROID_BANNERS_AD_UNIT_ID",
                                        "ANDROID_INTERSTITIAL_AD_UNIT_ID", "fileProviderAuthority",
                                        "houseAdsFailLoads", "houseAdsLoadSeconds"};
    for (const auto& [key, value] : document.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            complain(source, "unknown field \"" + key + "\" is ignored");
        }
    }
    return settings;
}

Settings loadSettings(const std::optional<std::filesystem::path>& explicitFile,
                      const std::filesystem::path& configFolder) {
    std::filesystem::path file = explicitFile ? *explicitFile : configFolder / "settings.json";
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling settings.json counts as present and
    // goes on to the read instead of passing silently for no file.
    if (!explicitFile && !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
    std::string problem;
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(file, maxSettingsBytes, &problem);
    if (!bytes) {
        complain(file.string(), "cannot be read (" + problem + "); using the built-in settings");
        return {};
    }
    return parseSettings(std::string(bytes->begin(), bytes->end()), file.string());
}

}  // namespace cw
