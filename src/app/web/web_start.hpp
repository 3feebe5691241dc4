#pragma once

#include "app/web/web_game.hpp"

namespace app::web {

// The page's start, one call a frame so that the page stays responsive and its bar keeps moving:
// a stage at a time, and the content's checks as many as fit a frame's budget. Answers false
// when the game cannot start; the reason is on the console.
bool StartStep(WebGame& web);
// The share of the start done, from 0 to 1, for the page's bar.
double StartShare(const WebGame& web);

}  // namespace app::web
