/*
 * Collects slot values in call order and puts them into a pattern in one left-to-right pass.
 * Inserted text is not scanned again, so braces inside a value stay as they are.
 */
#include "engine/core/phrase.h"

namespace cw {

Phrase& Phrase::with(std::string_view name, long long number) {
    values_.push_back({std::string(name), std::to_string(number), false});
    return *this;
}

Phrase& Phrase::with(std::string_view name, std::string asItStands) {
    values_.push_back({std::string(name), std::move(asItStands), false});
    return *this;
}

Phrase& Phrase::withText(std::string_view name, std::string english) {
    values_.push_back({std::string(name), std::move(english), true});
    return *this;
}

// `shown` runs parallel to `values_`: entry k is the display text of value k, so it needs at least
// as many entries.
std::string Phrase::fill(std::string_view text, const std::vector<std::string>& shown) const {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // An unclosed brace ends the scan; the rest is copied unchanged after the loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        std::size_t k = 0;
        while (k < values_.size() && values_[k].name != name) ++k;
        // The first value of that name wins. With only n = 3, "{n} of {m}" becomes "3 of {m}".
        out.append(k < values_.size() ? std::string_view(shown[k]) : text.substr(open, close - open + 1));
        i = close + 1;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

// A name used twice is listed twice.
std::vector<std::string> slotNames(std::string_view pattern) {
    std::vector<std::string> names;
    for (std::size_t open = pattern.find('{'); open != std::string_view::npos; open = pattern.find('{', open + 1)) {
        const std::size_t close = pattern.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace_back(pattern.substr(open + 1, close - open - 1));
    }
    return names;
}

}  // namespace cw
