#pragma once

#include <ostream>

#include "app/options.hpp"

namespace app {

// Runs the game on the virtual clock with scripted or bot input and the log on `out`. Answers the
// exit status: 0 after a normal run, 2 for bad content or a bad input script, 1 when the bot could
// not win a level.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
