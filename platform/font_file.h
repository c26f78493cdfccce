#pragma once
// Finding the font files the game draws its texts with, by a fontconfig pattern ("DejaVu Sans",
// "DejaVu Sans:bold"). The web build has a version of its own that hands out its packaged file.
#include <filesystem>
#include <string>

namespace cw {

// The font of the game's texts on its widgets.
constexpr const char* textFont = "DejaVu Sans";

// The game's font folder inside its content: an installed game keeps copies of its fonts there.
constexpr const char* contentFontFolder = "fonts";

// The best file for `pattern`: among the fonts of `contentDir`/fonts when that folder holds any (an
// installed game's own copies), else among the machine's fonts as fontconfig knows them (wherever the
// system keeps them). Empty when there is no font at all. Logs the file when it is not of the family
// asked for.
std::filesystem::path findFontFile(const std::string& pattern, const std::filesystem::path& contentDir);

}  // namespace cw
