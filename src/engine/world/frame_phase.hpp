#pragma once

#include <concepts>
#include <string_view>

namespace engine {

// Points of the frame where engine services (click dispatch, triggers, tweens, animation) run.
enum class FramePhase {
    BeforeUpdate,  // after the start steps, before the physics steps and OnUpdate
    PhysicsStep,   // inside each physics step, after OnFixedUpdate, before its routines
    AfterUpdate,   // after OnUpdate and the routines of the frame, before OnLateUpdate
    Count
};

// The engine's services that step inside the frame, made in this order with the world and run in
// this order within a phase: a tween's write to a transform always comes before the animator's,
// whichever of them content used first, and the first press unlocks audio before its clicks.
enum class WorldService { Audio, UiClicks, Triggers, Tweens, Animation, Particles, Count };

// The slot's name, for messages.
std::string_view WorldServiceName(WorldService service);

// A world service names its slot as `static constexpr WorldService kWorldService`; a world holds
// one of each, made by MakeWorldServices and by nothing else.
template <class T>
concept WorldServiceType = requires {
    { T::kWorldService } -> std::convertible_to<WorldService>;
};

}  // namespace engine
