#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/world/input.hpp"

namespace engine {

// Input from a script of timed events; events without a time apply at the next sampled frame.
class ScriptedInput final : public InputSource {
public:
    using Kind = InputEventKind;
    struct Event {
        double time;
        Kind kind;
        Vec2 position{};
        std::string key;
        // A point of the world to press or move to, turned into a screen point when it applies.
        std::optional<Vec3> worldPoint{};
    };
    using WorldToScreen = std::function<std::optional<Vec2>(Vec3)>;

    void Add(Event event);
    void Press(Vec2 position) { Add({-1, Kind::Press, position, {}, {}}); }
    void Move(Vec2 position) { Add({-1, Kind::Move, position, {}, {}}); }
    void Release() { Add({-1, Kind::Release, {}, {}, {}}); }
    void Cancel() { Add({-1, Kind::Cancel, {}, {}, {}}); }
    void KeyDown(std::string key) { Add({-1, Kind::KeyDown, {}, std::move(key), {}}); }
    void KeyUp(std::string key) { Add({-1, Kind::KeyUp, {}, std::move(key), {}}); }
    bool Finished() const { return next_ >= events_.size(); }
    void SetWorldToScreen(WorldToScreen convert) { worldToScreen_ = std::move(convert); }

    void Poll(double realTime, InputState& state) override;

private:
    Vec2 ScreenPoint(const Event& event) const;

    std::vector<Event> events_;
    std::size_t next_ = 0;
    WorldToScreen worldToScreen_;
};

}  // namespace engine
