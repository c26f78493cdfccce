/*
 * Reads a widget's placement from content and turns it into a rectangle inside its parent. The
 * regular anchors and offsets always have values; the compact ones are optional and are laid over
 * a copy of them in place(), so the stored placement stays as it was. The rectangle is only
 * returned, not kept here.
 */
#include "engine/widgets/screen_rect.h"

namespace cw {

const FieldTable<ScreenRect>& ScreenRect::fields() {
    static const auto table =
        FieldTable<ScreenRect>{}
            .custom("bottomLeftAnchor", [](ScreenRect& r, const Json& j) { readJson(j, r.regular_.bottomLeftAnchor); })
            .custom("topRightAnchor", [](ScreenRect& r, const Json& j) { readJson(j, r.regular_.topRightAnchor); })
            .custom("bottomLeftOffset", [](ScreenRect& r, const Json& j) { readJson(j, r.regular_.bottomLeftOffset); })
            .custom("topRightOffset", [](ScreenRect& r, const Json& j) { readJson(j, r.regular_.topRightOffset); })
            .custom("compact", [](ScreenRect& r, const Json& j) {
                if (!j.is_object()) throw ContentError("an object of anchors and offsets");
                // Filled apart from the component, so a ContentError midway leaves the former
                // compact_ untouched, and a later reading replaces it whole instead of merging.
                CompactAnchoring compact;
                for (const auto& [key, value] : j.items()) {
                    std::optional<Vec2>* field = key == "bottomLeftAnchor"   ? &compact.bottomLeftAnchor
                                                 : key == "topRightAnchor"   ? &compact.topRightAnchor
                                                 : key == "bottomLeftOffset" ? &compact.bottomLeftOffset
                                                 : key == "topRightOffset"   ? &compact.topRightOffset
                                                                             : nullptr;
                    if (!field) throw ContentError("'" + key + "': no such field of a placement");
                    // emplace marks the value as given, so an explicit zero overrides the regular
                    // value while a key left out does not.
                    readJson(value, field->emplace());
                }
                r.compact_ = compact;
            });
    return table;
}

void ScreenRect::setAnchors(Vec2 bottomLeftAnchor, Vec2 topRightAnchor) {
    regular_.bottomLeftAnchor = bottomLeftAnchor;
    regular_.topRightAnchor = topRightAnchor;
}

void ScreenRect::setOffsets(Vec2 bottomLeftOffset, Vec2 topRightOffset) {
    regular_.bottomLeftOffset = bottomLeftOffset;
    regular_.topRightOffset = topRightOffset;
}

Rect ScreenRect::place(const Rect& parent, float scale, bool compactScreen) const {
    Anchoring a = regular_;
    if (compactScreen && compact_) {
        a.bottomLeftAnchor = compact_->bottomLeftAnchor.value_or(a.bottomLeftAnchor);
        a.topRightAnchor = compact_->topRightAnchor.value_or(a.topRightAnchor);
        a.bottomLeftOffset = compact_->bottomLeftOffset.value_or(a.bottomLeftOffset);
        a.topRightOffset = compact_->topRightOffset.value_or(a.topRightOffset);
    }
    const Vec2 size = parent.size();
    // A parent from (100, 0) to (500, 200) with anchors (0.5, 0) and (1, 1), offsets (10, 10) and
    // (-10, -10) and scale 2 gives (320, 20) to (480, 180).
    return {parent.min + a.bottomLeftAnchor * size + a.bottomLeftOffset * scale,
            parent.min + a.topRightAnchor * size + a.topRightOffset * scale};
}

}  // namespace cw
