#include "gameplay/merge_player.hpp"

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

bool MergePlayer::GroundCast(engine::RaycastHit& hit) const {
    return _physics->Raycast(_ray, hit, kGroundCastLength,
                             Templates::Constants::Layers::GroundMask);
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
    if (!GroundCast(hit)) {
        return;
    }
    engine::Transform& dancer = _selectedDancer->transform();
    dancer.SetPosition({hit.point.x, dancer.position().y, hit.point.z});
}

void MergePlayer::CachePlatform() {
    engine::RaycastHit hit;
    Platform* platform = nullptr;
    if (GroundCast(hit)) {
        platform = hit.collider->gameObject().GetComponent<Platform>();
    }
    if (platform == nullptr) {
        ResetPlatform();
        return;
    }
    // The first platform reached stays remembered until the pointer crosses bare ground.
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
