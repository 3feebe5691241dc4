#pragma once

#include "progress/scene_bar.hpp"
#include "progress/stage_progress_bar.hpp"

// A stage bar driven through the channels of its class T; concrete bars derive from it with
// themselves as T.
template <class T>
class SceneStageProgressBar : public SceneBar<StageProgressBar, T> {};
