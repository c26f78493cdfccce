/*
 * Makes the widget components known to a component registry. Each type passed here supplies its
 * own kind and field table, so a new widget component needs both of those, an include above and a
 * line in this function.
 */
#include "engine/widgets/register_widgets.h"

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace cw {

void registerWidgetComponents(ComponentRegistry& registry) {
    registry.addWithFields<ScreenRect>();
    registry.addWithFields<Canvas>();
    registry.addWithFields<TextLabel>();
    registry.addWithFields<Image>();
    registry.addWithFields<Slider>();
    registry.addWithFields<Button>();
    registry.addWithFields<EntryHeight>();
    registry.addWithFields<VerticalList>();
    registry.addWithFields<ScrollList>();
    registry.addWithFields<PointerHandlers>();
}

}  // namespace cw
