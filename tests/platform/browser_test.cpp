/*
 * Checks what the browser agrees to open, using a RecordingBrowser that keeps the accepted
 * addresses in a list. Each refusal must return false, leave that list alone and write one log
 * line.
 */
#include "platform/browser.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cw {
namespace {

using ::testing::ElementsAre;

TEST(Browser, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opened;
    };
    // Accepted are http and https in any letter case with a host after the slashes. Other schemes,
    // a missing host, and spaces or line breaks are refused.
    const Case cases[] = {
        {"https://www.coralwick.com/", true}, {"http://example.org/a?b=c", true}, {"HTTPS://Example.org", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},      {"ftp://example.org/", false},
        {"https://", false},                  {"https:///path", false},            {"https://a.test/x y", false},
        {"https://a.test/\n", false},         {"", false},                         {"www.coralwick.com", false},
    };
    for (const Case& c : cases) {
        // A new browser and log for each case keep the counts below from adding up.
        RecordingBrowser browser;
        test::LogCapture log;
        EXPECT_EQ(browser.open(c.url), c.opened) << c.url;
        EXPECT_EQ(browser.opened().size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(log.lines().size(), c.opened ? 0u : 1u) << c.url;
        for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);  // no forged lines
    }
}

TEST(Browser, OpensOnlyExistingFilesGivenByFullPath) {
    test::TempFolder folder;
    // The space and the # must come out as %20 and %23; a bare # would start a fragment and cut
    // the file name short.
    const auto file = folder.write("my picture#1.jpg", "x");
    RecordingBrowser browser;
    test::LogCapture log;
    EXPECT_TRUE(browser.openFile(file));
    EXPECT_FALSE(browser.openFile(folder.path() / "missing.jpg"));
    EXPECT_FALSE(browser.openFile("relative.jpg"));
    // The folder exists and its path is full, but it is not a file.
    EXPECT_FALSE(browser.openFile(folder.path()));
    EXPECT_THAT(browser.opened(), ElementsAre("file://" + folder.path().string() + "/my%20picture%231.jpg"));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace cw
