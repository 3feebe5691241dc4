#pragma once

#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"

class Dancer;

namespace engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// Makes a merge pop: the merged dancers bounce, and the platform's burst takes the colour of
// their dance type.
class MergePop : public engine::Component {
public:
    ENGINE_TYPE_NAME("MergePop")

    static constexpr float kGatherRadius = 1.0f;

    // Set in the editor: the colour of each dance type, in DanceType order.
    std::vector<engine::Color> _typeColors;
    float _bounceSeconds = 0.45f;
    // How much larger a dancer grows at the top of its bounce.
    float _bounceGrowth = 0.35f;

    static void Reflect(engine::TypeBuilder<MergePop>& type);
    void OnStart() override;

private:
    void Pop(Dancer& merged);
    void ColourBurst(Dancer& merged);
    engine::Routine Bounce(engine::Ref<engine::Transform> dancer);

    static constexpr std::size_t kFoundRoom = 16;
    // The colliders near a merge, in room made before play.
    std::vector<engine::Collider*> _found;
};
