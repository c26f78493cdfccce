// The pictures of the widgets on the screen in use: each is made at least as large as it is shown, on
// the reference screen (1280 x 640) and on a phone's (2400 x 1080), so none is magnified (blurred, its
// outline stepped). The frames are kept for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/screenshot.h"
#include "engine/widgets/image.h"
#include "engine/widgets/widget_layout.h"
#include "session_frames.h"

namespace desktop::test {
namespace {

struct ScreenSize {
    int width, height;
};

class PictureSizes : public SessionFrames, public ::testing::WithParamInterface<ScreenSize> {
protected:
    PictureSizes() : SessionFrames(GetParam().width, GetParam().height) {}

    // Draws the frame (the pictures are drawn again as it is drawn), keeps it, and checks every picture
    // widget on it; returns how many pictures it checked.
    int drawAndCheck(const std::string& scene) {
        const cw::ImageData frame = draw();
        const std::string name = scene + "_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png";
        cw::writePng(frame, std::filesystem::path(::testing::TempDir()) / ("coralwick_pictures_" + name));
        int checked = 0;
        for (const cw::WidgetEntry& entry : cw::widgetsInDrawOrder(session().engine().scene(), session().engine().screen())) {
            const auto* image = entry.object->get<cw::Image>();
            if (!image || !image->enabled() || image->sprite().empty()) continue;
            const cw::ImageData* picture = session().engine().resources().findImage(image->sprite());
            if (!picture) {
                ADD_FAILURE() << "no picture " << image->sprite();
                continue;
            }
            cw::Vec2 shown = entry.placement.rect.size();
            if (image->preserveAspect()) {  // fitted into its rectangle
                const float aspect = float(picture->width) / float(picture->height);
                shown = shown.x / shown.y > aspect ? cw::Vec2(shown.y * aspect, shown.y) : cw::Vec2(shown.x, shown.x / aspect);
            }
            EXPECT_GE(float(picture->width) + 1.0f, shown.x) << scene << ": " << entry.object->name() << " shows " << image->sprite();
            EXPECT_GE(float(picture->height) + 1.0f, shown.y) << scene << ": " << entry.object->name() << " shows " << image->sprite();
            ++checked;
        }
        return checked;
    }
};

TEST_P(PictureSizes, EveryPictureIsMadeAtLeastAsLargeAsItIsShown) {
    start();
    session().runFor(2.5);  // the banner has loaded
    EXPECT_GT(drawAndCheck("title"), 10);
    ASSERT_TRUE(session().click("shopButton"));
    session().runFor(4.5);  // every good is on the list
    EXPECT_GT(drawAndCheck("shop"), 17);
    ASSERT_TRUE(session().click("closeShop"));
    chooseGame(3, 1);
    ASSERT_TRUE(session().click("helpButton"));
    session().frame();
    const cw::Rect panel = widgetRect("infoBack");
    EXPECT_GE(drawAndCheck("help"), 5);  // the info panel, the help picture, three buttons
    const cw::ImageData* back = session().engine().resources().findImage("ui/panel");
    EXPECT_GE(float(back->width) + 1.0f, panel.width()) << "the info panel's background";
    EXPECT_GE(float(back->height) + 1.0f, panel.height()) << "the info panel's background";
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureSizes, ::testing::Values(ScreenSize{1280, 640}, ScreenSize{2400, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace desktop::test
