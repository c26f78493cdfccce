#pragma once
// The real game, headless, for the menus' tests (see tests/support/session_fixture.h), with the menus'
// own look-ups: images, active objects, a list's entries, presses, stored values.
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/image.h"
#include "engine/widgets/ui_system.h"
#include "tests/support/session_fixture.h"

namespace menus::test {

class MenusTest : public cw::test::SessionTest {
protected:
    MenusTest() : SessionTest("menus") {}

    // Starts the game and runs its first frame (every start step). `settings`: a settings file's text.
    void start(std::optional<float> dpi = std::nullopt, const std::string& settings = "") {
        SessionOptions options = sessionOptions(5, "menus-device");
        options.dpi = dpi;
        if (!settings.empty()) options.settingsFile = writeDataFile("menus_settings.json", settings);
        startSession(options);
    }

    cw::TextLabel& label(cw::GameObject& o) { return *o.get<cw::TextLabel>(); }
    cw::Image& image(const std::string& name) { return *object(name).get<cw::Image>(); }
    bool active(const std::string& name) { return object(name).activeInTree(); }

    // The children of `parent` that are live and active, in order.
    std::vector<cw::GameObject*> entries(const std::string& parent) {
        std::vector<cw::GameObject*> found;
        for (const auto& child : object(parent).children())
            if (!child->destroyed() && child->active()) found.push_back(child.get());
        return found;
    }
    // Presses as a finger would; fails the test when the object cannot be pressed.
    void press(cw::GameObject& o) { ASSERT_TRUE(session_->ui().press(o)) << o.name(); }
    void press(const std::string& name) { ASSERT_TRUE(session_->click(name)) << name; }

    std::optional<int> stored(const std::string& key) { return session_->storedValue(key); }

    // Runs frames until at least one fixed step (0.02 s of game time) has run.
    void runOneFixedStep() { session_->frames(2); }
};

}  // namespace menus::test
