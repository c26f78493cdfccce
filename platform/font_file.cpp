#include "platform/font_file.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

#include "engine/core/log.h"

namespace cw {
namespace {

struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

std::string text(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// A configuration of just the font files in `folder`, or none when it holds none. File by file: a
// folder would be cached, and this configuration has no cache folder to write to.
Config folderConfig(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    Config config(FcConfigCreate());
    if (!config) return nullptr;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (const auto kind = entry.path().extension(); kind == ".ttf" || kind == ".otf")
            FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(entry.path().c_str()));
    FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetApplication);
    return fonts && fonts->nfont > 0 ? std::move(config) : nullptr;
}

}  // namespace

std::filesystem::path findFontFile(const std::string& pattern, const std::filesystem::path& contentDir) {
    // A configuration of our own, not fontconfig's process-wide one: it is freed again, and it reads
    // the configuration files (FONTCONFIG_FILE) as they are now.
    Config config = contentDir.empty() ? nullptr : folderConfig(contentDir / contentFontFolder);
    const bool ownCopies = config != nullptr;
    if (!config) config.reset(FcInitLoadConfigAndFonts());
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!config || !wanted) return {};
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
    if (!found) return {};
    const std::string file = text(found.get(), FC_FILE);
    if (file.empty()) return {};
    const std::string family = text(found.get(), FC_FAMILY);
    const std::string_view asked = std::string_view(pattern).substr(0, pattern.find(':'));
    if (family != asked)
        logLine("FONT", "no " + std::string(asked) + (ownCopies ? " among the game's fonts" : "") + "; drawing with " +
                            family + " (" + file + ")");
    return file;
}

}  // namespace cw
