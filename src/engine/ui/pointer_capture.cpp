/*
 * Ties input capture to the component's enabled state; holding_ keeps BeginCapture and EndCapture
 * paired even if an enable or disable call repeats.
 */
#include "engine/ui/pointer_capture.hpp"

#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace engine {

void PointerCapture::OnEnable() {
    if (!holding_) {
        world().input().BeginCapture();
        holding_ = true;
    }
}

void PointerCapture::OnDisable() {
    if (holding_) {
        world().input().EndCapture();
        holding_ = false;
    }
}

void PointerCapture::Reflect(TypeBuilder<PointerCapture>& /*type*/) {}

}  // namespace engine
