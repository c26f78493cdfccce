// The console presses what a finger can press: `click` and `click-child` refuse a button that is
// hidden, disabled or covered at its centre, and scroll a list entry into view first; `tap X Y` goes
// through the window's hit test at a pixel.
#include <gtest/gtest.h>

#include "console_session.h"
#include "engine/widgets/button.h"

namespace {

struct PressCase {
    const char* name;
    std::vector<std::string> before;  // lines that bring the game to where the press is tried
    void (*prepare)(GameSession&);     // then this, when set
    std::string press;
    std::string printed;              // the one line the press prints; empty: none
    std::string query;                // then this query's line must hold `holds`
    ConsoleJson holds;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ConsolePresses : public ConsoleSession, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ConsolePresses, PressOnlyWhatAFingerCanPress) {
    const PressCase& c = GetParam();
    run(c.before);
    if (c.prepare) c.prepare(session_);
    const std::vector<std::string> printed = runLine(c.press);
    EXPECT_EQ(printed, c.printed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.printed});
    const std::vector<std::string> answer = runLine(c.query);
    ASSERT_EQ(answer.size(), 1u);
    const ConsoleJson got = ConsoleJson::parse(answer.front());
    for (const auto& [key, value] : c.holds.items()) EXPECT_EQ(got[key], value) << key << " in " << got.dump();
}

const std::string openShopWithAnOffer[] = {"click shopButton", "wait 4.5", "click-child \"shop content panel\" 0"};

INSTANTIATE_TEST_SUITE_P(
    Console, ConsolePresses,
    ::testing::Values(
        // The pause label is on the title, but hidden: pausing there froze the next game's start.
        PressCase{"hiddenPauseLabel", {"frames 2"}, nullptr, "click pause",
                  R"({"error":"click: 'pause' is hidden"})", "state", {{"timeScale", 1.0}}},
        PressCase{"disabledButton", {"frames 2"},
                  [](GameSession& s) {
                      s.engine().scene().findByName("shopButton")->get<cw::Button>()->setEnabled(false);
                  },
                  "click shopButton", R"({"error":"click: 'shopButton' is disabled"})", "get ShopCanvas",
                  {{"active", false}}},
        // An entry of the shop's list under the open confirmation panel.
        PressCase{"entryUnderTheConfirmation",
                  {"frames 2", openShopWithAnOffer[0], openShopWithAnOffer[1], openShopWithAnOffer[2]}, nullptr,
                  "click-child \"shop content panel\" 1",
                  R"({"error":"click-child: child 1 of 'shop content panel' is covered at its centre by 'confirmShade'"})",
                  "get itemToBuy", {{"text", "Get Cute Crab for 100 ?"}}},
        // The full-screen advertisement takes every touch until it is closed.
        PressCase{"buttonUnderTheFullScreenAdvertisement",
                  {"wait 22", "click-child \"content panel\" 0", "wait 1", "key back", "wait 1.5"}, nullptr,
                  "click viewButton",
                  R"({"error":"click: 'viewButton' is covered at its centre by 'houseInterstitial'"})", "state",
                  {{"interstitial", "showing"}, {"cameraView", 3}}},
        // The gems entry lies below the chooser's view: it is scrolled into view and pressed.
        PressCase{"entryBelowItsListsView", {"frames 2"}, nullptr, "click-child \"content panel\" 5", "",
                  "state", {{"whichGame", 5}}},
        // The shop's first entry, far above the view after the fourteenth was pressed, is scrolled
        // back into view as a finger drags a list: under the closing confirmation it is covered
        // there (it was "not on the screen"), and once that has gone it is pressed.
        PressCase{"entryAboveItsListsViewUnderTheClosingConfirmation",
                  {"frames 2", openShopWithAnOffer[0], openShopWithAnOffer[1],
                   "click-child \"shop content panel\" 13", "click confirmNo"},
                  nullptr, "click-child \"shop content panel\" 0",
                  R"({"error":"click-child: child 0 of 'shop content panel' is covered at its centre by 'confirmShade'"})",
                  "get confirmShade", {{"active", true}}},
        PressCase{"entryAboveItsListsView",
                  {"frames 2", openShopWithAnOffer[0], openShopWithAnOffer[1],
                   "click-child \"shop content panel\" 13", "click confirmNo", "wait 2.5"},
                  nullptr, "click-child \"shop content panel\" 0", "", "get itemToBuy",
                  {{"text", "Get Cute Crab for 100 ?"}}},
        // The eye button's pixel, from the bottom-left: the next view.
        PressCase{"tapOnAButton", {"frames 2"}, nullptr, "tap 1209 54", "", "state", {{"cameraView", 4}}},
        // Where the hidden pause label is: nothing to press there.
        PressCase{"tapWhereTheHiddenPauseLabelIs", {"frames 2"}, nullptr, "tap 1100 604", "", "state",
                  {{"timeScale", 1.0}, {"gameState", 0}}},
        PressCase{"tapOutsideTheScreen", {"frames 2"}, nullptr, "tap 1280 10",
                  R"({"error":"tap: (1280, 10) is outside the 1280 x 640 screen"})", "state", {{"cameraView", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
