/*
 * Checks how JSON descriptions of widgets become components, and how a button's bindings become
 * calls on a behaviour. The fixture registers the widget types once, then tests create components
 * from JSON or invoke a binding directly. The recorder on "Player" shows which operations ran, and
 * the captured log shows what was reported when a target could not be resolved.
 */
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/widgets/register_widgets.h"
#include "engine/widgets/slider.h"
#include "tests/support/log_capture.h"
#include "widget_fixture.h"

namespace cw::test {
namespace {

class BindingTest : public WidgetTest {
protected:
    BindingTest() { registerWidgetComponents(registry); }
    // A button made from its scene description, as the content loader makes it.
    GameObject& buttonFrom(const Json& onClick) {
        GameObject& o = engine.scene().createObject("b", canvasObject);
        o.addComponent(registry.create({{"type", "Button"}, {"onClick", onClick}}));
        return o;
    }
    ComponentRegistry registry;
    LogCapture log_;
    // A reference, so clearing it in a test clears the captured lines themselves. It must stay
    // declared after log_, because members are initialised in declaration order.
    std::vector<std::string>& logged = log_.lines();
};

TEST_F(BindingTest, SceneBindingPassesItsIntArgument) {
    // One binding carries an argument and the other none, and the calls are expected in list
    // order.
    GameObject& level = buttonFrom({{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "level"}, {"argument", 3}},
                                    {{"object", "Player"}, {"behaviour", "recorder"}, {"call", "first"}}});
    ASSERT_TRUE(ui.press(level));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"level(3)", "first"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(BindingTest, BindingReachesAnInactiveObject) {
    // Only the target is inactive. The button stays active, since an inactive one would refuse the
    // press.
    recorder->object().setActive(false);
    ASSERT_TRUE(ui.press(buttonFrom({{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "second"}}})));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"second"}));
}

TEST_F(BindingTest, UnresolvableBindingLogsOneLineNamingIt) {
    // The first binding fails at the object, the second at the behaviour: "Player" exists but
    // carries only the recorder. Clearing the log on each pass makes the count of one apply to a
    // single binding.
    for (const Binding& b : {Binding{"Nobody", "recorder", "first", {}}, Binding{"Player", "menu", "onPause", {}}}) {
        logged.clear();
        EXPECT_FALSE(b.invoke(engine.scene()));
        ASSERT_EQ(logged.size(), 1u) << b.object;
        EXPECT_NE(logged[0].find(b.object), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(b.behaviour), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(b.call), std::string::npos) << logged[0];
    }
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(BindingTest, MalformedBindingIsRefusedAtLoad) {
    // In order: a string where `level` takes an int, no behaviour, an unknown key, and a bare
    // object instead of a list. Each must fail on creation, before anything can be pressed.
    for (const Json& onClick : {Json{{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "level"}, {"argument", "3"}}},
                                Json{{{"object", "Player"}, {"call", "first"}}},
                                Json{{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "first"}, {"when", 1}}},
                                Json{{"object", "Player"}}}) {
        EXPECT_THROW(registry.create({{"type", "Button"}, {"onClick", onClick}}), ContentError) << onClick.dump();
    }
}

TEST_F(BindingTest, ContentValuesObeyTheWidgetsRules) {
    auto slider = registry.create({{"type", "Slider"}, {"minValue", 0}, {"maxValue", 30}, {"value", 45}});
    auto& s = dynamic_cast<Slider&>(*slider);
    EXPECT_EQ(s.value(), 30.0f);
    // Lowering the maximum pulls the held value down with it, from 30 to 10, without another
    // setValue.
    s.setMaxValue(10);
    EXPECT_EQ(s.value(), 10.0f);
    s.setValue(-1);
    EXPECT_EQ(s.value(), 0.0f);

    // Content colours run from 0 to 255 and the component's from 0 to 1, so 255 becomes 1.0 in
    // each channel.
    auto image = registry.create({{"type", "Image"}, {"color", {255, 255, 255, 255}}, {"enabled", false}});
    EXPECT_EQ(dynamic_cast<Image&>(*image).color(), Vec4(1.0f));
    EXPECT_FALSE(image->enabled());
    EXPECT_THROW(registry.create({{"type", "TextLabel"}, {"alignment", "middle"}}), ContentError);
}

}  // namespace
}  // namespace cw::test
