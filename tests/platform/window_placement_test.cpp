// The window's placement kept between runs: what is written is read back, and a file this code did
// not write (damaged, hostile, too large) is refused with a line, never half used.
#include <gtest/gtest.h>

#include <string>

#include "platform/window_placement.h"
#include "test_support.h"

namespace cw::test {
namespace {

// Saves placements into a temporary folder and loads them again, then gives the loader
// hand-written files. The first test covers the round trip and the exact bytes on disk. The second
// goes around the save function and writes its texts straight to the name the loader reads, so it
// can expect no placement and a single log line for each bad one.
TEST(WindowPlacementFile, WhatIsKeptIsReadBack) {
    TempFolder folder;
    EXPECT_FALSE(loadWindowPlacement(folder.path())) << "nothing kept yet";
    for (const WindowPlacement& placement :
         {WindowPlacement{false, 900, 500, 200, 100}, WindowPlacement{true, 1280, 640, std::nullopt, std::nullopt},
          WindowPlacement{false, 1600, 900, -1200, 40}}) {
        // An assertion, since after a failed save the load would be compared with a file left by
        // the round before.
        ASSERT_TRUE(saveWindowPlacement(folder.path(), placement));
        EXPECT_EQ(loadWindowPlacement(folder.path()), placement);
    }
    EXPECT_EQ(readFile(folder.path() / windowPlacementFile),
              "{\"fullscreen\":false,\"height\":900,\"width\":1600,\"x\":-1200,\"y\":40}\n")
        << "a plain file a player can read";
}

TEST(WindowPlacementFile, AFileItDidNotWriteIsRefusedWhole) {
    // One fault per case. The last is well-formed JSON padded with 8,000 spaces, so only its
    // length can get it refused.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "fullscreen please"},
        {"not an object", "[1280, 640]"},
        {"a size too small", R"({"width": 10, "height": 640})"},
        {"a size too large", R"({"width": 1280, "height": 99999999999})"},
        {"a size that is not whole", R"({"width": 1280.5})"},
        {"a mode that is not true or false", R"({"fullscreen": "yes"})"},
        {"a position far off", R"({"x": 1e300, "y": 0})"},
        {"too large a file", "{\"width\": 1280" + std::string(8000, ' ') + "}"},
    };
    for (const auto& c : cases) {
        // Folder and log capture are new for each case, so the count of one line holds for this
        // case alone.
        TempFolder folder;
        folder.write(windowPlacementFile, c.text);
        LogCapture log;
        EXPECT_FALSE(loadWindowPlacement(folder.path())) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].find("the window opens as by default"), std::string::npos) << c.name;
    }
    TempFolder folder;
    folder.write(windowPlacementFile, R"({"width": 1000})");
    EXPECT_EQ(loadWindowPlacement(folder.path()), (WindowPlacement{false, 1000, 640, std::nullopt, std::nullopt}))
        << "what is missing keeps its default";
}

}  // namespace
}  // namespace cw::test
