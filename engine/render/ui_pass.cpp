#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/shaders.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/widget_layout.h"

namespace cw {

namespace {

bool sameRect(const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; }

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
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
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
    glDeleteBuffers(1, &buffer_);
    glDeleteSamplers(1, &sampler_);
}

void UiPass::quad(const Rect& r, Vec2 uv0, Vec2 uv1, Vec4 color, GLuint texture, const Rect& clip, bool clipped) {
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clipped != clipped ||
        (clipped && !sameRect(runs_.back().clip, clip)))
        runs_.push_back({texture, clip, clipped, GLint(vertices_.size()), 0});
    const UiVertex a{r.min, uv0, color}, b{{r.max.x, r.min.y}, {uv1.x, uv0.y}, color}, c{r.max, uv1, color},
        d{{r.min.x, r.max.y}, {uv0.x, uv1.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().count += 6;
}

void UiPass::solid(const Rect& r, Vec4 color, const Rect& clip, bool clipped) {
    if (color.a <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    quad(r, font_.whiteUv(), font_.whiteUv(), color, font_.texture(), clip, clipped);
}

void UiPass::draw(Scene& scene, const Screen& screen, RenderStats& stats) {
    vertices_.clear();
    runs_.clear();
    const Rect whole{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}};
    for (const WidgetEntry& entry : widgetsInDrawOrder(scene, screen)) {
        const Rect& r = entry.placement.rect;
        const Rect& clip = entry.clip;
        if (clip.width() <= 0.0f || clip.height() <= 0.0f) continue;
        const bool clipped = clip.min.x > whole.min.x || clip.min.y > whole.min.y || clip.max.x < whole.max.x ||
                             clip.max.y < whole.max.y;
        const GameObject& object = *entry.object;
        if (const auto* image = object.get<Image>(); image && image->enabled() && image->color().a > 0.0f) {
            const ImageData* sprite = image->sprite().empty() ? nullptr : resources_.findImage(image->sprite());
            if (sprite && !sprite->empty()) {
                const Rect place = image->preserveAspect() ? fitted(r, *sprite) : r;
                quad(place, {0.0f, 0.0f}, {1.0f, 1.0f}, image->color(), textures_.get(*sprite), clip, clipped);
            } else {
                solid(r, image->color(), clip, clipped);
            }
        }
        if (const auto* slider = object.get<Slider>(); slider && slider->enabled()) {
            solid(r, slider->backgroundColor(), clip, clipped);
            Rect fill = r;
            fill.max.x = r.min.x + r.width() * std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            solid(fill, slider->fillColor(), clip, clipped);
        }
        if (const auto* label = object.get<TextLabel>(); label && label->enabled() && label->color().a > 0.0f) {
            glyphs_.clear();
            font_.layout(label->text(), r, label->alignment(), label->fontSize() * entry.placement.scale, glyphs_);
            for (const GlyphQuad& g : glyphs_)
                quad(g.rect, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y},
                     label->color(), font_.texture(), clip, clipped);
        }
    }
    if (runs_.empty()) return;

    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    glUniform2f(shader_.uniform("uScreenSize"), float(screen.width), float(screen.height));
    glUniform1i(shader_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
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
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace cw
