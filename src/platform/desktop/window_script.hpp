#pragma once

#include <string>
#include <vector>

#include "platform/headless/scripted_input.hpp"

namespace platform {

class GlWindow;

// An input script played into a window as SDL events, each pushed once the window's real time
// reaches it, so that scripted presses travel the same way as the mouse's and the keyboard's.
class WindowScript {
public:
    using Event = engine::ScriptedInput::Event;
    using Kind = engine::InputEventKind;
    WindowScript(std::vector<Event> events, engine::ScriptedInput::WorldToScreen worldToScreen);

    // Pushes the events due by the given real time. Answers the key names SDL does not know;
    // their events are left out.
    std::vector<std::string> PushDue(double realTime, const GlWindow& window);
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
    engine::ScriptedInput::WorldToScreen worldToScreen_;
    bool held_ = false;
    // Where the last press or move went, in window units: a release happens there.
    int lastX_ = 0;
    int lastY_ = 0;
};

}  // namespace platform
