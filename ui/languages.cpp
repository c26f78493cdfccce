/*
 * Turns a language name from the command line, the page, the system or the stored options into one
 * of the game's codes and puts that language's catalogue in use. match() does the normalising,
 * automaticLanguage() runs it over the system's list, and GameCatalogue::choose() builds on both.
 * The free functions at the end reach the catalogue through the engine; while the engine has none
 * they answer "auto" or "en", and choosing has no effect.
 */
#include "ui/languages.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace languages {
namespace {

constexpr Language known[] = {
    {"en", "English"},     {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"},
    {"it", "Italiano"},    {"pt_BR", "Português (Brasil)"},        {"nl", "Nederlands"},
    {"pl", "Polski"},      {"tr", "Türkçe"},  {"ru", "Русский"},   {"uk", "Українська"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const GameCatalogue* gameCatalogue(const cw::Engine& engine) { return engine.system<GameCatalogue>(); }

}  // namespace

std::span<const Language> all() { return known; }

std::optional<std::string> match(std::string_view wanted) {
    // "de_AT.UTF-8@euro" is German of Austria: the language, then the region.
    wanted = wanted.substr(0, std::min(wanted.find('.'), wanted.find('@')));
    // "pt-BR" becomes "pt_br" here, with "pt" as its language part. The known codes are lowered
    // too before each comparison.
    std::string name = lower(wanted);
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string language = name.substr(0, name.find('_'));
    if (language.empty() || name == "c" || name == "posix") return std::nullopt;
    for (const Language& l : known)
        if (lower(l.code) == name) return std::string(l.code);
    // Without an exact match the region is dropped: "pt_PT" ends at "pt_BR". The first entry of a
    // language wins, so a second regional variant would be reached only by its exact code.
    for (const Language& l : known)
        if (lower(l.code.substr(0, l.code.find('_'))) == language) return std::string(l.code);
    return std::nullopt;
}

std::string automaticLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& wanted : preferred)
        if (auto code = match(wanted)) return *code;
    return "en";
}

GameCatalogue::GameCatalogue(std::filesystem::path catalogueDir, std::vector<std::string> systemLanguages,
                             std::optional<std::string> forThisRun)
    : catalogueDir_(std::move(catalogueDir)), systemLanguages_(std::move(systemLanguages)) {
    choiceForThisRun_ = forThisRun && choose(*forThisRun);
    if (forThisRun && !choiceForThisRun_)
        cw::logLine("TEXT", "--lang " + *forThisRun + ": no such language; the system's is spoken");
    // Still empty when no language was given for this run or the given one is unknown; "auto" then
    // makes sure that a choice is in effect from the start.
    if (choice_.empty()) choose(automatic);
}

bool GameCatalogue::choose(std::string_view wanted) {
    std::string code;
    if (wanted == automatic) {
        code = automaticLanguage(systemLanguages_);
    } else if (auto matched = match(wanted)) {
        code = *matched;
    } else {
        return false;
    }
    // Stored before the early return, so going from "auto" to "de" while German is already spoken
    // still changes the choice. It also stays "de" when the catalogue cannot be read and English
    // is spoken instead.
    choice_ = wanted == automatic ? std::string(automatic) : code;
    // At revision 0 the code goes on even if the language already matches, so the first choice is
    // not skipped.
    if (code == language() && revision() > 0) return true;
    // The texts in the code are English already, so there is no file to read and the entries are
    // empty.
    if (code == "en") {
        use(code, {});
        return true;
    }
    std::string problem;
    const std::filesystem::path file = catalogueDir_ / (code + ".po");
    if (auto entries = cw::readCatalogue(file, &problem)) {
        use(code, std::move(*entries));
    } else {
        cw::logLine("TEXT", "cannot read " + file.string() + " (" + problem + "); the game speaks English");
        use("en", {});
    }
    return true;
}

// A language chosen for this run makes the stored one pass without a log line. An unknown stored
// name leaves the present choice in effect.
void GameCatalogue::chooseStored(std::string_view stored) {
    if (!choiceForThisRun_ && !choose(stored))
        cw::logLine("TEXT", "the stored language \"" + std::string(stored) + "\" is not one of the game's");
}

std::string choice(const cw::Engine& engine) {
    const auto* c = gameCatalogue(engine);
    return c ? c->choice() : std::string(automatic);
}

std::string current(const cw::Engine& engine) {
    const auto* c = gameCatalogue(engine);
    return c ? c->language() : std::string("en");
}

bool choose(cw::Engine& engine, std::string_view choice) {
    auto* c = engine.system<GameCatalogue>();
    return c && c->choose(choice);
}

void chooseStored(cw::Engine& engine, std::string_view stored) {
    if (auto* c = engine.system<GameCatalogue>()) c->chooseStored(stored);
}

}  // namespace languages
