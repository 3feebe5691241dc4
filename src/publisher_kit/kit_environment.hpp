#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Quilvex::GameUtils {

// What the program tells the kit about the run, a world service: an analytics answer given on
// the command line (headless runs, the bot, tests), the system's language, and the phone's
// vibrate call where the platform has one, and how the install's draws are made.
struct KitEnvironment {
    // An answer that overrides the stored one for the run.
    std::optional<bool> consent;
    // The answer of a run nobody answers for, while the player has stored none.
    std::optional<bool> defaultConsent;
    // A language code such as "de" or "en-GB"; empty when the system gives none.
    std::string systemLanguage;
    std::function<void(int milliseconds)> vibrate;
    // The seed of the install's draws, its id and its experiments' variants, so that a session
    // played again draws the same; none draws from the system's entropy, as a player's own does.
    std::optional<std::uint64_t> drawSeed;
};

}  // namespace Quilvex::GameUtils
