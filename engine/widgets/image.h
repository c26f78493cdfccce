#pragma once
// A picture on screen: a sprite resource tinted by a colour. Shown while the component is enabled (and
// its object active in the tree). An empty sprite draws a plain rectangle of the tint colour.
// The sprite fills the widget's rectangle; with preserveAspect it is fitted inside, centred, keeping the
// picture's width to height ratio.
//
// An Image on an object without a ScreenRect is placed freely: its rectangle is `size` reference
// pixels, centred on the object's world position, which is read as screen pixels (a joystick knob
// that follows the finger).
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

class Image : public ComponentOf<Image> {
public:
    static constexpr const char* kind = "Image";
    // Content fields: "sprite", "color" [r, g, b, a], "preserveAspect", "catchesPointer", "size" [w, h].
    static const FieldTable<Image>& fields();

    // Resource path of the sprite (Resources::findImage); empty: none.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path) { sprite_ = std::move(path); }
    // Colour components 0..1; values outside are clamped (a tint of (255, 255, 255, 255) reads as white).
    Vec4 color() const { return color_; }
    void setColor(Vec4 color);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    // Whether the image catches pointer events, even where fully transparent (on by default).
    bool catchesPointer() const { return catchesPointer_; }
    void setCatchesPointer(bool on) { catchesPointer_ = on; }
    // Size in reference pixels when freely placed (no ScreenRect).
    Vec2 size() const { return size_; }
    void setSize(Vec2 referencePixels) { size_ = referencePixels; }

private:
    std::string sprite_;
    Vec4 color_{1.0f};
    bool preserveAspect_ = false;
    bool catchesPointer_ = true;
    Vec2 size_{100.0f};
};

}  // namespace cw
