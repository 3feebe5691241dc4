/*
 * Listens to the hover events of the shared Observer and answers each by placing or hiding one of
 * two shapes. Both show handlers call Hide first, so a new hover stops the running shake and
 * clears the other shape. A mismatch also starts a routine that turns the cross a little further
 * each frame.
 */
#include "gameplay/target_mark.hpp"

#include <cmath>
#include <numbers>

#include "core/observer.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/transform.hpp"
#include "gameplay/platform.hpp"

void TargetMark::OnStart() {
    Templates::Observer& hub = Templates::Observer::Instance();
    hub.OnHoverMatch.Add<&TargetMark::ShowMatch>(this);
    hub.OnHoverMismatch.Add<&TargetMark::ShowMismatch>(this);
    hub.OnHoverEnd.Add<&TargetMark::Hide>(this);
    // Switches off shapes that the scene may have left active.
    Hide();
}

void TargetMark::Place(engine::GameObject& shape, Platform& platform) {
    engine::Vec3 at = platform.transform().position();
    at.y += _height;
    shape.transform().SetPosition(at);
    // Clears the angle left by a shake that was stopped partway.
    shape.transform().SetRotation(engine::Quat::Identity());
    shape.SetActive(true);
}

void TargetMark::ShowMatch(Platform& platform) {
    Hide();
    if (engine::GameObject* shape = _match.Get()) {
        Place(*shape, platform);
    }
}

void TargetMark::ShowMismatch(Platform& platform) {
    Hide();
    if (engine::GameObject* shape = _mismatch.Get()) {
        Place(*shape, platform);
        _shake = StartRoutine(Shake());
    }
}

void TargetMark::Hide() {
    // The first call comes from OnStart, when the handle is still the default one.
    StopRoutine(_shake);
    for (engine::GameObject* shape : {_match.Get(), _mismatch.Get()}) {
        if (shape != nullptr) {
            shape->SetActive(false);
        }
    }
}

// The cross turns back and forth about the vertical, like a head shaken no, and settles.
engine::Routine TargetMark::Shake() {
    // Six swings a second for 0.35 seconds make about two swings. At t = 0.175 fade is 0.5 and
    // swing about 0.31, so the angle is 14 * 0.5 * 0.31, about 2 degrees.
    for (float t = 0; t < kShakeSeconds; t += world().time().deltaTime()) {
        // The reference is read again after each wait, because the object may be gone by the next
        // frame.
        if (engine::GameObject* shape = _mismatch.Get()) {
            const float fade = 1 - t / kShakeSeconds;
            const auto swing = static_cast<float>(std::sin(t * 2 * std::numbers::pi * 6));
            shape->transform().SetRotation(
                engine::Quat::Euler({0, kShakeDegrees * fade * swing, 0}));
        }
        co_await engine::NextFrame();
    }
    // The last frame of the loop seldom falls on a zero angle, so the upright pose is set
    // outright.
    if (engine::GameObject* shape = _mismatch.Get()) {
        shape->transform().SetRotation(engine::Quat::Identity());
    }
}

void TargetMark::Reflect(engine::TypeBuilder<TargetMark>& type) {
    type.Field<&TargetMark::_match>("_match")
        .Field<&TargetMark::_mismatch>("_mismatch")
        .Field<&TargetMark::_height>("_height");
}
