#pragma once
// Draws the widgets of every canvas over the frame, laid out for the screen by the widgets' own layout
// pass (widgetsInDrawOrder), in their draw order:
// - Image: its sprite stretched over the rectangle (fitted and centred with preserveAspect), tinted by
//   its colour; without a sprite a plain rectangle of the tint. A tint with alpha 0 draws nothing.
// - Slider: its background over the rectangle, then the fill from the left by normalizedValue().
// - TextLabel: its text in the rectangle at fontSize x canvas scale, aligned, in its colour.
// The keyboard's focus (UiSystem::highlighted) gets a frame around it, drawn over it and its children and
// under whatever is drawn after them; a focused picture kept to its aspect is framed where it shows.
// A ScrollList whose content goes beyond its view gets, over its children, a scroll bar and a shade
// over each edge the content goes on past.
// A picture shown larger than it was made, which the resources' PictureMaker can draw again, is drawn
// again at the size it is shown at before the frame is drawn (never smaller; each size asked once).
// A widget is clipped to its ScrollList viewport (scissor). Hidden objects and disabled components
// are not drawn. All quads of a frame go into one vertex buffer; consecutive quads with the same texture
// and clip rectangle are one draw call (texts, sliders and plain rectangles share the font texture).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/font_atlas.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/scene_pass.h"
#include "engine/render/shader.h"
#include "engine/render/stream_buffer.h"
#include "engine/widgets/widget_layout.h"

namespace cw {

class Scene;
class Resources;
struct Screen;

class UiPass {
public:
    UiPass(Resources& resources, TextureCache& textures, const FontAtlas& font);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws over the whole `screen` (its size is the framebuffer's size in pixels).
    void draw(Scene& scene, const Screen& screen, RenderStats& stats);
    // Draws one line of `notice` on a dark band at the top centre of the screen, over what is there.
    void drawNotice(std::string_view notice, const Screen& screen, RenderStats& stats);

private:
    struct UiVertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
    };
    struct Run {
        GLuint texture;
        Rect clip;
        bool clipped;
        GLint first;
        GLsizei count;
    };
    // What is drawn over a widget once its children are: the focus frame, or a list's scroll cue.
    struct AfterChildren {
        enum Kind { focus, scrollCue } kind;
        const GameObject* owner;
        Rect rect, clip;
        float scale;
        bool clipped;
    };
    // A quad coloured `bottom` along its lower edge and `top` along its upper one.
    void quad(const Rect& r, Vec2 uvBottomLeft, Vec2 uvTopRight, Vec4 bottom, Vec4 top, GLuint texture,
              const Rect& clip, bool clipped);
    void solid(const Rect& r, Vec4 bottom, Vec4 top, const Rect& clip, bool clipped);
    void solid(const Rect& r, Vec4 color, const Rect& clip, bool clipped) { solid(r, color, color, clip, clipped); }
    void text(std::string_view text, const Rect& r, TextAlignment alignment, float pixelSize, Vec4 color,
              const Rect& clip, bool clipped);
    void drawAfterChildren(const AfterChildren& after);
    // Sends the frame's quads to GL.
    void flush(const Screen& screen, RenderStats& stats);

    Resources& resources_;
    TextureCache& textures_;
    const FontAtlas& font_;
    ShaderProgram shader_;
    GLuint vao_ = 0;
    StreamBuffer buffer_;
    GLuint sampler_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<AfterChildren> after_;  // the widgets whose children are being drawn, innermost last
    // The pictures of `widgets` shown larger than they are, drawn again (see above).
    void remakeMagnifiedPictures(const std::vector<WidgetEntry>& widgets);
    std::unordered_map<std::string, Vec2> asked_;  // by sprite path, sizes asked for and not made
};

}  // namespace cw
