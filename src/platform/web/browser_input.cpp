#include "platform/web/browser_input.hpp"

namespace platform {

void BrowserInput::Poll(double, engine::InputState& state) {
    std::size_t used = 0;
    while (used < pending_.size()) {
        const Event& event = pending_[used++];
        if (state.Apply(event.kind, event.position, event.key)) {
            break;
        }
    }
    // The queue keeps its buffer, so steady play does not allocate.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace platform
