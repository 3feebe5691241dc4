#pragma once

namespace engine {

// The size of the screen in pixels; screen space has its origin at the bottom left.
struct Screen {
    int width = 720;
    int height = 1280;
};

}  // namespace engine
