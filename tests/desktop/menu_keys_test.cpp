// Every menu played with the keyboard or a gamepad alone, through SDL events pushed into the window's
// input path: the focus moves, shows, presses and comes back; lists scroll by the wheel and the keys,
// and show that they go on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"
#include "platform/sdl_input.h"
#include "session_frames.h"
#include "tests/support/sdl_events.h"
#include "ui/shop_panel.h"

namespace desktop::test {
namespace {

using cw::test::keyDown;
using cw::test::padButtonDown;

class MenuKeys : public SessionFrames {
protected:
    MenuKeys() : SessionFrames(1280, 640) {}

    void SetUp() override {
        SessionFrames::SetUp();
        start();
        draw();  // the offscreen window the events belong to
        input_ = std::make_unique<cw::SdlInput>(session().engine().input(), *window_, cw::InputCallbacks{});
    }
    void TearDown() override {
        input_.reset();
        SessionFrames::TearDown();
    }

    // Pushes `event` into SDL's queue and runs the frame that reads it.
    void send(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        step();
    }
    void key(SDL_Scancode code, Uint16 mod = KMOD_NONE) { send(keyDown(code, mod)); }
    void step() {
        input_->poll();
        session().frame();
    }

    cw::UiSystem& ui() { return session().ui(); }
    // The focused widget: its name, or "entry N" for the level chooser's entry of game N.
    std::string focused() {
        const cw::GameObject* o = ui().selected();
        if (!o) return "none";
        if (const cw::GameObject* lev = o->child("lev")) return "entry " + lev->get<cw::TextLabel>()->text();
        return o->name();
    }
    bool active(const std::string& name) {
        const cw::GameObject* o = session().engine().scene().inspectByName(name);
        return o && o->activeInTree();
    }
    // The laid-out rectangle of a widget object.
    static cw::Rect rectOf(const cw::GameObject& o) { return o.get<cw::ScreenRect>()->rect(); }
    shopPanel& shop() { return *session().engine().scene().inspectByName("ShopCanvas")->get<shopPanel>(); }
    cw::ScrollList& chooser() {
        return *session().engine().scene().findByName("levelChooser")->get<cw::ScrollList>();
    }
    // Pixels of the focus highlight's bright ring in the band around `rect` where the ring is drawn.
    int highlightPixelsAround(const cw::ImageData& frame, const cw::Rect& rect) {
        const cw::Rect outer{rect.min - cw::Vec2(9.0f), rect.max + cw::Vec2(9.0f)};
        int count = 0;
        for (int y = std::max(0, int(outer.min.y)); y < std::min(frame.height, int(outer.max.y)); ++y)
            for (int x = std::max(0, int(outer.min.x)); x < std::min(frame.width, int(outer.max.x)); ++x) {
                if (rect.contains({float(x) + 0.5f, float(y) + 0.5f})) continue;
                const std::uint8_t* p = &frame.rgba[(std::size_t(frame.height - 1 - y) * std::size_t(frame.width) +
                                                     std::size_t(x)) * 4];
                if (p[0] > 230 && p[1] > 195 && p[1] < 235 && p[2] < 100) ++count;
            }
        return count;
    }

    std::unique_ptr<cw::SdlInput> input_;
};

TEST_F(MenuKeys, ArrowsReturnAndEscapeStartALevelFromTheTitle) {
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "entry 0") << "the first key shows the focus on the chooser's first entry";
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "entry 2");

    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(active("pickLevel"));
    step();
    EXPECT_EQ(focused(), "pickLevel1") << "the picker over the menu takes the focus";
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focused(), "pickLevel2");
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(active("pickLevel"));
    step();
    EXPECT_EQ(focused(), "entry 2") << "closing the picker gives the focus back where it was";

    key(SDL_SCANCODE_SPACE);
    step();
    ASSERT_EQ(focused(), "pickLevel1");
    key(SDL_SCANCODE_KP_ENTER);
    session().runFor(0.5);
    EXPECT_EQ(menu::gameState, menu::playing);
    EXPECT_EQ(menu::whichGame, menu::cleanGlass);
    EXPECT_EQ(menu::level, 1);

    // In the game the arrows steer: the focus neither moves nor shows.
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(focused(), "pickLevel1");
    EXPECT_EQ(ui().highlighted(), nullptr);
}

