#include "gameplay/merge_player.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "core/constants.hpp"
#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace {

// The delayed win call: a plain function, so that scheduling it allocates nothing. It runs on the
// scene's delay handler, which goes with the scene and its hub.
void CallOnWinLevel() {
    Templates::Observer::Instance().CallOnWinLevel();
}

// The floor a platform's colliders stand on, as x and z ranges.
struct Footprint {
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minZ = std::numeric_limits<float>::max();
    float maxZ = std::numeric_limits<float>::lowest();
};

Footprint FootprintOf(const Platform& platform) {
    Footprint footprint;
    for (const auto& component : platform.gameObject().components()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (collider == nullptr) {
            continue;
        }
        engine::Vec3 min;
        engine::Vec3 max;
        collider->WorldBounds(min, max);
        footprint.minX = std::min(footprint.minX, min.x);
        footprint.maxX = std::max(footprint.maxX, max.x);
        footprint.minZ = std::min(footprint.minZ, min.z);
        footprint.maxZ = std::max(footprint.maxZ, max.z);
    }
    return footprint;
}

bool FootprintsTouch(const Platform& a, const Platform& b) {
    constexpr float kTouching = 0.01f;
    const Footprint fa = FootprintOf(a);
    const Footprint fb = FootprintOf(b);
    return fa.minX <= fb.maxX + kTouching && fb.minX <= fa.maxX + kTouching &&
           fa.minZ <= fb.maxZ + kTouching && fb.minZ <= fa.maxZ + kTouching;
}

}  // namespace

void MergePlayer::OnCreate() {
    _camera = engine::Camera::main();
    _physics = &world().Extension<engine::Physics>();
}

void MergePlayer::OnUpdate() {
    engine::Input& input = world().input();
    _ray = Templates::Required(_camera, kTypeName, "_camera")
               .ScreenPointToRay(input.pointerPosition());
    if (input.GetPointer()) {
        CacheDancer();
        MoveDancer();
        CachePlatform();
        HighlightPlatform();
    }
    if (input.GetPointerUp()) {
        DropDancer();
    }
    // A touch taken by a screen over the game ends as a drop on nothing: the dancer walks back.
    if (input.GetPointerCancelled()) {
        ResetPlatform();
        DropDancer();
    }
}

bool MergePlayer::GroundCast(const engine::Ray& ray, engine::RaycastHit& hit) const {
    return _physics->Raycast(ray, hit, kGroundCastLength, Templates::Constants::Layers::GroundMask);
}

void MergePlayer::CacheDancer() {
    engine::RaycastHit hit;
    if (!_physics->Raycast(_ray, hit)) {
        return;
    }
    Dancer* dancer = hit.collider->gameObject().GetComponent<Dancer>();
    if (dancer != nullptr && !IsDancerSelected()) {
        _selectedDancer = dancer;
        Templates::Observer::Instance().OnDancerSelected.Raise(*dancer);
    }
}

void MergePlayer::MoveDancer() {
    if (!IsDancerSelected()) {
        return;
    }
    engine::RaycastHit hit;
    if (!GroundCast(_ray, hit)) {
        return;
    }
    engine::Transform& dancer = _selectedDancer->transform();
    dancer.SetPosition({hit.point.x, dancer.position().y, hit.point.z});
}

// The pointer's whole path since the last frame counts, not only where it ended: a quick finger
// that crossed the bare ground between two tiles within one frame lets the first tile go.
void MergePlayer::CachePlatform() {
    const engine::Camera& camera = Templates::Required(_camera, kTypeName, "_camera");
    const std::span<const engine::Vec2> path = world().input().pointerPath();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vec2 from = path[i - 1];
        const engine::Vec2 to = path[i];
        const float length = (to - from).Length();
        const int steps = std::clamp(static_cast<int>(std::ceil(length / kPathStep)), 1, 256);
        // The path's very last point is the frame's own ray, cast below.
        const int last = i + 1 == path.size() ? steps - 1 : steps;
        for (int step = 1; step <= last; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            CachePlatformUnder(camera.ScreenPointToRay(from + (to - from) * t));
        }
    }
    CachePlatformUnder(_ray);
}

