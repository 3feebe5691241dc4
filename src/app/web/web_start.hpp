#pragma once

#include "app/web/web_game.hpp"

namespace app::web {

// The page's start in steps: a stage at a time, and the content's checks a scene at a time.
// Answers false when the game cannot start; the reason is on the console.
bool StartStep(WebGame& web);
// Whether the next step waits for the browser: the interface atlas still decoding.
bool StartWaits(const WebGame& web);
// What the start begins before its first frame, to go on meanwhile: the interface atlas's decode.
void BeginEarly(WebGame& web);
// The share of the start done, from 0 to 1, for the page's bar.
double StartShare(const WebGame& web);

}  // namespace app::web
