#pragma once

#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Makes the screen it sits on take every touch while it is shown: the game beneath sees no
// pointer and a drag under way is cancelled, while the screen's own buttons still click.
class PointerCapture : public Component {
public:
    ENGINE_TYPE_NAME("PointerCapture")
    static void Reflect(TypeBuilder<PointerCapture>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool holding_ = false;
};

}  // namespace engine