// A keyboard player who leaves a game meets the full-screen advertisement a second later: Return must
// close it, not open the store page behind its picture, and the focus goes back to the chooser.
TEST_F(MenuKeys, TheFullScreenAdvertisementTakesTheFocusOnItsCloseButtonAndGivesItBack) {
    session().runFor(21.0);  // the first one loads 20 s after the start
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(focused(), "entry 0");
    key(SDL_SCANCODE_RETURN);
    session().runFor(1.0);
    ASSERT_EQ(menu::gameState, menu::playing);
    key(SDL_SCANCODE_ESCAPE);
    session().runFor(1.5);
    ASSERT_TRUE(active("houseInterstitial"));
    EXPECT_EQ(focused(), "houseAdClose");
    key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(active("houseInterstitial")) << "Return closed the advertisement";
    step();
    EXPECT_EQ(focused(), "entry 0");
}

TEST_F(MenuKeys, TabGoesThroughEveryButtonOfTheTitleAndRoundShiftTabBack) {
    key(SDL_SCANCODE_TAB);
    const std::string first = focused();
    std::vector<std::string> order{first};
    for (int i = 0; i < 40; ++i) {
        key(SDL_SCANCODE_TAB);
        if (focused() == first) break;
        order.push_back(focused());
    }
    ASSERT_EQ(focused(), first) << "Tab comes round";
    const std::set<std::string> reached(order.begin(), order.end());
    for (const char* name : {"shopButton", "wwwButton", "moreGamesButton", "soundButton", "helpButton", "viewButton",
                             "entry 0", "entry 7"})
        EXPECT_EQ(reached.count(name), 1u) << name;
    EXPECT_EQ(reached.size(), order.size()) << "each once";
    EXPECT_EQ(reached.count("pickLevel1"), 0u) << "the hidden picker's buttons are not on the way";
    EXPECT_EQ(reached.count("backOutOfGame"), 0u) << "nor the game's hidden labels";

    key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focused(), order.back());
}

TEST_F(MenuKeys, TheHighlightIsDrawnAroundTheFocusAndAPointerHidesIt) {
    const cw::ImageData before = draw();
    const cw::Rect help = widgetRect("helpButton");
    EXPECT_EQ(highlightPixelsAround(before, help), 0);

    key(SDL_SCANCODE_DOWN);
    const cw::Rect entry = rectOf(*ui().selected());
    const cw::ImageData shown = draw();
    // The bright ring is 3 pixels wide around the whole entry; the list's edge may clip a little.
    EXPECT_GT(highlightPixelsAround(shown, entry), int(2.0f * (entry.width() + entry.height())));

    // Right of the last entry in view: the sound, help and view buttons at the bottom right.
    for (int i = 0; i < 3 && focused() != "helpButton"; ++i) key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(focused(), "helpButton");
    const cw::ImageData moved = draw();
    EXPECT_GT(highlightPixelsAround(moved, help), 100);
    EXPECT_EQ(highlightPixelsAround(moved, entry), 0) << "the old frame is gone";

    session().engine().input().queuePointer({cw::PointerPhase::down, {4.0f, 4.0f}});
    session().engine().input().queuePointer({cw::PointerPhase::up, {4.0f, 4.0f}});
    step();
    EXPECT_EQ(highlightPixelsAround(draw(), help), 0) << "the mouse is in use again";
}

