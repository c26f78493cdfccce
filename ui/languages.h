#pragma once
// The languages the game speaks, and the switch between them (for the settings panel, the command
// line's --lang and the page's ?lang=).
//
// A choice is "auto" or a language's code. "auto" speaks the first of the system's languages that the
// game has (the desktop's LANGUAGE, LC_ALL, LC_MESSAGES, LANG; the browser's navigator.languages),
// English when none is. Choosing reads the language's catalogue (po/CODE.po); every text is looked up
// again from the next frame on and the font's letters are rebuilt for it. A catalogue that cannot be
// read leaves the game in English, with one log line.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"

namespace languages {

struct Language {
    std::string_view code;     // "de", "pt_BR"; the catalogue is po/<code>.po ("en" has none)
    std::string_view ownName;  // the language's name in itself: "Deutsch", "Português (Brasil)"
};

inline constexpr std::string_view automatic = "auto";

// English first, then the others in the order a chooser lists them.
std::span<const Language> all();

// The choice in effect: "auto" or a code of all().
std::string choice(const cw::Engine& engine);
// The language spoken now: a code of all().
std::string current(const cw::Engine& engine);
// Switches to `choice` at once. False, and nothing changes, when it is neither "auto" nor a code of
// all() (a code is taken in any case, with '-' or '_': "pt-br").
bool choose(cw::Engine& engine, std::string_view choice);
// The choice kept in the player's options, applied at start unless the command line (--lang) or the
// page (?lang=) chose a language for this run.
void chooseStored(cw::Engine& engine, std::string_view stored);

// The code of all() that `wanted` names ("de_AT.UTF-8" and "de-CH" are "de", "pt" is "pt_BR"); none
// for a language the game does not have, and for "C" and "POSIX".
std::optional<std::string> match(std::string_view wanted);
// The language "auto" speaks for the system's languages `preferred`, most wanted first.
std::string automaticLanguage(const std::vector<std::string>& preferred);

// The game's catalogue: the engine's (engine/core/text_catalogue.h), plus where the catalogues are,
// what the system prefers and the choice in effect. The session adds it to its engine as a system.
class GameCatalogue final : public cw::TextCatalogue {
public:
    // `forThisRun`: --lang / ?lang=, which holds for the run over a stored choice. Speaks that
    // choice at once, else "auto".
    GameCatalogue(std::filesystem::path catalogueDir, std::vector<std::string> systemLanguages,
                  std::optional<std::string> forThisRun);

    const std::string& choice() const { return choice_; }
    bool choose(std::string_view choice);
    void chooseStored(std::string_view stored);

private:
    std::filesystem::path catalogueDir_;
    std::vector<std::string> systemLanguages_;
    bool choiceForThisRun_ = false;
    std::string choice_;
};

}  // namespace languages