void MergePlayer::CachePlatformUnder(const engine::Ray& ray) {
    engine::RaycastHit hit;
    Platform* platform = nullptr;
    if (GroundCast(ray, hit)) {
        platform = hit.collider->gameObject().GetComponent<Platform>();
    }
    if (platform == nullptr) {
        ResetPlatform();
        return;
    }
    // The first platform reached stays remembered until the pointer crosses bare ground. Tiles
    // that do not touch have bare floor between them, which the finger crossed even where a
    // dancer's tall volume in front hid that floor from every sample of the path.
    if (IsPlatformSelected() && _selectedPlatform.Get() != platform &&
        !FootprintsTouch(*_selectedPlatform, *platform)) {
        ResetPlatform();
    }
    if (!IsPlatformSelected()) {
        _selectedPlatform = platform;
    }
}

bool MergePlayer::IsSelectedDancersOwnPlatform() const {
    return _selectedPlatform->Dancer() == _selectedDancer.Get();
}

bool MergePlayer::IsSelectedDancerValid() const {
    // A platform that found no dancer offers nothing to merge with.
    const Dancer* target = _selectedPlatform->Dancer();
    return target != nullptr && target->DanceType() == _selectedDancer->DanceType();
}

void MergePlayer::HighlightPlatform() {
    if (!IsDancerSelected() || !IsPlatformSelected() || IsSelectedDancersOwnPlatform()) {
        return;
    }
    const bool match = IsSelectedDancerValid();
    _selectedPlatform->Highlight(match ? engine::Color::Green() : engine::Color::Red());
    ShowHover(match ? Hover::Match : Hover::Mismatch);
}

void MergePlayer::ShowHover(Hover hover) {
    if (hover == _hover) {
        return;
    }
    _hover = hover;
    Templates::Observer& hub = Templates::Observer::Instance();
    if (hover == Hover::Match) {
        hub.OnHoverMatch.Raise(*_selectedPlatform);
    } else if (hover == Hover::Mismatch) {
        hub.OnHoverMismatch.Raise(*_selectedPlatform);
    } else {
        hub.OnHoverEnd.Raise();
    }
}

void MergePlayer::ResetPlatform() {
    if (!IsPlatformSelected()) {
        return;
    }
    _selectedPlatform->Highlight(_selectedPlatform->OriginColor());
    _selectedPlatform = nullptr;
    ShowHover(Hover::None);
}

void MergePlayer::DropDancer() {
    if (!IsDancerSelected()) {
        return;
    }
    if (IsPlatformSelected() && !IsSelectedDancersOwnPlatform() && IsSelectedDancerValid()) {
        Platform& platform = *_selectedPlatform;
        platform.CompliteChange();
        platform.SetOriginColor(engine::Color::Blue());
        platform.PlayMergeEffect();
        _selectedDancer->MergeWith(*platform.Dancer());
        Templates::Observer::Instance().OnDancerMerged.Raise(*platform.Dancer());
    } else {
        _selectedDancer->GoToStartPlace();
        Templates::Observer::Instance().OnDancerReturned.Raise(*_selectedDancer);
    }
    OnDancerDropped();
    CheckPlatformsToWinlvl();
}

void MergePlayer::OnDancerDropped() {
    Templates::Observer::Instance().OnDancerDropped.Raise(*_selectedDancer);
    _selectedDancer = nullptr;
    ResetPlatform();
}

void MergePlayer::CheckPlatformsToWinlvl() {
    auto counter = static_cast<int>(_platformsList.size() / 2);
    for (const engine::Ref<Platform>& platform : _platformsList) {
        if (Templates::Required(platform, kTypeName, "_platformsList").IsChangedComplite()) {
            --counter;
        }
    }
    if (counter > 0) {
        return;
    }
    // The hub is found now, as the drop happens, and called when the delay is over.
    Templates::Observer::Instance();
    Templates::DelayHandler::Instance().DelayedCallCoroutine(
        kWinDelay, Templates::DelayHandler::Action::Of<&CallOnWinLevel>());
}

void MergePlayer::Reflect(engine::TypeBuilder<MergePlayer>& type) {
    type.Field<&MergePlayer::_platformsList>("_platformsList");
}
