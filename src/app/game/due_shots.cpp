/*
 * Hands rendered frames to the PNG writer at the times asked for, walking a sorted list with one
 * index that never goes back.
 */
#include "app/game/due_shots.hpp"

#include <algorithm>

#include "engine/base/format.hpp"

namespace app {

std::string FrameFileName(std::string_view pattern, double seconds) {
    std::string name(pattern);
    const std::string time = engine::ToText(seconds);
    // The search resumes behind the inserted time: "a{t}b{t}" at 2.5 gives "a2.5b2.5".
    for (std::size_t at = name.find("{t}"); at != std::string::npos;
         at = name.find("{t}", at + time.size())) {
        name.replace(at, 3, time);
    }
    return name;
}

DueShots::DueShots(std::vector<Options::Screenshot> shots) : shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
}

bool DueShots::Due(double gameTime) const {
    // The margin absorbs rounding when a time summed from many small steps lands just below the
    // asked one.
    return !done() && gameTime + 1e-9 >= shots_[next_].at;
}

double DueShots::lastTime() const {
    return shots_.empty() ? 0 : shots_.back().at;
}

void DueShots::Save(double gameTime, int width, int height, std::span<const std::uint8_t> rgba) {
    while (Due(gameTime)) {
        // The index moves on before the write, so a failed shot is not tried again.
        const Options::Screenshot& shot = shots_[next_++];
        const std::string file = FrameFileName(shot.file, shot.at);
        const bool written = write_ != nullptr && write_(file, width, height, rgba);
        if (!written && !failure_) {
            failure_ = file;
        }
    }
}

}  // namespace app
