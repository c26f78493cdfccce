#pragma once
#include "engine/core/component_registry.h"

namespace cw {

// Registers RectTransform, Canvas, TextLabel, Image, Slider, Button, LayoutElement, VerticalList,
// ScrollList and PointerHandlers under those names.
void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace cw
