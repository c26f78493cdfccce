#pragma once
// The words of the language the game speaks: every text a player reads is looked up here by its
// English text, at the one point where it is shown (a text label when drawn, a notice). English has
// an empty catalogue: every text shows as it stands.
//
// Catalogues are gettext PO files: `msgid` the English text, `msgstr` its translation. Entries
// marked fuzzy, left empty, or with a context are not used (the text stays English); a plural entry
// gives its first form. Named slots ("{price}") are filled after the look-up (engine/core/phrase.h).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/phrase.h"

namespace cw {

// A catalogue file larger than this is refused.
inline constexpr std::size_t maxCatalogueFileBytes = 1u << 20;

// Finds a std::string key by a std::string_view without making a string of it.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct CatalogueEntries {
    // English text -> translation
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> translations;
};

// The entries of PO `text`; nothing, and `problem` says which line is wrong, when it is not PO.
std::optional<CatalogueEntries> parseCatalogue(std::string_view text, std::string* problem = nullptr);
// Reads a PO file within maxCatalogueFileBytes; nothing, and `problem` says why, when it cannot.
std::optional<CatalogueEntries> readCatalogue(const std::filesystem::path& file, std::string* problem = nullptr);

class TextCatalogue : public EngineSystem {
public:
    // Speaks `language` (a code such as "de") with `entries` from now on; revision() moves on.
    void use(std::string language, CatalogueEntries entries);
    const std::string& language() const { return language_; }
    // Counts the changes of language, so a drawer knows when to look texts up again.
    std::uint64_t revision() const { return revision_; }

    // The translation of `english`, or `english` itself when the catalogue has none.
    std::string_view lookup(std::string_view english) const;
    // `phrase` as shown in this language: its pattern and its looked-up values translated, then filled.
    std::string shown(const Phrase& phrase) const;
    // The letters (code points) the translations use, sorted, each once.
    const std::vector<char32_t>& letters() const { return letters_; }

private:
    std::string language_ = "en";
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> translations_;
    std::vector<char32_t> letters_;
    std::uint64_t revision_ = 0;
};

// `phrase` as the engine's catalogue shows it (English when the engine has none).
std::string shownText(const Engine& engine, const Phrase& phrase);

// The next code point of UTF-8 `text` at `i`, advancing `i`; a malformed or overlong sequence, a
// surrogate or a value past U+10FFFF reads as U+FFFD and takes one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i);

}  // namespace cw
