#pragma once
// The layout pass and hit testing, as functions of the scene and the screen, so the UiSystem, the
// renderer and tests share one definition of where every widget is.
//
// Widget trees are the top-level objects carrying an enabled Canvas; a Canvas deeper in the scene is
// not looked for, so the layout never walks the tank's objects.
// Rectangles of the objects of a canvas tree, depth first:
// - the canvas object: the whole screen;
// - an object with a ScreenRect: placed in its parent's rectangle (screen_rect.h), or by its
//   parent's VerticalList or ScrollList (layout.h);
// - an object without a ScreenRect that carries an Image or a TextLabel: placed freely, centred on
//   its world position read as screen pixels, Image::size reference pixels large (0 without an Image);
// - any other object: its parent's rectangle.
// Objects that are not active in the tree, or are destroyed, are neither laid out nor hit.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/widgets/screen_rect.h"

namespace cw {

class Scene;
class GameObject;
class Canvas;
struct Screen;

// The object or its nearest parent carrying an enabled T; nullptr if none.
template <class T>
GameObject* nearestWith(GameObject* o) {
    for (; o; o = o->parent())
        if (const T* c = o->get<T>(); c && c->enabled()) return o;
    return nullptr;
}

// A phone's screen held turned: less than compactScreenHeightDp density-independent pixels (1/160 inch)
// high. Widgets with a compact placement of their own (screen_rect.h) take it there. A screen that
// tells no density is never compact.
constexpr float compactScreenHeightDp = 480.0f;
bool isCompactScreen(const Screen& screen);

// Lays out every top-level canvas of the scene for `screen`.
void layoutWidgets(Scene& scene, const Screen& screen);

// The rectangle of a laid-out widget object (see above), with its canvas scale.
struct WidgetPlacement {
    Rect rect;
    float scale = 1.0f;
};

// One visible or pointer-taking widget in draw order: the object, its placement, and the rectangle it
// is clipped to (the innermost ScrollList viewport around it, else the screen).
struct WidgetEntry {
    GameObject* object = nullptr;
    WidgetPlacement placement;
    Rect clip;
};

// Every widget of the laid-out scene in draw order (first drawn first). A widget is an object that is
// active in the tree with an enabled Image, TextLabel, Slider, Button, PointerHandlers or
// ScrollList. Lays the scene out for `screen` on the way.
std::vector<WidgetEntry> widgetsInDrawOrder(Scene& scene, const Screen& screen);

// Whether `widget` catches the pointer at `point`: an enabled Image or TextLabel whose catchesPointer is
// on, with the point inside its rectangle and its clip rectangle.
bool catchesPointer(const WidgetEntry& widget, Vec2 point);

// The topmost object at `point` (screen pixels) with an enabled Image or TextLabel whose catchesPointer
// is on, inside its clip rectangle; nullptr if none. Buttons, pointer handlers and scroll lists take the
// pointer through such a picture on their own object or on one of their children.
// Lays the scene out for `screen` on the way.
GameObject* hitTest(Scene& scene, const Screen& screen, Vec2 point);

}  // namespace cw
