#include "gpu/frame_overlay.hpp"

#include <algorithm>
#include <cstdio>

#include "gpu/world_renderer.hpp"

namespace gpu {

void FrameOverlay::AddFrame(double seconds) {
    lengths_[next_] = seconds;
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
}

// Visits the newest frames while they add up to at most a second, and always the newest one.
template <class Visit>
void FrameOverlay::ForLastSecond(Visit visit) const {
    double total = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const double length = lengths_[(next_ + kKept - 1 - i) % kKept];
        total += length;
        if (i > 0 && total > 1.0) {
            return;
        }
        visit(length);
    }
}

double FrameOverlay::meanMilliseconds() const {
    double sum = 0;
    int frames = 0;
    ForLastSecond([&](double length) {
        sum += length;
        ++frames;
    });
    return frames == 0 ? 0 : sum * 1000 / frames;
}

double FrameOverlay::worstMilliseconds() const {
    double worst = 0;
    ForLastSecond([&](double length) { worst = std::max(worst, length); });
    return worst * 1000;
}

void FrameOverlay::Draw(WorldRenderer& renderer, int width, int height) {
    // Short lines, so that the panel stays narrow over the game.
    char frame[64];
    std::snprintf(frame, sizeof frame, "frame %.1f ms, worst %.1f", meanMilliseconds(),
                  worstMilliseconds());
    char calls[64];
    std::snprintf(calls, sizeof calls, "%d draw calls", renderer.stats().drawCalls);
    char triangles[64];
    std::snprintf(triangles, sizeof triangles, "%d triangles", renderer.stats().triangles);
    lines_.assign({frame, calls, triangles});
    renderer.DrawPanel(lines_, width, height);
}

}  // namespace gpu
