// The settings panel's choices kept between runs: what is written is read back, and a damaged file
// gives the defaults and one line, never a half-used file.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "platform/data_folder.h"
#include "platform/player_options.h"
#include "test_support.h"

namespace cw::test {
namespace {

// The data folder as the game holds it open.
DataFolder opened(const TempFolder& folder) {
    DataFolder data = openDataFolder(folder.path());
    // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's fatal
    // checks; on failure the caller still gets the unopened folder and runs on.
    EXPECT_TRUE(data.ok()) << data.error;
    return data;
}

TEST(PlayerOptionsFile, WhatIsKeptIsReadBack) {
    TempFolder folder;
    const DataFolder data = opened(folder);
    EXPECT_EQ(loadPlayerOptions(data.files()), PlayerOptions{}) << "no file yet: the defaults";
    PlayerOptions chosen;
    chosen.volume = 0.35f;
    chosen.language = "pt-BR";
    chosen.frameCap = false;
    chosen.smoothEdges = false;
    // Both binds must be accepted, or the round trip below would compare fewer changed keys than
    // it seems to.
    ASSERT_EQ(chosen.keys.bind(KeyAction::climb, SDL_SCANCODE_I).refusal, KeyBindings::Refusal::none);
    ASSERT_EQ(chosen.keys.bind(KeyAction::back, SDL_SCANCODE_BACKSPACE).refusal, KeyBindings::Refusal::none);
    ASSERT_TRUE(savePlayerOptions(data.files(), chosen));
    EXPECT_EQ(loadPlayerOptions(data.files()), chosen);
    // Read straight from disk, past the loader, so a format that only the loader understands would
    // fail here. The search pins the spacing too: one space after the colon.
    const std::string text = readFile(folder.path() / playerOptionsFile);
    EXPECT_NE(text.find(R"("climb": [)"), std::string::npos) << "plain keys a player can read:\n" << text;
    EXPECT_NE(text.find(R"("I")"), std::string::npos) << text;

    // Replaces the saved file. The expected value starts from the defaults and goes through bind,
    // so the climb and back keys chosen above must not survive.
    folder.write(playerOptionsFile, R"({"volume": 0.5, "keys": {"dive": ["K"], "jump": ["J"]}})");
    PlayerOptions partial;
    partial.volume = 0.5f;
    partial.keys.bind(KeyAction::dive, SDL_SCANCODE_K);
    EXPECT_EQ(loadPlayerOptions(data.files()), partial)
        << "what is missing keeps its default; an action of another version is passed over";
}

TEST(PlayerOptionsFile, ADamagedFileGivesTheDefaultsAndOneLine) {
    // Each text has one fault. "A" for climb clashes although the file names no other action, so
    // the clash is with a default key. The last text is valid JSON, padded with spaces before the
    // closing brace to 15 bytes over the limit, so only its size can refuse it.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "volume = 11"},
        {"not an object", "[0.5]"},
        {"a volume above full", R"({"volume": 1.5})"},
        {"a volume that is a word", R"({"volume": "loud"})"},
        {"a language that could be a path", R"({"language": "../../etc"})"},
        {"a frame cap that is not true or false", R"({"frameCap": "yes"})"},
        {"smooth edges that are not true or false", R"({"smoothEdges": 1})"},
        {"keys that are not an object", R"({"keys": ["W"]})"},
        {"a key name that names no key", R"({"keys": {"climb": ["NoSuchKey"]}})"},
        {"no key for an action", R"({"keys": {"climb": []}})"},
        {"a key of two actions", R"({"keys": {"climb": ["A"]}})"},
        {"Escape for another action than back", R"({"keys": {"pause": ["Escape"]}})"},
        {"too large a file", "{\"volume\": 0.5" + std::string(largestOptionsFile, ' ') + "}"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write(playerOptionsFile, c.text);
        const DataFolder data = opened(folder);
        // Capturing starts after the folder is opened, so only lines logged by the load are
        // counted.
        LogCapture log;
        EXPECT_EQ(loadPlayerOptions(data.files()), PlayerOptions{}) << c.name;
        // Fatal, since the next check indexes the first line; a failure here also skips the
        // remaining cases.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find("the options are the defaults"), std::string::npos) << c.name;
    }
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / playerOptionsFile);
    const DataFolder data = opened(folder);
    LogCapture log;
    EXPECT_EQ(loadPlayerOptions(data.files()), PlayerOptions{}) << "a folder in the file's place";
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace cw::test
