// The command line: what each option sets, and the wrong ones that give the usage (status 2 in main).
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// Takes the list by value so that a braced list of strings at the call becomes the argument
// vector. A refused line comes back in `error`, with ok() false.
ParsedOptions parse(std::vector<std::string> arguments) { return parseOptions(arguments); }

// Several options can settle the mode: none gives the window, --headless or --script alone gives
// the console, and --demo stays a demo even beside --headless, which then only sets its own flag.
TEST(Options, ModesFollowHeadlessScriptAndDemo) {
    EXPECT_EQ(parse({}).options.mode, AppMode::window);
    EXPECT_EQ(parse({"--headless"}).options.mode, AppMode::console);
    const AppOptions script = parse({"--script", "play.txt"}).options;
    EXPECT_EQ(script.mode, AppMode::console);
    EXPECT_TRUE(script.session.headless);
    // Games may be given by name or by number in one list: glass becomes 2, 3 stays 3 and hoops
    // becomes 4.
    const AppOptions demo = parse({"--demo", "--headless", "--games=glass,3,hoops"}).options;
    EXPECT_EQ(demo.mode, AppMode::demo);
    EXPECT_TRUE(demo.headless);
    EXPECT_EQ(demo.games, (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(parse({"--demo"}).options.headless);
}

// One long line mixes both spellings, `--seed N` and `--data-dir=X`, so each must work next to the
// other.
TEST(Options, ValuesReachTheSession) {
    const ParsedOptions parsed =
        parse({"--headless", "--seed", "18446744073709551615", "--data-dir=/tmp/d", "--device-id", "abc-1",
               "--day-of-year", "366", "--dpi", "160.5", "--settings", "s.json", "--fish", "40", "--no-sound",
               "--verbose", "--lang", "pt-br", "--no-smooth-edges"});
    // Stops here on a refusal, since the checks below would read unset values and `*s.dpi` would
    // dereference an empty optional.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const SessionOptions& s = parsed.options.session;
    // The largest unsigned 64-bit number, 2^64 - 1, must arrive whole; one more is refused in the
    // test of wrong options.
    EXPECT_EQ(s.seed, 18446744073709551615ull);
    EXPECT_EQ(s.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(s.deviceId, "abc-1");
    EXPECT_EQ(s.dayOfYear, 366);
    EXPECT_FLOAT_EQ(*s.dpi, 160.5f);
    EXPECT_EQ(s.settingsFile, std::filesystem::path("s.json"));
    EXPECT_EQ(s.extraFish, 40);
    EXPECT_FALSE(s.sound);
    // Compared with false rather than tested with EXPECT_FALSE, because an optional holding false
    // still counts as true; only the comparison tells "switched off" from "not given".
    EXPECT_EQ(s.smoothEdges, false);
    EXPECT_EQ(parse({"--smooth-edges"}).options.session.smoothEdges, true);
    EXPECT_EQ(parse({}).options.session.smoothEdges, std::nullopt) << "as the settings say";
    EXPECT_TRUE(parsed.options.verbose);
    // The language keeps the spelling it was typed in, although the usage error lists it as pt_BR.
    EXPECT_EQ(s.language, "pt-br");

    const AppOptions window = parse({"--fullscreen", "--size", "800x400", "--frames", "3"}).options;
    EXPECT_EQ(window.fullscreen, true);
    EXPECT_EQ(window.quitAfterFrames, 3);
    ASSERT_TRUE(window.size);
    EXPECT_EQ(window.size->width, 800);
    EXPECT_EQ(window.size->height, 400);
    // Of two contradicting window options the later one wins.
    EXPECT_EQ(parse({"--fullscreen", "--windowed"}).options.fullscreen, false);
    EXPECT_FALSE(parse({}).options.fullscreen) << "no window option: as the window was last";
    EXPECT_FALSE(parse({}).options.size);
}

TEST(Options, WrongOptionsAndMalformedNumbersAreRefusedByName) {
    // Each entry pairs a command line with text its error must contain. Seeds must not wrap round:
    // 2^64 would become 0 and -1 would become 2^64 - 1. In `0x640` the x separates a width of 0
    // from a height of 640.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--day-of-year", "0"}, "--day-of-year"},
        {{"--day-of-year", "367"}, "--day-of-year"},
        {{"--dpi", "-3"}, "--dpi"},
        {{"--dpi", "nan"}, "--dpi"},
        {{"--fish", "many"}, "--fish"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "0x640"}, "--size"},
        {{"--size", "12x34x5"}, "--size"},
        {{"--device-id", ""}, "--device-id"},
        {{"--demo", "--games", "swim,fly"}, "--games"},
        {{"--games", "swim"}, "--games chooses"},
        {{"--headless=yes"}, "takes no value"},
        {{"--demo", "--script", "a.txt"}, "--demo"},
        {{"--headless", "--fullscreen"}, "need a window"},
        {{"--frames", "0"}, "--frames"},
        {{"--lang", "xx"}, "--lang takes auto, en, de, fr, es, it, pt_BR, nl, pl, tr, ru, uk, not 'xx'"},
        {{"--lang", "C"}, "--lang"},
        {{"--headless", "--frames", "1"}, "--frames counts"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--data-dir="}, "--data-dir needs a folder name"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--script="}, "--script needs a file name"},
        {{"--settings="}, "--settings needs a file name"},
    };
    for (const auto& [arguments, mentions] : cases) {
        const ParsedOptions parsed = parse(arguments);
        // An accepted line ends the whole loop, so the later cases stay untried until it is
        // mended. `front()` needs every case to have at least one argument.
        ASSERT_FALSE(parsed.ok()) << arguments.front();
        EXPECT_NE(parsed.error.find(mentions), std::string::npos) << parsed.error;
    }
}

// A mistyped option may carry a secret as its value (the device identifier is the store's password).
TEST(Options, AnUnknownOptionIsNamedWithoutItsValue) {
    const ParsedOptions parsed = parse({"--device-Id=SECRET-7781"});
    EXPECT_EQ(parsed.error, "unknown option '--device-Id'");
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = usageText();
    // This list is kept by hand, so a new option is checked only once it is added here.
    // `--smooth-edges` needs its own mention, as `--no-smooth-edges` does not contain it with both
    // dashes.
    for (const char* option : {"--help", "--version", "--headless", "--script", "--seed", "--data-dir",
                               "--device-id", "--day-of-year", "--dpi", "--settings", "--demo", "--games",
                               "--fish", "--fullscreen", "--windowed", "--size", "--no-sound", "--frames",
                               "--verbose", "--lang", "--no-smooth-edges", "--smooth-edges"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
