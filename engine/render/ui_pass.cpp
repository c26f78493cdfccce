/*
 * Turns laid-out widgets, and single-line notices, into textured and coloured triangles and draws
 * them with GL. draw and drawNotice each clear vertices_ and runs_, fill them through quad, where
 * solid and text also end, and finish with flush, which uploads the vertices once and issues one
 * draw call per run. While draw walks the widgets in depth-first order, after_ is a stack of
 * decorations waiting for their owner's children to be drawn. Pictures shown too large are remade
 * before the first quad, because quads depend on the picture's size and texture.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/text_catalogue.h"
#include "engine/render/shaders.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_layout.h"

namespace cw {

namespace {

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

Rect grown(const Rect& r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }

// An object counts as within itself, and null is within nothing; closeFinished relies on both.
bool isWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// The focus frame: a bright ring inside a dark one, clear of the widget by a small gap, so it shows on
// light and dark widgets alike. Lengths in reference pixels.
constexpr float focusGap = 3.0f, focusLight = 3.0f, focusDark = 2.0f;
constexpr Vec4 focusLightColor{1.0f, 0.86f, 0.25f, 1.0f};
constexpr Vec4 focusDarkColor{0.02f, 0.06f, 0.15f, 0.85f};
// The scroll cue of a list that goes on beyond its view.
constexpr float scrollShadeHeight = 44.0f, scrollBarWidth = 8.0f, scrollBarInset = 3.0f;
constexpr Vec4 scrollShade{0.0f, 0.02f, 0.08f, 0.8f};
constexpr Vec4 scrollTrackColor{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Vec4 scrollThumbColor{1.0f, 1.0f, 1.0f, 0.85f};
// A notice: one line at the top of the screen, sized for a 1280 x 640 screen and scaled with it.
constexpr Vec2 noticeReference{1280.0f, 640.0f};
constexpr float noticeFontSize = 20.0f, noticePadding = 10.0f;
constexpr Vec4 noticeBackColor{0.02f, 0.06f, 0.15f, 0.85f};
constexpr Vec4 noticeTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// The largest rectangle of the picture's shape centred in r: a square picture in 200 x 100 gives
// 100 x 100. A rectangle without height is returned as it is, which avoids dividing by zero. Both
// callers check that the picture is not empty first.
Rect fitted(const Rect& r, const ImageData& image) {
    const float pictureAspect = float(image.width) / float(image.height);
    if (r.height() <= 0.0f) return r;
    Vec2 size = r.size();
    if (size.x / size.y > pictureAspect)
        size.x = size.y * pictureAspect;
    else
        size.y = size.x / pictureAspect;
    return Rect::centeredAt(r.center(), size);
}

}  // namespace

UiPass::UiPass(Resources& resources, TextureCache& textures, const FontAtlas& font)
    : resources_(resources), textures_(textures), font_(font), shader_("ui", shaders::uiVertex, shaders::uiFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so the
    // buffer must be bound first. When the buffer grows it keeps its id, so these pointers stay
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    sampler_ = makeSampler(GL_CLAMP_TO_EDGE);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteSamplers(1, &sampler_);
}

void UiPass::quad(const Rect& r, Vec2 uv0, Vec2 uv1, Vec4 bottom, Vec4 top, GLuint texture, const Rect& clip,
                  bool clipped) {
    // Only the newest run can be extended. Joining an older run with the same texture would draw
    // this quad beneath those added since. Clip rectangles are compared only for clipped runs. A
    // new run takes the vertex count as its start, so it must be added before the vertices are.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clipped != clipped ||
        (clipped && !sameRect(runs_.back().clip, clip)))
        runs_.push_back({texture, clip, clipped, GLint(vertices_.size()), 0});
    // y points up: a is bottom left, b bottom right, c top right and d top left. The two triangles
    // share the diagonal from a to c.
    const UiVertex a{r.min, uv0, bottom}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}, bottom}, c{r.max, uv1, top},
        d{{r.min.x, r.max.y}, {uv0.x, uv1.y}, top};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().count += 6;
}

void UiPass::solid(const Rect& r, Vec4 bottom, Vec4 top, const Rect& clip, bool clipped) {
    // Leaves out what would not show, such as the fill of a slider at its minimum, so it neither
    // adds vertices nor splits a run.
    if ((bottom.a <= 0.0f && top.a <= 0.0f) || r.width() <= 0.0f || r.height() <= 0.0f) return;
    // Both corners get the same texture coordinate, so the whole quad samples one spot of the font
    // texture and can share a run with text.
    quad(r, font_.whiteUv(), font_.whiteUv(), bottom, top, font_.texture(), clip, clipped);
}

void UiPass::text(std::string_view text, const Rect& r, TextAlignment alignment, float pixelSize, Vec4 color,
                  const Rect& clip, bool clipped) {
    glyphs_.clear();
    font_.layout(text, r, alignment, pixelSize, glyphs_);
    // quad takes the bottom left and top right texture corners while a glyph carries top left and
    // bottom right, so the two v values change places.
    for (const GlyphQuad& g : glyphs_)
        quad(g.rect, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y}, color, color,
             font_.texture(), clip, clipped);
}

void UiPass::drawAfterChildren(const AfterChildren& after) {
    const float s = after.scale;
    if (after.kind == AfterChildren::focus) {
        // The top and bottom strips take the full width and the side strips only the height
        // between them. No corner is covered twice, which would show as a darker spot with a
        // translucent colour.
        const auto ring = [&](const Rect& outer, float width, Vec4 color) {
            solid({outer.min, {outer.max.x, outer.min.y + width}}, color, after.clip, after.clipped);
            solid({{outer.min.x, outer.max.y - width}, outer.max}, color, after.clip, after.clipped);
            solid({{outer.min.x, outer.min.y + width}, {outer.min.x + width, outer.max.y - width}}, color,
                  after.clip, after.clipped);
            solid({{outer.max.x - width, outer.min.y + width}, {outer.max.x, outer.max.y - width}}, color,
                  after.clip, after.clipped);
        };
        // At scale 1 the dark ring covers 8 to 6 pixels outside the widget and the light one 6 to
        // 3, leaving the gap of 3.
        ring(grown(after.rect, (focusGap + focusLight + focusDark) * s), focusDark * s, focusDarkColor);
        ring(grown(after.rect, (focusGap + focusLight) * s), focusLight * s, focusLightColor);
        return;
    }
    // The list goes on: a shade over the edge that has more beyond it, and a bar whose thumb shows how
    // much of the list is in view and where.
    const Rect& view = after.rect;
    // draw adds a scroll cue only for an object with an enabled ScrollList whose maxOffset is
    // above 0, so the pointer is valid here and the division by maxOffset below is defined.
    const ScrollList& list = *after.owner->get<ScrollList>();
    // The shade's own colour at alpha 0, so the gradient changes only in opacity and not in hue.
    const Vec4 clear{scrollShade.r, scrollShade.g, scrollShade.b, 0.0f};
    // At most a third of the view, so that the two shades of a low list never meet.
    const float shade = std::min(scrollShadeHeight * s, view.height() / 3.0f);
    // Offset 0 is the top of the list, so content remains below until the offset reaches its
    // maximum. The half unit of tolerance keeps a shade from lingering over a tiny remainder.
    if (list.offset() < list.maxOffset() - 0.5f)
        solid({view.min, {view.max.x, view.min.y + shade}}, scrollShade, clear, after.clip, after.clipped);
    if (list.offset() > 0.5f)
        solid({{view.min.x, view.max.y - shade}, view.max}, clear, scrollShade, after.clip, after.clipped);
    const Rect track{{view.max.x - (scrollBarInset + scrollBarWidth) * s, view.min.y + scrollBarInset * s},
                     {view.max.x - scrollBarInset * s, view.max.y - scrollBarInset * s}};
    // Offsets are in reference pixels and the view in screen pixels, hence the scale. With scale
    // 1, a view of 300 and a maxOffset of 300, the content is 600, the track 294 and the thumb
    // 147. The thumb's top then moves from the track's top at offset 0 to 147 below it at offset
    // 300, where its lower end meets the track's. The thumb never gets shorter than twice the
    // bar's width.
    const float content = view.height() + list.maxOffset() * s;
    const float thumb = std::max(track.height() * view.height() / content, 2.0f * scrollBarWidth * s);
    const float top = track.max.y - (track.height() - thumb) * list.offset() / list.maxOffset();
    solid(track, scrollTrackColor, after.clip, after.clipped);
    solid({{track.min.x, top - thumb}, {track.max.x, top}}, scrollThumbColor, after.clip, after.clipped);
}

void UiPass::draw(Scene& scene, const Screen& screen, RenderStats& stats) {
    vertices_.clear();
    runs_.clear();
    after_.clear();
    const Rect whole{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}};
    const auto* ui = scene.engine().system<UiSystem>();
    const GameObject* focus = ui ? ui->highlighted() : nullptr;
    const auto* catalogue = scene.engine().system<TextCatalogue>();
    // Draws the decorations of every owner whose subtree `next` has left, innermost first. For a
    // list with children A and B followed by a sibling C, the list's cue waits through A and B and
    // is drawn just before C. This needs the widgets in depth-first order.
    const auto closeFinished = [&](const GameObject* next) {
        while (!after_.empty() && !isWithin(next, after_.back().owner)) {
            drawAfterChildren(after_.back());
            after_.pop_back();
        }
    };
    const std::vector<WidgetEntry> widgets = widgetsInDrawOrder(scene, screen);
    remakeMagnifiedPictures(widgets);
    for (const WidgetEntry& entry : widgets) {
        closeFinished(entry.object);
        const Rect& r = entry.placement.rect;
        const Rect& clip = entry.clip;
        // A widget with no visible part also gets no entry in after_, so neither a focus frame nor
        // a scroll cue is drawn for it.
        if (clip.width() <= 0.0f || clip.height() <= 0.0f) continue;
        // A clip that covers the whole screen needs no scissor, and treating it as unclipped lets
        // such widgets share runs.
        const bool clipped = clip.min.x > whole.min.x || clip.min.y > whole.min.y || clip.max.x < whole.max.x ||
                             clip.max.y < whole.max.y;
        const GameObject& object = *entry.object;
        const float scale = entry.placement.scale;
        if (const auto* list = object.get<ScrollList>(); list && list->enabled() && list->maxOffset() > 0.0f)
            after_.push_back({AfterChildren::scrollCue, &object, r, clip, scale, clipped});
        // Pushed after the scroll cue, so on a focused list the frame is popped and drawn first,
        // with the cue over it. The image branch below also relies on the focus entry being the
        // last one.
        if (&object == focus) after_.push_back({AfterChildren::focus, &object, r, clip, scale, clipped});
        if (const auto* image = object.get<Image>(); image && image->enabled() && image->color().a > 0.0f) {
            // A sprite name that finds no picture, or an empty one, is treated like no name: the
            // tint fills the rectangle.
            const ImageData* sprite = image->sprite().empty() ? nullptr : resources_.findImage(image->sprite());
            if (sprite && !sprite->empty()) {
                const Rect place = image->preserveAspect() ? fitted(r, *sprite) : r;
                if (&object == focus) after_.back().rect = place;
                quad(place, {0.0f, 0.0f}, {1.0f, 1.0f}, image->color(), image->color(), textures_.get(*sprite), clip,
                     clipped);
            } else {
                solid(r, image->color(), clip, clipped);
            }
        }
        if (const auto* slider = object.get<Slider>(); slider && slider->enabled()) {
            solid(r, slider->backgroundColor(), clip, clipped);
            Rect fill = r;
            // A value at a quarter of its range fills the left 50 pixels of a slider 200 wide.
            fill.max.x = r.min.x + r.width() * std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            solid(fill, slider->fillColor(), clip, clipped);
        }
        // With a TextCatalogue in the engine the label's phrase is looked up there; without one
        // its own text is shown.
        if (const auto* label = object.get<TextLabel>(); label && label->enabled() && label->color().a > 0.0f)
            text(catalogue ? catalogue->shown(label->phrase()) : label->text(), r, label->alignment(), label->fontSize() * scale, label->color(), clip, clipped);
    }
    // Null lies within no owner, so this empties the stack. It must come before flush for the last
    // decorations to be drawn.
    closeFinished(nullptr);
    flush(screen, stats);
}

void UiPass::remakeMagnifiedPictures(const std::vector<WidgetEntry>& widgets) {
    const PictureMaker* maker = resources_.pictureMaker();
    if (!maker) return;
    std::vector<PictureRequest> requests;  // one for each picture, its largest size
    for (const WidgetEntry& entry : widgets) {
        const auto* image = entry.object->get<Image>();
        if (!image || !image->enabled() || image->sprite().empty()) continue;
        const ImageData* sprite = resources_.findImage(image->sprite());
        if (!sprite || sprite->empty()) continue;
        const Rect place = image->preserveAspect() ? fitted(entry.placement.rect, *sprite) : entry.placement.rect;
        // The small reduction keeps rounding noise from asking for an extra pixel: 128.004 gives
        // 128 rather than 129.
        const Vec2 shown = glm::ceil(place.size() - Vec2(0.01f));
        if (shown.x <= float(sprite->width) && shown.y <= float(sprite->height)) continue;
        // Entries outlive the frame, so a size that was requested but not reached is not requested
        // again on each draw. A new entry starts at zero.
        Vec2& asked = asked_[image->sprite()];
        if (shown.x <= asked.x && shown.y <= asked.y) continue;  // asked already; it could do no more
        if (!maker->makes(image->sprite())) continue;
        // Never smaller along either axis than it is now: another widget may show it larger that way.
        asked = glm::max(glm::max(asked, shown), Vec2(float(sprite->width), float(sprite->height)));
        // A picture has one request however many widgets show it. For a 64 x 64 picture shown at
        // 100 x 50 and then at 80 x 90, the request is first 100 x 64 and then becomes 100 x 90.
        const auto same = std::find_if(requests.begin(), requests.end(),
                                       [&](const PictureRequest& r) { return r.path == image->sprite(); });
        if (same == requests.end())
            requests.push_back({image->sprite(), int(asked.x), int(asked.y)});
        else
            *same = {image->sprite(), int(asked.x), int(asked.y)};
    }
    if (requests.empty()) return;
    maker->remake(resources_, requests);
    // A picture made large enough needs no guard: should it be replaced by a smaller one, it is asked
    // for again.
    for (const PictureRequest& request : requests)
        if (const ImageData* now = resources_.findImage(request.path);
            now && now->width >= request.width && now->height >= request.height)
            asked_.erase(request.path);
}

// Reuses the lists that draw fills, so it may run only before draw starts or after it has flushed.
// It flushes on its own.
void UiPass::drawNotice(std::string_view notice, const Screen& screen, RenderStats& stats) {
    vertices_.clear();
    runs_.clear();
    const Rect whole{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}};
    // The smaller ratio decides, so the notice fits both ways: on 1920 x 1080 it is 1.5, giving a
    // font size of 30 and a padding of 15.
    const float s = std::min(float(screen.width) / noticeReference.x, float(screen.height) / noticeReference.y);
    const float size = noticeFontSize * s, pad = noticePadding * s;
    // The band grows with the text but stays at least one padding away from either side of the
    // screen.
    const float width = std::min(font_.lineWidth(notice, size) + 2.0f * pad, whole.width() - 2.0f * pad);
    const float top = whole.max.y - pad;
    const Rect box{{whole.center().x - width * 0.5f, top - font_.lineHeight(size) - pad}, {whole.center().x + width * 0.5f, top}};
    solid(box, noticeBackColor, whole, false);
    text(notice, box, TextAlignment::center, size, noticeTextColor, whole, false);
    flush(screen, stats);
}

void UiPass::flush(const Screen& screen, RenderStats& stats) {
    // With nothing to draw, the GL state is left untouched.
    if (runs_.empty()) return;
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage. Half-transparent over opaque gives
    // 0.5 + 1 x 0.5 = 1; with GL_SRC_ALPHA it would give 0.75 and leave the frame partly
    // transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    glUniform2f(shader_.uniform("uScreenSize"), float(screen.width), float(screen.height));
    glUniform1i(shader_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // A sampler bound to the unit overrides the texture's own filter and wrap settings, for
    // pictures and font alike.
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    // Each write starts at the buffer's beginning, so all runs are uploaded together before the
    // first is drawn. The returned bool counts as 0 or 1.
    stats.buffersGrown += buffer_.write(vertices_.data(), vertices_.size() * sizeof(UiVertex));
    for (const Run& run : runs_) {
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered edge pixels stay: 10.4 to 20.2 becomes 10 to
            // 21, a width of 11. glScissor counts from the lower left like the widgets, so y needs
            // no flipping, and it rejects negative sizes, hence the max.
            const int x0 = int(std::floor(run.clip.min.x)), y0 = int(std::floor(run.clip.min.y));
            const int x1 = int(std::ceil(run.clip.max.x)), y1 = int(std::ceil(run.clip.max.y));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.widgetDrawCalls;
    }
    // A scissor left on would also cut later clears, and a sampler left bound would override the
    // next texture on unit 0. Depth test and culling stay off, so a pass that needs them must
    // enable them itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace cw
