#pragma once
// A text a player reads, held in English: a pattern whose named slots ("{price}") are filled with
// numbers or with other texts. The English pattern is what a catalogue looks the text up by, so a
// language may order the words of a filled text in its own way ("Get {good} for {price} ?").
// A pattern without values is shown as it stands, braces and all.
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Phrase {
public:
    Phrase() = default;
    Phrase(std::string english) : pattern_(std::move(english)) {}  // NOLINT: a plain text is a phrase
    Phrase(const char* english) : pattern_(english) {}              // NOLINT

    // Fills `{name}` with a number, or with words that are shown as they stand (a file's name).
    Phrase& with(std::string_view name, long long number);
    Phrase& with(std::string_view name, std::string asItStands);
    // Fills `{name}` with a text that is itself looked up (a good's name).
    Phrase& withText(std::string_view name, std::string english);

    const std::string& pattern() const { return pattern_; }
    bool hasValues() const { return !values_.empty(); }

    // The text with its slots filled, each pattern translated by `translate` (a function from an
    // English text to its translation, the identity for English).
    template <class Translate>
    std::string filled(const Translate& translate) const {
        std::string text(translate(std::string_view(pattern_)));
        if (values_.empty()) return text;
        std::vector<std::string> shown;
        for (const Value& v : values_) shown.emplace_back(v.lookedUp ? translate(std::string_view(v.text)) : v.text);
        return fill(text, shown);
    }
    // The English text.
    std::string english() const {
        return filled([](std::string_view s) { return s; });
    }

    bool operator==(const Phrase& other) const = default;

    struct Value {
        std::string name;
        std::string text;
        bool lookedUp = false;
        bool operator==(const Value&) const = default;
    };
    const std::vector<Value>& values() const { return values_; }

private:
    // Replaces each "{name}" of `text` by the shown value of that name; other braces stay.
    std::string fill(std::string_view text, const std::vector<std::string>& shown) const;

    std::string pattern_;
    std::vector<Value> values_;
};

// Marks an English text written in code as one a player reads, so that it goes into the catalogues'
// template (po/coralwick.pot, made by tools/make_pot from the code and the content). A cw::Phrase("...")
// is marked by itself. The text is looked up where it is shown, not here.
constexpr const char* playerText(const char* english) { return english; }

// The names of the slots of `pattern`, in order of appearance ("{good}" gives "good").
std::vector<std::string> slotNames(std::string_view pattern);

}  // namespace cw
