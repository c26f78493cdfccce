/*
 * Turns PO text into a map from English to translation and answers look-ups from it. Parsing goes
 * line by line, gathering one entry at a time and storing it when the next begins, a blank line
 * follows or the text ends; a malformed line rejects the whole catalogue. The result is handed to
 * the catalogue system, which swaps it in, collects the letters it needs and raises its revision.
 * Texts without a translation, or an engine without a catalogue, fall back to English.
 */
#include "engine/core/text_catalogue.h"

#include <algorithm>
#include <set>

#include "engine/core/file_read.h"

namespace cw {
namespace {

// Reads the quoted string at the start of `rest` (C escapes), appending to `out`.
bool readQuoted(std::string_view rest, std::string& out) {
    // Fails on a missing quote at either end, an escape not listed below, or anything but blanks
    // after the closing quote. `out` may already hold part of the string by then.
    if (rest.size() < 2 || rest.front() != '"') return false;
    std::size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i) {
        char c = rest[i];
        if (c == '\\') {
            if (++i >= rest.size()) return false;
            switch (rest[i]) {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            default: return false;
            }
        }
        out.push_back(c);
    }
    if (i >= rest.size()) return false;
    const std::string_view after = rest.substr(i + 1);
    return after.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Dropping the carriage return as well lets files with Windows line ends parse the same way.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Entry {
    std::string context, id, translation;
    bool hasContext = false, hasId = false, fuzzy = false, plural = false;
};

}  // namespace

std::optional<CatalogueEntries> parseCatalogue(std::string_view text, std::string* problem) {
    CatalogueEntries result;
    Entry entry;
    std::string* open = nullptr;  // the string that continuation lines extend
    bool flagsPending = false;     // flags seen for the entry about to start
    const auto finish = [&] {
        // The entry with an empty msgid is the PO header, whose msgstr holds metadata, so it is
        // left out. When an id occurs twice, the later translation wins.
        if (entry.hasId && !entry.id.empty() && !entry.translation.empty() && !entry.fuzzy && !entry.hasContext)
            result.translations[entry.id] = entry.translation;
        entry = {};
        open = nullptr;
    };
    std::size_t lineNumber = 0;
    // The bound is inclusive so that a last line without a newline, or an empty text, still gets
    // its pass; `start` then becomes size + 1 and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        const auto fail = [&](const char* what) {
            if (problem) *problem = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (line.empty()) {
            if (!entry.translation.empty() || entry.hasId) finish();
            continue;
        }
        if (line.front() == '#') {
            // Held back rather than set on `entry`, because without a blank line in between the
            // previous entry is still open here.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) flagsPending = true;
            continue;
        }
        if (line.front() == '"') {
            if (!open || !readQuoted(line, *open)) return fail("a continued string without its keyword");
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return fail("a keyword without its string");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = trimmed(line.substr(space));
        // A msgid after a msgctxt belongs to the same entry, so the context is still known when
        // finish decides whether to keep it.
        const bool startsEntry = keyword == "msgctxt" || (keyword == "msgid" && !entry.hasContext);
        if (startsEntry && (entry.hasId || entry.hasContext)) finish();
        // Must follow finish, which resets the entry and would wipe the flag.
        if (startsEntry && flagsPending) entry.fuzzy = true, flagsPending = false;
        std::string scratch;
        if (keyword == "msgctxt") {
            entry.hasContext = true;
            open = &entry.context;
        } else if (keyword == "msgid") {
            entry.hasId = true;
            open = &entry.id;
        } else if (keyword == "msgid_plural") {
            entry.plural = true;
            open = &scratch;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            open = &entry.translation;
        } else if (keyword.starts_with("msgstr[")) {
            open = nullptr;  // later plural forms are not used
            if (!readQuoted(rest, scratch)) return fail("a string that is not closed");
            continue;
        } else {
            return fail("an unknown keyword");
        }
        if (!readQuoted(rest, *open)) return fail("a string that is not closed");
        // `scratch` dies with this pass of the loop, so `open` must not go on pointing at it.
        if (open == &scratch) open = nullptr;
    }
    // Stores the last entry when no blank line follows it; on an entry already finished this adds
    // nothing.
    finish();
    return result;
}

std::optional<CatalogueEntries> readCatalogue(const std::filesystem::path& file, std::string* problem) {
    const auto bytes = readRegularFile(file, maxCatalogueFileBytes, problem);
    if (!bytes) return std::nullopt;
    return parseCatalogue(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), problem);
}

// Views handed out by lookup point into the old map and must not be kept across this call. The set
// both sorts the letters and drops repeats.
void TextCatalogue::use(std::string language, CatalogueEntries entries) {
    language_ = std::move(language);
    translations_ = std::move(entries.translations);
    std::set<char32_t> letters;
    for (const auto& [english, translation] : translations_)
        for (std::size_t i = 0; i < translation.size();) letters.insert(nextCodePoint(translation, i));
    letters_.assign(letters.begin(), letters.end());
    ++revision_;
}

// Returns a view either of the caller's own text or of the stored translation, so it lasts only as
// long as whichever it came from.
std::string_view TextCatalogue::lookup(std::string_view english) const {
    if (translations_.empty()) return english;
    const auto found = translations_.find(english);
    return found == translations_.end() ? english : std::string_view(found->second);
}

std::string TextCatalogue::shown(const Phrase& phrase) const {
    return phrase.filled([this](std::string_view english) { return lookup(english); });
}

std::string shownText(const Engine& engine, const Phrase& phrase) {
    const auto* catalogue = engine.system<TextCatalogue>();
    return catalogue ? catalogue->shown(phrase) : phrase.english();
}

// Needs `i` inside the text. For the bytes C3 A9 the lead byte announces one more byte and gives
// 3, and 3 shifted left by 6 joined with 0x29 gives U+00E9.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::size_t start = i;
    // Moves on one byte at once, so every early return below has consumed exactly the lead byte
    // and a caller's loop still advances.
    const unsigned char b = byte(i++);
    if (b < 0x80) return b;
    const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    constexpr char32_t replacement = 0xFFFD;
    if (extra < 0) return replacement;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The length is tested before the byte is read, so a sequence cut off at the end of the
        // text is not read past it.
        if (start + 1 + std::size_t(k) >= text.size() || (byte(start + 1 + std::size_t(k)) & 0xC0) != 0x80)
            return replacement;
        c = (c << 6) | (byte(start + 1 + std::size_t(k)) & 0x3F);
    }
    // The least value that needs each number of extra bytes. C0 80 decodes to 0, below 0x80, so it
    // is refused as overlong.
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return replacement;
    i = start + 1 + std::size_t(extra);
    return c;
}

}  // namespace cw
