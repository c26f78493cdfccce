/*
 * Turns an address query into session options. Each entry between '&' signs is decoded, checked by
 * name against the accepted list and tried alone through parseOptions; those that pass are
 * collected and parsed together at the end for the result. A refused entry adds its reason to one
 * error text and the loop goes on.
 */
#include "app/page_options.h"

#include <array>
#include <cctype>
#include <vector>

#include "app/options.h"

namespace {

// Names must match whole and in this case: seed=3 passes, Seed=3 is refused. A name added here
// must also be one parseOptions knows.
constexpr std::array takenOptions{"seed", "fish", "day-of-year", "dpi", "no-sound", "lang", "no-smooth-edges"};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Percent-decoding, with '+' as a blank as forms write it; a broken escape is kept as written.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // For %41 this gives 4 * 16 + 1 = 65, the letter A.
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void note(std::string& error, const std::string& text) { error += (error.empty() ? "" : "; ") + text; }

}  // namespace

PageOptions pageOptions(std::string_view query) {
    PageOptions page;
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        // Splitting comes before decoding, so an encoded %26 becomes an ampersand inside the value
        // instead of starting a new entry.
        const std::string entry = decoded(query.substr(0, end));
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (entry.empty()) continue;
        const std::string name = entry.substr(0, entry.find('='));
        bool taken = false;
        for (const char* option : takenOptions) taken = taken || name == option;
        if (!taken) {
            note(page.error, "the page address's option '" + name + "' is not one a page takes");
            continue;
        }
        // One at a time, so a wrong value drops that option only.
        const ParsedOptions parsed = parseOptions({"--" + entry});
        if (!parsed.ok()) {
            note(page.error, parsed.error);
            continue;
        }
        arguments.push_back("--" + entry);
    }
    page.session = parseOptions(arguments).options.session;
    return page;
}
