/*
 * Sets the active rectangle children of an object side by side in one row centred on its pivot,
 * rewriting their anchors, pivots and positions but not their sizes.
 */
#include "engine/ui/horizontal_layout_group.hpp"

#include <vector>

#include "engine/reflection/reflection.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
    std::vector<RectTransform*> row;
    float width = 0;
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect != nullptr && rect->gameObject().activeSelf()) {
            row.push_back(rect);
            width += rect->sizeDelta.x;
        }
    }
    // Leaving here also keeps size() - 1 below from wrapping round.
    if (row.empty()) {
        return;
    }
    width += spacing * static_cast<float>(row.size() - 1);
    // Three children 100 wide with spacing 10 take 320, so left starts at -160 and the centres
    // land at -110, 0 and 110.
    float left = -width / 2;
    for (RectTransform* rect : row) {
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {left + rect->sizeDelta.x / 2, 0};
        left += rect->sizeDelta.x + spacing;
    }
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Field<&HorizontalLayoutGroup::spacing>("spacing");
}

}  // namespace engine
