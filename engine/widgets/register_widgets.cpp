#include "engine/widgets/register_widgets.h"

#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace cw {

void registerWidgetComponents(ComponentRegistry& registry) {
    registry.addWithFields<RectTransform>();
    registry.addWithFields<Canvas>();
    registry.addWithFields<TextLabel>();
    registry.addWithFields<Image>();
    registry.addWithFields<Slider>();
    registry.addWithFields<Button>();
    registry.addWithFields<LayoutElement>();
    registry.addWithFields<VerticalList>();
    registry.addWithFields<ScrollList>();
    registry.addWithFields<PointerHandlers>();
}

}  // namespace cw
