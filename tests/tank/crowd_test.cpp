// A tank crowded with fish, headless and seeded: most fish drift outside the physics world, yet the
// glass and the floor still hold every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "tests/support/session_fixture.h"

namespace tank::test {
namespace {

class Crowd : public cw::test::SessionTest {
protected:
    Crowd() : SessionTest("crowd") {}
};

TEST_F(Crowd, TheGlassAndTheFloorHoldEveryFishOfAThousandsStrongCrowd) {
    SessionOptions options = sessionOptions(21, "crowd-test-device");
    options.extraFish = 1500;
    startSession(options);
    std::size_t leastDrifting = ~std::size_t(0), mostDrifting = 0;
    for (int second = 0; second < 20; ++second) {
        runUntil([&] { return engine().clock().gameTime() >= second + 1.0; }, 2.0);
        for (cw::GameObject* fish : scene().findAllByTag("fish")) {
            const cw::Vec3 p = fish->position();
            // The inner faces of the four panes and the top of the floor.
            ASSERT_TRUE(p.x > -51.0f && p.x < 51.0f && p.z > -21.0f && p.z < 24.2f && p.y > 2.0f)
                << fish->name() << " at " << p.x << ", " << p.y << ", " << p.z << " after " << second << " s";
        }
        const std::size_t drifting = session().physics().driftingBodyCount();
        leastDrifting = std::min(leastDrifting, drifting);
        mostDrifting = std::max(mostDrifting, drifting);
    }
    EXPECT_EQ(count("fish"), 1520u);
    // Most fish drift, and fish keep joining the world where they come near the glass.
    EXPECT_GT(leastDrifting, 1000u);
    EXPECT_LT(mostDrifting, 1520u);
}

// Every fish's and piranha's placement and velocity to the bit, the clock and the random
// generator's next draw.
std::string worldOf(cw::Engine& engine) {
    std::string world;
    char number[16];
    const auto add = [&](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::snprintf(number, sizeof number, "%08x ", bits);
        world += number;
    };
    for (const char* tag : {"fish", "piranha"}) {
        for (cw::GameObject* o : engine.scene().findAllByTag(tag)) {
            world += o->name() + " ";
            const cw::Vec3 p = o->position();
            const cw::Quat q = o->rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) add(v);
            if (const auto* body = o->get<cw::Body>())
                for (float v : {body->velocity().x, body->velocity().y, body->velocity().z}) add(v);
            world += "\n";
        }
    }
    world += std::to_string(engine.clock().gameTime()) + " " + std::to_string(engine.random().rangeInt(0, 1 << 30));
    return world;
}

TEST_F(Crowd, AThousandsStrongPiranhaGameSharedOutOverWorkersIsTheGameOneByOne) {
    std::string worlds[2];
    for (int threads : {0, 3}) {
        SessionOptions options = sessionOptions(23, "crowd-test-device");
        options.stepThreads = threads;
        options.dataDir = dataDir() / std::to_string(threads);
        std::filesystem::create_directories(*options.dataDir);
        startSession(options);
        startGame(3, 5);
        for (int i = 0; i < 1500; ++i) controller().addFish();
        // Fish come near the glass and the piranhas, join Bullet's world and leave it, and are eaten.
        runUntil([&] { return engine().clock().gameTime() >= 12.0; }, 13.0);
        worlds[threads ? 1 : 0] = worldOf(engine());
        session_.reset();
    }
    EXPECT_GT(worlds[0].size(), 1500u * 90u);
    EXPECT_TRUE(worlds[0] == worlds[1]) << "the worlds part after byte "
                                        << std::mismatch(worlds[0].begin(), worlds[0].end(), worlds[1].begin()).first -
                                               worlds[0].begin();
}

}  // namespace
}  // namespace tank::test
