#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/input.hpp"

namespace engine {

// The pointer and key events a platform gathers between polls, handed to the input state in the
// order they came. The queue keeps its buffer, so steady play does not allocate.
class InputQueue {
public:
    void Push(InputEventKind kind, Vec2 position = {}, std::string_view key = {}) {
        pending_.push_back({kind, position, std::string(key)});
    }

    // Applies the waiting events up to and including the first press or release; the rest wait
    // for the next poll, so a quick tap still spans two frames. A release that follows a move to
    // a new point waits too: the frame sees where the finger went while it still counts as held,
    // which is where a quick drag is dropped.
    void Drain(InputState& state) {
        std::size_t used = 0;
        bool moved = false;
        while (used < pending_.size()) {
            const Event& event = pending_[used];
            if (event.kind == InputEventKind::Release && moved) {
                break;
            }
            ++used;
            moved = moved ||
                    (event.kind == InputEventKind::Move && event.position != state.pointerPosition);
            if (state.Apply(event.kind, event.position, event.key)) {
                break;
            }
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    }

    bool empty() const { return pending_.empty(); }

private:
    struct Event {
        InputEventKind kind;
        Vec2 position;
        std::string key;
    };
    std::vector<Event> pending_;
};

}  // namespace engine
