// The sound of each catch, as the console's `sounds` lists them: a game chosen on the level chooser,
// the swimmer moved onto the piranha, the gem, the hoop or the bubble switch by `move`, and the clips
// that played at that moment read back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "console_session.h"
#include "engine/physics/colliders.h"
#include "game/menu.h"

namespace {

using Finder = std::function<cw::GameObject*(cw::Scene&)>;

cw::GameObject* firstTagged(cw::Scene& scene, const char* tag) {
    const auto all = scene.findAllByTag(tag);
    return all.empty() ? nullptr : all.front();
}

// A gem that has fallen into the water, where it can be caught.
cw::GameObject* catchableGem(cw::Scene& scene) {
    for (cw::GameObject* gem : scene.findAllByTag("gem"))
        if (gem->get<cw::Collider>()->enabled()) return gem;
    return nullptr;
}

class CatchSounds : public ConsoleSession {
protected:
    std::vector<std::string> sounds() {
        const std::vector<std::string> printed = runLine("sounds");
        EXPECT_EQ(printed.size(), 1u);
        return nlohmann::json::parse(printed.at(0)).at("sounds").get<std::vector<std::string>>();
    }
    // The game entry `game` (and `level`) pressed and played for a second; what it played is dropped.
    void play(int game, int level) {
        run({"frames 2", "click-child \"content panel\" " + std::to_string(game)});
        if (level > 0) run({"click pickLevel" + std::to_string(level)});
        run({"wait 1"});
        ASSERT_EQ(menu::gameState, menu::playing);
        sounds();
    }
    // The swimmer moved to `target`'s place (raised by `above`), and the sounds of the next frames.
    std::vector<std::string> soundsOfMovingOnto(const Finder& find, float above) {
        cw::Scene& scene = session_.engine().scene();
        cw::GameObject* target = find(scene);
        for (int tries = 0; !target && tries < 60; ++tries) {
            run({"frames 10"});
            target = find(scene);
        }
        EXPECT_NE(target, nullptr) << "nothing to catch";
        if (!target) return {};
        const cw::Vec3 at = target->position() + cw::Vec3(0.0f, above, 0.0f);
        run({"move Player " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z),
             "frames 3"});
        return sounds();
    }
};

TEST_F(CatchSounds, EachCatchPlaysItsOwnSoundAtThatMoment) {
    struct Case {
        const char* what;
        int game, level;
        Finder find;
        float above;
        const char* sound;
    };
    const Case cases[] = {
        {"a piranha caught", menu::piranhaGame, 1, [](cw::Scene& s) { return firstTagged(s, "piranha"); }, 0.0f,
         "piranhaCaughtSound"},
        {"a gem caught", menu::gemsGame, 0, catchableGem, 0.0f, "gemCaughtSound"},
        {"a hoop passed", menu::hoopsGame, 1, [](cw::Scene& s) { return firstTagged(s, "hoop"); }, 0.0f,
         "hoopSound"},
        {"the bubble switch bumped in the free swim", menu::freeSwim, 0,
         [](cw::Scene& s) { return s.findByName("bubbleSwitch"); }, 2.6f, "bubbleSwitchSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.game, c.level);
        EXPECT_EQ(soundsOfMovingOnto(c.find, c.above), std::vector<std::string>{c.sound});
        run({"key back", "wait 5"});
    }
}

TEST_F(CatchSounds, TheSwitchInItsOwnGameEndsItWithTheWinAlone) {
    play(menu::bubblesGame, 0);
    std::vector<std::string> heard =
        soundsOfMovingOnto([](cw::Scene& s) { return s.findByName("bubbleSwitch"); }, 2.6f);
    run({"wait 1.5"});
    for (const std::string& sound : sounds()) heard.push_back(sound);
    EXPECT_EQ(heard, std::vector<std::string>{"winGameSound"});
}

}  // namespace
