// A tank crowded with fish, headless and seeded: most fish drift outside the physics world, yet the
// glass and the floor still hold every one of them.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tank::test
