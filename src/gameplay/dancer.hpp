#pragma once

#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "gameplay/dance_type.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A piece of the board: a character dancing its type in a loop. It fades while another dancer is
// dragged, and merges with a dancer of its type or walks back to its start place when dropped.
class Dancer : public engine::Component {
public:
    ENGINE_TYPE_NAME("Dancer")

    static constexpr float kFadedAlpha = 0.5f;
    static constexpr float kOpaqueAlpha = 1.0f;
    static constexpr float kMergeOffset = 0.25f;
    static constexpr float kTweenDuration = 0.5f;
    static constexpr float kMergeSpin = 360.0f;
    static constexpr float kCheerSpin = 720.0f;
    static constexpr float kCheerSeconds = 1.0f;

    // Set in the editor.
    ::DanceType danceType = ::DanceType::StepDance;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::Renderer>> _renderers;

    ::DanceType DanceType() const { return danceType; }
    // Merges this dragged dancer with the target platform's dancer.
    void MergeWith(Dancer& other);
    void GoToStartPlace();

    // Switches a material of the standard lit shader to the surface and blend mode its
    // properties ask for; public so that tools and tests can apply it to a lone material.
    static void SetupMaterialBlendMode(engine::Material* material);

    static void Reflect(engine::TypeBuilder<Dancer>& type);
    void OnCreate() override;

private:
    // On a win every dancer spins for joy where it stands.
    void Cheer();
    void SetTransparent(Dancer& selected);
    void SetOpaque(Dancer& dropped);
    void ChangeRenderersAlpha(float alpha);
    void IncreaseDanceSpeed();

    engine::Vec3 _startPlace{};
    // How many dancers have merged onto this one's place; each after the first stands in a spot
    // of its own beside the pair instead of inside the first newcomer.
    int _partners = 0;
};
