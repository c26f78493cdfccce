// Runs every tests/scenarios/*.txt through the console in-process and checks its `# expect:` lines
// (the convention is written down in tests/scenarios/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/console_runner.h"
#include "app/game_session.h"
#include "app/options.h"
#include "temp_folder.h"
#include "tests/support/mesa_leak_check.h"

namespace {

namespace fs = std::filesystem;

// Turns each script into one test that plays it against a fresh game session. The whole file is
// read first, because its `# args:` lines decide how the session is built; then the lines are
// walked in order. A command goes to the runner, which appends what it prints to one shared list,
// and the expectation lines after it look at the part of that list the command added. An error is
// judged only when the next command comes or the script ends, since an expectation in between may
// claim it.
fs::path scenarioFolder() { return fs::path(CORALWICK_TEST_DIR).parent_path() / "scenarios"; }

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scenarioFolder()))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Empty when `actual` holds everything `expected` says, else where it differs.
std::string jsonMismatch(const ConsoleJson& expected, const ConsoleJson& actual, const std::string& path) {
    // Objects match as a subset: {"a":1} accepts {"a":1,"b":2}. The path grows on the way down, so
    // a difference deep inside is reported as, say, line.items[1].name.
    if (expected.is_object()) {
        if (!actual.is_object()) return path + " is not an object";
        for (const auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return path + "." + key + " is missing";
            if (std::string m = jsonMismatch(value, actual[key], path + "." + key); !m.empty()) return m;
        }
        return {};
    }
    // Arrays must agree in length and order, though objects inside them may still hold extra keys.
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size())
            return path + " is " + actual.dump() + ", not " + expected.dump();
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (std::string m = jsonMismatch(expected[i], actual[i], path + "[" + std::to_string(i) + "]"); !m.empty())
                return m;
        return {};
    }
    // Numbers may differ by 1e-4, so 3 accepts 3.00005 but not 3.001, and an integer can match a
    // real. Everything else must be equal exactly.
    if (expected.is_number() && actual.is_number()) {
        if (std::fabs(expected.get<double>() - actual.get<double>()) <= 1e-4) return {};
    } else if (expected == actual) {
        return {};
    }
    return path + " is " + actual.dump() + ", not " + expected.dump();
}

// Quotes have no meaning here, so an argument containing a blank cannot be written on an `# args:`
// line.
std::vector<std::string> splitBlanks(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Empty both when the prefix is absent and when nothing follows it; callers treat the two alike. A
// blank after the prefix is kept.
std::string after(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

class ConsoleScenarios : public testing::TestWithParam<std::string> {};

TEST_P(ConsoleScenarios, Run) {
    std::ifstream file(scenarioFolder() / (GetParam() + ".txt"));
    ASSERT_TRUE(file) << GetParam();
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);

    TempFolder data;
    std::vector<std::string> arguments{"--headless", "--data-dir", data.path().string()};
    for (const std::string& line : lines)
        if (std::string args = after(line, "# args:"); !args.empty())
            for (const std::string& word : splitBlanks(args)) arguments.push_back(word);
    // A script that names no seed gets 1, so its result does not hang on the session's own
    // default.
    if (std::find(arguments.begin(), arguments.end(), "--seed") == arguments.end())
        arguments.insert(arguments.end(), {"--seed", "1"});
    const ParsedOptions parsed = parseOptions(arguments);
    ASSERT_TRUE(parsed.ok()) << parsed.error;

    Redactor redactor;
    LogCapture log(redactor, false);
    GameSession session(parsed.options.session);
    std::vector<std::string> output;
    // Declared last and so destroyed first, before the output list its callback writes to and the
    // session it drives.
    ConsoleRunner runner(session, log, redactor, [&](const std::string& line) { output.push_back(line); });

    std::size_t lastStart = 0;  // the output of the last command: output[lastStart..]
    int lastCommandLine = 0;
    bool lastErrorExpected = true;  // nothing has run yet
    // Looks at every line the last command printed, not just the final one, and stays silent once
    // an error was expected.
    const auto checkLastError = [&]() {
        for (std::size_t i = lastStart; i < output.size() && !lastErrorExpected; ++i)
            if (ConsoleJson::parse(output[i]).contains("error"))
                ADD_FAILURE() << GetParam() << ":" << lastCommandLine << " failed: " << output[i];
    };
    // Nothing after a command that asks to quit is read, expectations included.
    for (std::size_t n = 0; n < lines.size() && !runner.quitRequested(); ++n) {
        const std::string& line = lines[n];
        const int number = static_cast<int>(n) + 1;
        if (const std::string expected = after(line, "# expect:"); !expected.empty()) {
            // Without new output, output.back() would be an earlier command's line, or would read
            // an empty list.
            ASSERT_GT(output.size(), lastStart) << GetParam() << ":" << number << ": the command printed nothing";
            const ConsoleJson want = ConsoleJson::parse(expected);
            const ConsoleJson got = ConsoleJson::parse(output.back());
            // One expectation that mentions an error covers all the errors of its command, even if
            // its text then turns out to differ.
            if (want.contains("error")) lastErrorExpected = true;
            EXPECT_EQ(jsonMismatch(want, got, "line"), "") << GetParam() << ":" << number << ": " << output.back();
            continue;
        }
        // Counts only the last command's lines: with 7 in the list and a start at 5, the count is
        // 2.
        if (const std::string count = after(line, "# expect-lines:"); !count.empty()) {
            EXPECT_EQ(output.size() - lastStart, std::stoul(count)) << GetParam() << ":" << number;
            continue;
        }
        // Skipped before the bookkeeping below, so such a line between a command and its
        // expectation leaves the command's output in view.
        if (parseCommand(line).outcome == ParsedCommand::Outcome::skip) continue;
        // Must come before the three assignments, which overwrite what the check reads about the
        // previous command.
        checkLastError();
        lastStart = output.size();
        lastCommandLine = number;
        lastErrorExpected = false;
        runner.runLine(line);
    }
    // The final command has no successor to trigger its check.
    checkLastError();
}

INSTANTIATE_TEST_SUITE_P(Scripts, ConsoleScenarios, testing::ValuesIn(scenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names: free-swim becomes free_swim. Stems that differ only in
                             // punctuation would therefore clash.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
