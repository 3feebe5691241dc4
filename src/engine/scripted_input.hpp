#pragma once

#include <string>
#include <vector>

#include "engine/input.hpp"

namespace engine {

// Input from a script of timed events; events without a time apply at the next sampled frame.
class ScriptedInput final : public InputSource {
public:
    enum class Kind { Press, Move, Release, KeyDown, KeyUp };
    struct Event {
        double time;
        Kind kind;
        Vec2 position{};
        std::string key;
    };

    void Add(Event event);
    void Press(Vec2 position) { Add({-1, Kind::Press, position, {}}); }
    void Move(Vec2 position) { Add({-1, Kind::Move, position, {}}); }
    void Release() { Add({-1, Kind::Release, {}, {}}); }
    void KeyDown(std::string key) { Add({-1, Kind::KeyDown, {}, std::move(key)}); }
    void KeyUp(std::string key) { Add({-1, Kind::KeyUp, {}, std::move(key)}); }
    bool Finished() const { return next_ >= events_.size(); }

    void Poll(double realTime, InputState& state) override;

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
