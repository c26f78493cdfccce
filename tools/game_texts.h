#pragma once
// Every text a player can read, gathered from the game's sources for the catalogues' template
// (po/coralwick.pot): the texts of the text labels in the scenes and templates, the words the art
// recipes draw into pictures, and the texts the code marks, each cw::playerText("...") and
// cw::Phrase("...") outside comments, and the browser page's own (platform/web/page_texts.js). Texts without a letter ("1", "+100", "?") are not words to
// translate and are left out.
#include <filesystem>
#include <string>
#include <vector>

struct GameText {
    std::string english;
    std::vector<std::string> places;  // source files, relative to the source tree, in order of discovery
};

// In a stable order: the content's files by name, then the code's, each text where first found.
std::vector<GameText> gameTexts(const std::filesystem::path& sourceRoot);

// The template in gettext's PO format, every msgstr empty; texts with slots ("{price}") carry the
// python-brace-format flag, so that gettext's tools check a translation keeps them.
std::string potText(const std::vector<GameText>& texts);

// Where the template is kept, under `sourceRoot`.
inline std::filesystem::path potFile(const std::filesystem::path& sourceRoot) {
    return sourceRoot / "po" / "coralwick.pot";
}
