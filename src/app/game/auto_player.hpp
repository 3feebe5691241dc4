#pragma once

#include <optional>
#include <string>

#include "engine/world/input.hpp"

namespace app {

// An input source that plays the game by itself (the bot) and tells how its run went.
class AutoPlayer : public engine::InputSource {
public:
    // Every level it was to play is won.
    virtual bool finished() const = 0;
    // Set when a level could not be won in time: the reason to print.
    virtual const std::optional<std::string>& failure() const = 0;
    virtual int levelsWon() const = 0;
};

}  // namespace app
