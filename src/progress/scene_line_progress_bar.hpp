#pragma once

#include "progress/line_progress_bar.hpp"
#include "progress/scene_bar.hpp"

// A line bar driven through the channels of its class T; concrete bars derive from it with
// themselves as T.
template <class T>
class SceneLineProgressBar : public SceneBar<LineProgressBar, T> {};
