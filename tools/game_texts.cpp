#include "tools/game_texts.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* codeFolders[] = {"app", "art", "engine", "game", "platform", "services", "swimmer", "tank", "ui"};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> filesIn(const fs::path& folder, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        for (const char* extension : extensions)
            if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Letters outside the slots: "{name}" alone is a value shown as it stands.
bool hasLetter(const std::string& text) {
    std::string words;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close != std::string::npos)
            i = close;
        else
            words.push_back(text[i]);
    }
    return std::any_of(words.begin(), words.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}

class Gathered {
public:
    void add(const std::string& english, const std::string& place) {
        if (!hasLetter(english)) return;
        auto found = std::find_if(texts_.begin(), texts_.end(), [&](const GameText& t) { return t.english == english; });
        if (found == texts_.end()) {
            texts_.push_back({english, {place}});
        } else if (std::find(found->places.begin(), found->places.end(), place) == found->places.end()) {
            found->places.push_back(place);
        }
    }
    std::vector<GameText> take() { return std::move(texts_); }

private:
    std::vector<GameText> texts_;
};

// A text label's "text" (scenes, templates) and an art recipe's "text" operation.
void gatherJson(const nlohmann::json& j, const std::string& place, Gathered& out) {
    if (j.is_object()) {
        const auto text = j.find("text");
        const auto type = j.find("type");
        const auto op = j.find("op");
        const bool label = type != j.end() && *type == "TextLabel";
        const bool drawn = op != j.end() && *op == "text";
        if ((label || drawn) && text != j.end() && text->is_string()) out.add(text->get<std::string>(), place);
        for (const auto& [key, value] : j.items()) gatherJson(value, place, out);
    } else if (j.is_array()) {
        for (const auto& value : j) gatherJson(value, place, out);
    }
}

// The code without its comments, string and character literals kept as written.
std::string withoutComments(const std::string& code) {
    std::string out;
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        if (c == '"' || c == '\'') {
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != c && code[end] != '\n') end += code[end] == '\\' ? 2 : 1;
            out.append(code, i, end + 1 - i);
            i = end + 1;
        } else if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = code.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::string unescaped(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out.push_back(literal[i]);
            continue;
        }
        const char next = literal[++i];
        out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
    }
    return out;
}

std::string poString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

// A keyword and its string as gettext writes them: a text of several lines starts with "" and puts
// each line on its own.
std::string poEntryLine(const char* keyword, const std::string& text) {
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string::npos || firstBreak + 1 == text.size()) return std::string(keyword) + " " + poString(text) + "\n";
    std::string out = std::string(keyword) + " \"\"\n";
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        out += poString(text.substr(start, end - start)) + "\n";
        start = end;
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<GameText> gameTexts(const fs::path& sourceRoot) {
    Gathered gathered;
    for (const fs::path& file : filesIn(sourceRoot / "content", {".json"}))
        gatherJson(nlohmann::json::parse(readText(file), nullptr, false), fs::relative(file, sourceRoot).generic_string(),
                   gathered);
    static const std::regex marked(R"((?:\bplayerText|\bPhrase)\(\s*"((?:[^"\\\n]|\\.)*)\"\s*\))");
    for (const char* folder : codeFolders)
        for (const fs::path& file : filesIn(sourceRoot / folder, {".h", ".cpp"})) {
            const std::string code = withoutComments(readText(file));
            const std::string place = fs::relative(file, sourceRoot).generic_string();
            for (std::sregex_iterator m(code.begin(), code.end(), marked), end; m != end; ++m)
                gathered.add(unescaped((*m)[1].str()), place);
        }
    // The page's own texts (platform/web/page_texts.js): elements marked data-text, pageText('...'),
    // and gameText('...'), a text the page hands to the game to show.
    static const std::regex element(R"(<([a-z]+)\b[^<>]*\bdata-text\b[^<>]*>([^<]*)</\1>)");
    static const std::regex called(R"re(\b(?:pageText|gameText)\(\s*(?:'((?:[^'\\\n]|\\.)*)'|"((?:[^"\\\n]|\\.)*)"))re");
    for (const fs::path& file : filesIn(sourceRoot / "platform" / "web", {".html", ".js"})) {
        const std::string text = file.extension() == ".js" ? withoutComments(readText(file)) : readText(file);
        const std::string place = fs::relative(file, sourceRoot).generic_string();
        for (std::sregex_iterator m(text.begin(), text.end(), element), end; m != end; ++m)
            gathered.add(trimmed((*m)[2].str()), place);
        for (std::sregex_iterator m(text.begin(), text.end(), called), end; m != end; ++m)
            gathered.add(unescaped((*m)[(*m)[1].matched ? 1 : 2].str()), place);
    }
    return gathered.take();
}

std::string potText(const std::vector<GameText>& texts) {
    std::string out =
        "# The texts a player reads in Coralwick. Made by tools/make_pot from the content and the code:\n"
        "# do not edit it by hand. A new language starts as a copy of it, po/CODE.po (docs/languages.md).\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: Coralwick\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const GameText& text : texts) {
        out += "\n#:";
        for (const std::string& place : text.places) out += " " + place;
        out += "\n";
        if (text.english.find('{') != std::string::npos) out += "#, python-brace-format\n";
        out += poEntryLine("msgid", text.english);
        out += "msgstr \"\"\n";
    }
    return out;
}
