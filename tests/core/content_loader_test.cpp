/*
 * Loads scenes and templates from JSON content into an engine and checks the result, or the error
 * when the content is bad. The registry tells the loader which component and behaviour types it
 * can build, so types are registered before a load. Loaded objects are then looked up by name,
 * while bad content must throw a ContentError whose text leads to the fault. The fixture reads the
 * content folder under the test directory; the refusal test writes its own odd files to a
 * temporary one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/content_loader.h"
#include "engine/core/render_components.h"
#include "test_support.h"
#include "tests/support/temp_folder.h"

namespace cw::test {
namespace {

struct ContentLoaderTest : ::testing::Test {
    ComponentRegistry registry;
    Engine engine;
    // Members are built in the order declared, so registry must stay above loader, which is
    // constructed from it.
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
    // The leg is in the scene but not active, so findByName passes over it while inspectByName
    // still returns it.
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
    // A failure part way through the file must not leave Player or its children half built in the
    // scene.
    EXPECT_TRUE(engine.scene().roots().empty());
}

// Content the game ships is trusted no more than it must be: what is no regular file, or no file at all,
// is refused with a ContentError naming it, never a stream error or a wait for ever.
TEST(ContentFiles, WhatIsNoRegularFileIsRefusedNamingIt) {
    TempFolder content;
    content.write("include_empty.json", R"({"objects": [{"name": "a", "children": [{"include": ""}]}]})");
    std::filesystem::create_directory(content.path() / "folder.json");
    // Opening a FIFO for reading normally blocks until a writer comes, so a loader that opened it
    // before checking its type would hang the test here.
    ASSERT_EQ(::mkfifo((content.path() / "fifo.json").c_str(), 0600), 0);
    content.write("include_folder.json", R"({"objects": [{"include": "folder.json"}]})");
    // The error names the file at fault. For an include that points at a folder this is
    // folder.json and not the scene, but an empty include has no name to give, so the including
    // file is named.
    const struct {
        const char* scene;
        const char* expected;
    } cases[] = {
        {"include_empty.json", "include_empty.json: \"include\" names no file"},
        {"folder.json", "folder.json: cannot be read"},
        {"fifo.json", "fifo.json: cannot be read"},
        {"include_folder.json", "folder.json: cannot be read"},
        {"", "a file name is empty"},
    };
    ComponentRegistry registry;
    registerCoreComponents(registry);
    const ContentLoader loader(registry, content.path());
    for (const auto& c : cases) {
        Engine engine;
        try {
            loader.loadScene(engine.scene(), c.scene);
            // Not fatal, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContentLoaderTest, TemplatesAreFoundWithoutRegardToCaseAndMayStartFromAnother) {
    loader.loadTemplates(engine.resources());
    // The capital F differs from the spelling of the template's own name, and the look-up must
    // still succeed.
    const GameObject* jelly = engine.resources().findTemplate("goods/jellyFish");
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->name(), "jellyfish");
    EXPECT_EQ(jelly->tag(), "fish");
    EXPECT_EQ(jelly->get<Recorder>()->label, "jelly");
    EXPECT_FLOAT_EQ(jelly->get<Recorder>()->speed, 1.0f);
    GameObject& copy = engine.scene().spawn(*jelly, {}, Quat{1, 0, 0, 0});
    EXPECT_EQ(copy.name(), "jellyfish(Clone)");
}

}  // namespace
}  // namespace cw::test
