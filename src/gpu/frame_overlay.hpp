#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace gpu {

class WorldRenderer;

// The frame-time overlay of the window: frame lengths of the last second (mean and worst) and
// the draw calls and triangles of the frame just drawn, in a panel at the top left.
class FrameOverlay {
public:
    void AddFrame(double seconds);
    // Mean and worst frame length in milliseconds over the frames of the last second.
    double meanMilliseconds() const;
    double worstMilliseconds() const;
    // Draws over what the renderer drew this frame, with its counts.
    void Draw(WorldRenderer& renderer, int width, int height);

private:
    static constexpr std::size_t kKept = 1024;
    // The most recent frames' lengths, newest at next_ - 1.
    std::array<double, kKept> lengths_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::vector<std::string> lines_;

    template <class Visit>
    void ForLastSecond(Visit visit) const;
};

}  // namespace gpu
