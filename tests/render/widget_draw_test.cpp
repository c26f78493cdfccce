// The widget pass: texts, images, sliders, clipping of scroll lists, the free-placed joystick knob,
// hidden widgets and batching.
#include <gtest/gtest.h>

#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

class WidgetDraw : public RenderTest {
protected:
    // The canvas has the size of the frame as its reference resolution, so sizes and positions in
    // canvas units can be read as pixels. The camera supplies the background colour the pixel
    // counts rely on.
    void SetUp() override {
        RenderTest::SetUp();
        addCamera({0, 0, -5});
        canvas_ = &engine_.scene().createObject("Canvas");
        canvas_->add<Canvas>().setReferenceResolution({float(frameWidth), float(frameHeight)});
    }
    // A widget placed by anchors (fractions of the screen).
    GameObject& widget(const std::string& name, Vec2 bottomLeftAnchor, Vec2 topRightAnchor,
                       GameObject* parent = nullptr) {
        // Without a parent the widget goes directly under the canvas; with one, its anchors are
        // fractions of the parent's rectangle.
        GameObject& o = engine_.scene().createObject(name, parent ? parent : canvas_);
        o.add<ScreenRect>().setAnchors(bottomLeftAnchor, topRightAnchor);
        return o;
    }
    TextLabel& label(GameObject& o, const std::string& text, float fontSize = 24.0f) {
        auto& l = o.add<TextLabel>();
        l.setText(text);
        l.setFontSize(fontSize);
        return l;
    }
    // The rows (from the bottom) that hold any changed pixel.
    std::pair<int, int> inkRows(const ImageData& frame) {
        // Starts with the rows the wrong way round, so a frame without ink gives {160, -1}, which
        // the caller can tell from a real range.
        int lowest = frameHeight, highest = -1;
        for (int y = 0; y < frameHeight; ++y)
            if (changedPixels(frame, 0, y, frameWidth, y + 1) > 0) {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
        return {lowest, highest};
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(WidgetDraw, TextAppearsInsideItsRectangleAndBreaksLines) {
    GameObject& o = widget("title", {0.25f, 0.25f}, {0.75f, 0.75f});  // (80, 40) .. (240, 120)
    TextLabel& l = label(o, "Coralwick");
    ImageData one = drawFrame();
    keep(one, "text");
    EXPECT_GT(changedPixels(one, 80, 40, 240, 120), 100);
    // Equal counts for the whole frame and for the rectangle mean that no pixel lies outside it,
    // whatever the shapes of the letters. Other tests here use the same comparison.
    EXPECT_EQ(changedPixels(one, 0, 0, frameWidth, frameHeight), changedPixels(one, 80, 40, 240, 120));
    auto [low1, high1] = inkRows(one);

    l.setText("Coralwick\nCoralwick");
    ImageData two = drawFrame();
    auto [low2, high2] = inkRows(two);
    // The same word twice, so each line has the same ink height. The distance between lines adds
    // to it, which puts the total above twice that of one line.
    EXPECT_GT(high2 - low2, 2 * (high1 - low1)) << "two lines stand one above the other";
    EXPECT_EQ(changedPixels(two, 0, 0, frameWidth, frameHeight), changedPixels(two, 80, 40, 240, 120));
}

TEST_F(WidgetDraw, ANoticeStandsInABandAtTheTopCentreOverTheFrame) {
    // Covers the frame in the same colour as testBackground. It goes through the widget pass but
    // counts as unchanged, so the notice alone shows up in the counts, and it must come out on top
    // of a widget.
    widget("everywhere", {0.0f, 0.0f}, {1.0f, 1.0f}).add<Image>().setColor({0.1f, 0.2f, 0.3f, 1.0f});
    // drawFrame cannot be used here because it reads the frame at once; the notice has to go
    // between drawing and reading.
    renderer_->draw(engine_.scene(), Screen{frameWidth, frameHeight, 0.0f});
    renderer_->drawNotice("Screenshot saved: ~/a.png");
    const ImageData frame = renderer_->readFrame();
    // The top eighth is 160 / 8 = 20 rows. The text is looked for in its middle third, and below
    // the band nothing may change.
    const int band = frameHeight / 8;
    EXPECT_GT(changedPixels(frame, frameWidth / 3, frameHeight - band, 2 * frameWidth / 3, frameHeight), 200);
    EXPECT_EQ(changedPixels(frame, 0, 0, frameWidth, frameHeight - band), 0) << "the rest of the frame as it was";
}

TEST_F(WidgetDraw, TextAlignmentPlacesTheLineInItsRectangle) {
    GameObject& o = widget("info", {0.0f, 0.0f}, {1.0f, 1.0f});
    TextLabel& l = label(o, "ab", 20.0f);
    l.setAlignment(TextAlignment::topLeft);
    ImageData topLeft = drawFrame();
    // A corner of 40 by 30 pixels is room enough for two letters at size 20, and far too small to
    // be reached by centred text.
    EXPECT_GT(changedPixels(topLeft, 0, frameHeight - 30, 40, frameHeight), 20);
    l.setAlignment(TextAlignment::bottomRight);
    ImageData bottomRight = drawFrame();
    EXPECT_GT(changedPixels(bottomRight, frameWidth - 40, 0, frameWidth, 30), 20);
    // The label was moved, so its old corner must be empty again.
    EXPECT_EQ(changedPixels(bottomRight, 0, frameHeight - 30, 40, frameHeight), 0);
}

TEST_F(WidgetDraw, HiddenOrInvisibleWidgetsLeaveNoPixels) {
    struct Case {
        const char* name;
        bool text;  // a TextLabel, else an Image
        void (*hide)(GameObject& parent, GameObject& widget);
    };
    // Images and labels are both hidden by alpha 0, by disabling the component and by an inactive
    // parent, as each kind of widget has its own drawing to stop.
    const Case cases[] = {
        {"image tint alpha 0", false, [](GameObject&, GameObject& w) { w.get<Image>()->setColor({1, 1, 1, 0}); }},
        {"image disabled", false, [](GameObject&, GameObject& w) { w.get<Image>()->setEnabled(false); }},
        {"image object inactive", false, [](GameObject&, GameObject& w) { w.setActive(false); }},
        {"image parent inactive", false, [](GameObject& p, GameObject&) { p.setActive(false); }},
        {"label disabled", true, [](GameObject&, GameObject& w) { w.get<TextLabel>()->setEnabled(false); }},
        {"label colour alpha 0", true, [](GameObject&, GameObject& w) { w.get<TextLabel>()->setColor({1, 1, 1, 0}); }},
        {"label parent inactive", true, [](GameObject& p, GameObject&) { p.setActive(false); }},
    };
    for (const Case& c : cases) {
        // Each case builds its own panel and widget, so nothing has to be restored after hiding.
        GameObject& parent = widget("panel", {0, 0}, {1, 1});
        GameObject& w = widget("widget", {0.1f, 0.1f}, {0.9f, 0.9f}, &parent);
        if (c.text)
            label(w, "Pause");
        else
            w.add<Image>();
        // Shows that this widget leaves pixels before it is hidden; otherwise the zero below would
        // prove nothing.
        ASSERT_GT(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0) << c.name;
        c.hide(parent, w);
        EXPECT_EQ(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0) << c.name;
        // Takes the panel out before the next case. parent must not be used after this.
        engine_.scene().destroyNow(parent);
    }
}

TEST_F(WidgetDraw, ImagesShowTheirSpriteTintedAndFittedWhenAsked) {
    engine_.resources().addImage("ui/coin", solidImage(8, 8, {1, 1, 0, 1}));
    GameObject& o = widget("coin", {0.0f, 0.0f}, {1.0f, 1.0f});
    Image& image = o.add<Image>();
    image.setSprite("ui/coin");
    image.setColor({1, 0, 0, 0.5f});
    ImageData frame = drawFrame();
    Rgba p = screenPixel(frame, 10, 10);
    // Yellow times red leaves (1, 0, 0). At half alpha, red is 127.5 + 25.5 / 2 = 140.25 and green
    // is only half the background's 51, about 25.
    EXPECT_NEAR(p.r, int(255 * 0.5f + testBackground.r * 255 * 0.5f), 3) << "yellow x red at half alpha";
    EXPECT_NEAR(p.g, int(testBackground.g * 255 * 0.5f), 3);
    image.setPreserveAspect(true);  // a square picture in a 2:1 rectangle: centred, 160 x 160
    frame = drawFrame();
    // The fitted square runs from x = 80 to 240, so 40 and 280 fall outside and 90 and 230 inside.
    // Stretched over the rectangle it would cover all four.
    EXPECT_TRUE(isBackground(screenPixel(frame, 40, 80)));
    EXPECT_FALSE(isBackground(screenPixel(frame, 90, 80)));
    EXPECT_FALSE(isBackground(screenPixel(frame, 230, 80)));
    EXPECT_TRUE(isBackground(screenPixel(frame, 280, 80)));
}

TEST_F(WidgetDraw, SliderFillsFromTheLeftByItsValue) {
    GameObject& o = widget("timer", {0.0f, 0.0f}, {1.0f, 1.0f});
    Slider& slider = o.add<Slider>();
    slider.setMaxValue(120);
    // 30 of 120 is a quarter, so the fill ends at x = 80. The samples lie 5 pixels to each side,
    // at 75 and 85, clear of the edge.
    slider.setValue(30);
    slider.setFillColor({0, 1, 0, 1});
    slider.setBackgroundColor({1, 0, 0, 1});
    ImageData frame = drawFrame();
    Rgba filled = screenPixel(frame, frameWidth / 4 - 5, 80);
    Rgba empty = screenPixel(frame, frameWidth / 4 + 5, 80);
    // Opaque colours without lighting arrive unchanged, so exact values can be asked for.
    EXPECT_EQ(filled.g, 255);
    EXPECT_EQ(filled.r, 0);
    EXPECT_EQ(empty.r, 255);
    EXPECT_EQ(empty.g, 0);
}

TEST_F(WidgetDraw, ScrollListContentIsClippedToItsViewport) {
    // The viewport is the middle third of the screen; the content list runs far below it.
    GameObject& viewport = widget("shopList", {0.25f, 0.33f}, {0.75f, 0.66f});
    viewport.add<ScrollList>();
    GameObject& content = widget("content", {0, 0}, {1, 1}, &viewport);
    content.add<VerticalList>().setSpacing(4);
    // Twelve entries of at least 20 with gaps of 4 need 12 * 20 + 11 * 4 = 284 pixels, while the
    // viewport is about 53 high. Without clipping, most of them would show outside it.
    for (int i = 0; i < 12; ++i) {
        GameObject& entry = widget("entry" + std::to_string(i), {0, 0}, {1, 1}, &content);
        entry.add<EntryHeight>().setMinimum(20);
        entry.add<Image>().setColor({1, 1, 1, 1});
    }
    ImageData frame = drawFrame();
    keep(frame, "scroll");
    // Rounded outwards: 52.8 becomes 52 and 105.6 becomes 106, so a row the viewport covers only
    // in part still counts as inside.
    const int x0 = 80, x1 = 240, y0 = int(0.33f * frameHeight), y1 = int(0.66f * frameHeight) + 1;
    EXPECT_GT(changedPixels(frame, x0, y0, x1, y1), 0);
    EXPECT_EQ(changedPixels(frame, 0, 0, frameWidth, frameHeight), changedPixels(frame, x0, y0, x1, y1));
    // The entries look alike, so only their gaps show the movement. With a step of 24 from entry
    // to entry, 100 shifts the pattern by 4 pixels; a multiple of 24 could give the same picture.
    viewport.get<ScrollList>()->setOffset(100);
    EXPECT_NE(drawFrame().rgba, frame.rgba) << "scrolling moves the content";
}

TEST_F(WidgetDraw, FreePlacedKnobSitsUnderTheFingerInScreenPixels) {
    // The knob gets no ScreenRect: its size comes from the image and its place from the object's
    // position, which is the centre of the picture.
    GameObject& knob = engine_.scene().createObject("joystickPic", canvas_);
    knob.add<Image>().setSize({20, 20});
    knob.setPosition({250, 40, 0});
    ImageData frame = drawFrame();
    // 20 by 20 around (250, 40) is x 240 to 260 and y 30 to 50, or 400 pixels; the limit of 380
    // leaves a little room at the edges.
    EXPECT_GT(changedPixels(frame, 240, 30, 260, 50), 380);
    EXPECT_EQ(changedPixels(frame, 0, 0, frameWidth, frameHeight), changedPixels(frame, 240, 30, 260, 50));
}

TEST_F(WidgetDraw, WidgetsShareDrawCalls) {
    for (int i = 0; i < 10; ++i) {
        // Panels are 0.09 wide and start 0.1 apart, so they stand side by side without
        // overlapping.
        GameObject& panel = widget("panel" + std::to_string(i), {0.1f * i, 0}, {0.1f * i + 0.09f, 1});
        panel.add<Image>().setColor({0.2f, 0.2f, 0.2f, 0.8f});
        GameObject& text = widget("text" + std::to_string(i), {0, 0}, {1, 1}, &panel);
        label(text, std::to_string(i));
    }
    drawFrame();
    // Ten images and ten texts, created in turns, end up in a single call. Anything that makes
    // texts and plain images need different state would split the batch and raise this number.
    EXPECT_EQ(renderer_->stats().widgetDrawCalls, 1);
}

}  // namespace
}  // namespace cw::test
