#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/core/render_components.h"
#include "test_support.h"

namespace cw::test {
namespace {

struct ContentLoaderTest : ::testing::Test {
    ComponentRegistry registry;
    Engine engine;
    ContentLoader loader{registry, std::filesystem::path(CORALWICK_TEST_DIR) / "content"};
    void SetUp() override {
        registerCoreComponents(registry);
        registry.addBehaviour<Recorder>();
    }
};

TEST_F(ContentLoaderTest, SceneWithIncludesLoadsNamesFieldsAndRunsCreation) {
    loader.loadScene(engine.scene(), "scene_ok.json");
    GameObject* player = engine.scene().findByName("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    auto* recorder = player->get<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->label, "swimmer");
    EXPECT_FLOAT_EQ(recorder->speed, 2.5f);
    EXPECT_EQ(recorder->creates, 1);
    ASSERT_EQ(player->children().size(), 2u);
    EXPECT_EQ(engine.scene().findByName("rightLeg"), nullptr);
    EXPECT_NE(engine.scene().inspectByName("rightLeg"), nullptr);
    EXPECT_FLOAT_EQ(engine.scene().findByName("mainCamera")->get<Camera>()->aspect, 2.0f);
}

TEST_F(ContentLoaderTest, BadFieldIsRefusedNamingFileObjectAndFieldAndNothingIsAdded) {
    try {
        loader.loadScene(engine.scene(), "scene_bad_field.json");
        FAIL() << "the bad scene loaded";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("scene_bad_field.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Player/diver"), std::string::npos) << message;
        EXPECT_NE(message.find("speed"), std::string::npos) << message;
    }
    EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(ContentLoaderTest, TemplatesAreFoundWithoutRegardToCaseAndMayStartFromAnother) {
    loader.loadTemplates(engine.resources());
    const GameObject* jelly = engine.resources().findTemplate("goods/jellyFish");
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->name(), "jellyfish");
    EXPECT_EQ(jelly->tag(), "fish");
    EXPECT_EQ(jelly->get<Recorder>()->label, "jelly");
    EXPECT_FLOAT_EQ(jelly->get<Recorder>()->speed, 1.0f);
    GameObject& copy = engine.scene().instantiate(*jelly, {}, Quat{1, 0, 0, 0});
    EXPECT_EQ(copy.name(), "jellyfish(Clone)");
}

}  // namespace
}  // namespace cw::test
