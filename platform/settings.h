#pragma once
// Settings that are not part of the game's logic: addresses, advertising placements and the desktop's
// house-ads behaviour. Read once at start from a JSON object, for example
//   {"storeLink": "https://...", "webPage": "https://...", "houseAdsLoadSeconds": 2.5}
// Every field is optional; a missing one keeps its default.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace cw {

// Google's published test placements: they serve test advertisements only, never paid ones.
constexpr const char* testBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* testInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

struct Settings {
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.coralwick.aquarium";
    std::string webPage = "https://www.coralwick.com/";
    std::string ANDROID_BANNERS_AD_UNIT_ID = testBannerAdUnitId;
    std::string ANDROID_INTERSTITIAL_AD_UNIT_ID = testInterstitialAdUnitId;
    // Authority of the app's file provider, through which the shared picture is handed to other apps.
    std::string fileProviderAuthority = "com.coralwick.aquarium.fileprovider";
    double houseAdsLoadSeconds = 2.0;  // game seconds a house advertisement takes to load, 0 or more
    bool houseAdsFailLoads = false;    // every house advertisement load fails (to try the failure paths)
};

// The largest settings file read; a larger one is refused like an unreadable one.
inline constexpr std::size_t maxSettingsBytes = 256u << 10;

// `explicitFile` is the --settings value; without it <configFolder>/settings.json is read when it
// exists, else the defaults stand. Never throws and never blocks: an unreadable or malformed file, one
// that is not a regular file (a folder, a FIFO) or is larger than maxSettingsBytes logs one line naming
// the file and the defaults are used; a field of the wrong type (or out of range) logs one line naming
// the file and the field and that field keeps its default. Unknown fields are named in a log line.
Settings loadSettings(const std::optional<std::filesystem::path>& explicitFile,
                      const std::filesystem::path& configFolder);

// The same rules on text already read; `source` names it in the log lines.
Settings parseSettings(const std::string& text, const std::string& source);

}  // namespace cw