TEST_F(MenuKeys, APadAloneStartsAGame) {
    send(padButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    ASSERT_EQ(focused(), "entry 0");
    send(padButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    send(padButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP));
    send(padButtonDown(SDL_CONTROLLER_BUTTON_A));
    session().runFor(0.5);
    EXPECT_EQ(menu::gameState, menu::playing);
    EXPECT_EQ(menu::whichGame, menu::freeSwim);
    send(padButtonDown(SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(menu::gameState, menu::idle) << "B leaves the game as the back key does";
}

TEST_F(MenuKeys, APadsLeftStickMovesTheFocusOncePerPush) {
    // SDL drops a stick's moves while no window has the keyboard's focus, as an offscreen one never has.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    step();  // the pad is opened when SDL reports it
    ASSERT_EQ(input_->gamepadCount(), 1u);
    const auto hold = [&](Sint16 y) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, y);
        step();
    };
    hold(32767);  // down: shows the focus
    ASSERT_EQ(focused(), "entry 0");
    hold(0);
    hold(32767);
    EXPECT_EQ(focused(), "entry 1");
    hold(0);
    hold(-32767);
    EXPECT_EQ(focused(), "entry 0");
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(MenuKeys, TheShopAndItsConfirmationByKeys) {
    for (int i = 0; i < 30 && focused() != "shopButton"; ++i) key(SDL_SCANCODE_TAB);
    ASSERT_EQ(focused(), "shopButton");
    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(active("ShopCanvas"));
    session().runFor(3.0);  // the list is built an entry at a time
    EXPECT_EQ(ui().selected(), shop().items[0].get());
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(ui().selected(), shop().items[1].get());  // the clownfish, 100 coins

    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(active("confirmPanel"));
    step();
    EXPECT_EQ(focused(), "confirmYes") << "the confirmation over the list takes the focus";
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focused(), "confirmNo");
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(focused(), "confirmNo") << "the list under the confirmation is out of reach";
    key(SDL_SCANCODE_LEFT);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(menu::coins, 150);
    EXPECT_EQ(shopPanel::goodsBought[1], 1);
    session().runFor(2.5);  // "You Got It !", then the panel closes
    EXPECT_FALSE(active("confirmPanel"));
    EXPECT_EQ(ui().selected(), shop().items[1].get()) << "back on the good just bought";

    key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(active("confirmPanel"));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(active("confirmPanel")) << "Escape closes the confirmation only";
    EXPECT_TRUE(active("ShopCanvas"));
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(active("ShopCanvas"));
    step();
    EXPECT_EQ(focused(), "shopButton");
}

TEST_F(MenuKeys, TheWheelAndTheKeysScrollTheChooser) {
    const cw::Rect list = widgetRect("levelChooser");
    ASSERT_GT(chooser().maxOffset(), cw::UiSystem::wheelStep) << "the eight entries do not fit";
    // The mouse over the list (SDL counts window points from the top), then the wheel toward the player.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = int(list.center().x);
    motion.motion.y = height_ - int(list.center().y);
    send(motion);
    send(cw::test::wheel(-1.0f));
    EXPECT_FLOAT_EQ(chooser().offset(), cw::UiSystem::wheelStep);
    send(cw::test::wheel(2.0f));
    EXPECT_FLOAT_EQ(chooser().offset(), 0.0f) << "and back up, no further than the top";

    key(SDL_SCANCODE_END);
    EXPECT_FLOAT_EQ(chooser().offset(), chooser().maxOffset());
    key(SDL_SCANCODE_HOME);
    EXPECT_FLOAT_EQ(chooser().offset(), 0.0f);
    key(SDL_SCANCODE_PAGEDOWN);
    EXPECT_GT(chooser().offset(), 0.0f);
    key(SDL_SCANCODE_HOME);

    // The focus going down the list brings each entry into view.
    key(SDL_SCANCODE_DOWN);
    for (int i = 0; i < 7; ++i) key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(focused(), "entry 7");
    session().ui().layout();
    const cw::Rect last = rectOf(*ui().selected());
    EXPECT_GE(last.min.y, list.min.y);
    EXPECT_LE(last.max.y, list.max.y);

    // With the focus in the list, Home and End take it to the first and the last entry.
    key(SDL_SCANCODE_HOME);
    EXPECT_EQ(focused(), "entry 0");
    EXPECT_FLOAT_EQ(chooser().offset(), 0.0f);
    key(SDL_SCANCODE_END);
    EXPECT_EQ(focused(), "entry 7");
    EXPECT_FLOAT_EQ(chooser().offset(), chooser().maxOffset());
}

// The share entry and the rest below are not hidden without a sign: the list has a scroll bar whose
// thumb shows which part is in view.
TEST_F(MenuKeys, TheChooserShowsThatItGoesOn) {
    const cw::Rect list = widgetRect("levelChooser");
    const auto brightInBar = [&](const cw::ImageData& frame, float from, float to) {
        int count = 0;
        const int x = int(list.max.x) - 7;
        for (int y = int(list.min.y + from * list.height()); y < int(list.min.y + to * list.height()); ++y) {
            const std::uint8_t* p =
                &frame.rgba[(std::size_t(frame.height - 1 - y) * std::size_t(frame.width) + std::size_t(x)) * 4];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++count;
        }
        return count;
    };
    const cw::ImageData top = draw();
    EXPECT_GT(brightInBar(top, 0.7f, 0.95f), 20) << "the thumb at the top";
    EXPECT_EQ(brightInBar(top, 0.05f, 0.2f), 0);
    key(SDL_SCANCODE_END);
    const cw::ImageData end = draw();
    EXPECT_EQ(brightInBar(end, 0.8f, 0.95f), 0);
    EXPECT_GT(brightInBar(end, 0.05f, 0.3f), 20) << "the thumb at the bottom";
}

}  // namespace
}  // namespace desktop::test
