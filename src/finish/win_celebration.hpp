#pragma once

#include <vector>

#include "engine/graphics/particle_system.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// Plays its effects, such as confetti over the board, in the frame the level is won.
class WinCelebration : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.WinCelebration")

    // Set in the editor.
    std::vector<engine::Ref<engine::ParticleSystem>> effects;

    static void Reflect(engine::TypeBuilder<WinCelebration>& type);
    void OnCreate() override;

private:
    void Celebrate();
};

}  // namespace Templates::UI
