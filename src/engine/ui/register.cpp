/*
 * Enters the user-interface components in the type registry with one call, the rectangle transform
 * first and the canvas and widgets after it.
 */
#include "engine/ui/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_capture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // The template is instantiated with each type here, so a component added to the list needs its
    // header included above.
    registry.Component<RectTransform>();
    registry.Component<Canvas>();
    registry.Component<CanvasGroup>();
    registry.Component<Image>();
    registry.Component<Button>();
    registry.Component<Slider>();
    registry.Component<HorizontalLayoutGroup>();
    registry.Component<Text>();
    registry.Component<PointerCapture>();
}

}  // namespace engine
