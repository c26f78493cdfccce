#pragma once
#include "engine/core/component_registry.h"

namespace cw {

// Registers ScreenRect, Canvas, TextLabel, Image, Slider, Button, EntryHeight, VerticalList,
// ScrollList and PointerHandlers under those names.
void registerWidgetComponents(ComponentRegistry& registry);

}  // namespace cw
