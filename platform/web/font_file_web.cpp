// The browser's fonts: there is no fontconfig in a page, so the page packages the game's two fonts
// (cmake/Web.cmake, coralwick_fonts) at the paths Debian keeps them under, and a pattern picks one.
#include <string_view>

#include "platform/font_file.h"

namespace cw {

std::filesystem::path findFontFile(const std::string& pattern, const std::filesystem::path&) {
    const bool bold = std::string_view(pattern).find(":bold") != std::string_view::npos;
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace cw
