#include "platform/web/browser_input.hpp"

namespace platform {

void BrowserInput::Poll(double, engine::InputState& state) {
    std::size_t used = 0;
    while (used < pending_.size()) {
        const Event& event = pending_[used++];
        switch (event.kind) {
            case Kind::Press:
                state.Press(event.position);
                break;
            case Kind::Move:
                state.Move(event.position);
                break;
            case Kind::Release:
                state.Release();
                break;
            case Kind::KeyDown:
                state.KeyDown(event.key);
                break;
            case Kind::KeyUp:
                state.KeyUp(event.key);
                break;
        }
        if (event.kind == Kind::Press || event.kind == Kind::Release) {
            break;
        }
    }
    // The queue keeps its buffer, so steady play does not allocate.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace platform
