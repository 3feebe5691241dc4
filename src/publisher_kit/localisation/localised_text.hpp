#pragma once

#include <cstdint>
#include <string>

#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Quilvex::GameUtils {

// Sets the label on its object from the string tables by its id, and again whenever the player
// changes the language. Without the kit's texts the label keeps what content gave it.
class LocalisedText : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.LocalisedText")
    static void Reflect(engine::TypeBuilder<LocalisedText>& type);

    std::string stringId;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Refresh();

    // The manager's revision that the label shows; one that never matches at first.
    std::uint32_t shown_ = UINT32_MAX;
};

}  // namespace Quilvex::GameUtils
