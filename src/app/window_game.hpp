#pragma once

#include <ostream>

#include "app/options.hpp"

namespace app {

// Plays the game in a window on the real clock, the log on `out`, until the window is closed or
// Esc is pressed; the progress is saved then. Throws platform::NoGlContext, before anything of the
// game is prepared, when no window can be opened. Answers the exit status as RunHeadless does.
int RunWindow(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
