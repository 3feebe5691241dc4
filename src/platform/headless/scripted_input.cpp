#include "platform/headless/scripted_input.hpp"

#include <algorithm>

namespace engine {

void ScriptedInput::Add(Event event) {
    // Timed events stay in time order; untimed ones go behind everything already queued.
    auto at =
        event.time < 0
            ? events_.end()
            : std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                               event.time, [](double t, const Event& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

Vec2 ScriptedInput::ScreenPoint(const Event& event) const {
    if (!event.worldPoint) {
        return event.position;
    }
    std::optional<Vec2> point = worldToScreen_ ? worldToScreen_(*event.worldPoint) : std::nullopt;
    return point.value_or(event.position);
}

// As the window's queue does, a release that follows a move to a new point waits for the next
// frame, so the game sees where the pointer went while it was still held.
void ScriptedInput::Poll(double realTime, InputState& state) {
    bool moved = false;
    while (next_ < events_.size() && events_[next_].time <= realTime + 1e-9) {
        const Event& event = events_[next_];
        if (event.kind == InputEventKind::Release && moved) {
            break;
        }
        ++next_;
        const Vec2 at = ScreenPoint(event);
        moved = moved || (event.kind == InputEventKind::Move && at != state.pointerPosition);
        if (state.Apply(event.kind, at, event.key)) {
            break;
        }
    }
}

}  // namespace engine
