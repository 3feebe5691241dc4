#pragma once

#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/physics/physics.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Turns the player's finger into the game: picks a dancer up, drags it over the board, tints the
// platform under it, merges or sends the dancer back on release and decides the win.
class MergePlayer : public engine::Component {
public:
    ENGINE_TYPE_NAME("MergePlayer")

    static constexpr float kGroundCastLength = 100.0f;
    // Screen pixels between the points of the pointer's path that are tested for bare ground,
    // finer than the narrowest gap between two tiles on any screen the game fits.
    static constexpr float kPathStep = 4.0f;
    static constexpr float kWinDelay = 1.0f;

    // Set in the editor: the platforms that count for the win.
    std::vector<engine::Ref<Platform>> _platformsList;

    static void Reflect(engine::TypeBuilder<MergePlayer>& type);
    void OnCreate() override;
    void OnUpdate() override;

private:
    void CacheDancer();
    void MoveDancer();
    void CachePlatform();
    void CachePlatformUnder(const engine::Ray& ray);
    void HighlightPlatform();
    void DropDancer();
    void ResetPlatform();
    void OnDancerDropped();
    void CheckPlatformsToWinlvl();

    bool IsDancerSelected() const { return static_cast<bool>(_selectedDancer); }
    bool IsPlatformSelected() const { return static_cast<bool>(_selectedPlatform); }
    bool IsSelectedDancersOwnPlatform() const;
    bool IsSelectedDancerValid() const;
    bool GroundCast(const engine::Ray& ray, engine::RaycastHit& hit) const;
    enum class Hover { None, Match, Mismatch };
    // Tells the hub when the target under the dragged dancer changes between nothing, a match
    // and a mismatch.
    void ShowHover(Hover hover);

    engine::Ray _ray{};
    engine::Ref<engine::Camera> _camera;
    // The world's physics service, which lives as long as the world: found once, not per cast.
    engine::Physics* _physics = nullptr;
    engine::Ref<Dancer> _selectedDancer;
    engine::Ref<Platform> _selectedPlatform;
    Hover _hover = Hover::None;
};
